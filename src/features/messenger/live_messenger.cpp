/*
 * Runs the contacts column in its three views: the full column, the narrow strip, and the expanded
 * window that borrows the contact list, the message board and the chat form. The column and the
 * strip fade into each other through switchView and finishSwitch. For the window, requestWindow
 * sends out the wish, showWindow hands the parts over and closeWindow takes them back. The current
 * view tells draw which parts are the column's to lay out. Closing the messenger first brings lent
 * parts home and then takes down listeners, fades and helpers.
 */
#include "features/messenger/live_messenger.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/service_manager.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/conference_manager.h"
#include "features/messenger/chat/lm_chat_form.h"
#include "features/messenger/chat/messages_board_list.h"
#include "features/messenger/column/call_bar.h"
#include "features/messenger/column/chat_router.h"
#include "features/messenger/column/conference_column.h"
#include "features/messenger/column/unread_signals.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/dialogs/friend_pick.h"
#include "features/messenger/dialogs/group_pick.h"
#include "features/messenger/dialogs/member_pick.h"
#include "features/messenger/dialogs/worker_pick.h"
#include "features/messenger/group_manager.h"
#include "features/messenger/history/history.h"
#include "features/messenger/history/history_user.h"
#include "features/messenger/strip/lm_panel.h"
#include "features/messenger/window/lm_window.h"
#include "model/data_base.h"
#include "model/events/cm_event.h"
#include "model/events/contact_list_event.h"
#include "model/events/event_type.h"
#include "model/events/user_managment_event.h"
#include "model/messenger/abstract_group.h"
#include "model/messenger/conversation.h"
#include "model/places/account.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/gesture_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/accordion/content_tab.h"
#include "ui/controls/accordion/tab_title_button.h"
#include "ui/controls/arrow_button.h"
#include "ui/controls/icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double SWITCH_SECONDS = 0.4;
constexpr double WIDTH = 210;
constexpr double START_HEIGHT = 300;
constexpr Size COLLAPSE_BOX{180, 30};
constexpr Color BOX_COLOR = AppColors::GRAY_3;
constexpr double BOX_ALPHA = 0.01;
constexpr double BAR_GAP = 6;
constexpr double LIST_GAP = 5;
constexpr double BOTTOM_ARROW_MARGIN = 25;
constexpr double EXPAND_MARGIN = 4;
constexpr int CHAT_CAPTION_LIMIT = 20;

constexpr const char* OPEN_TIP = "Open Contacts";
constexpr const char* CLOSE_TIP = "Close Contacts";

// The first account that the user created, else the last one of the list.
Ref<Account> accountOfGroups() {
    const Accounts& accounts = DataBase::accounts();
    for (const Ref<Account>& account : accounts)
        if (account->creatorId == UserInfo::userId())
            return account;
    // Null when there are no accounts; updateGroups then sends no request.
    return accounts.empty() ? nullptr : accounts.back();
}

} // namespace

LiveMessenger::LiveMessenger() {
    setTabColumn(true);
    _width = WIDTH;
    _height = START_HEIGHT;
}

void LiveMessenger::build() {
    Container::build();
    _signals = make<UnreadSignals>(*this);
    _signals->setOfflineMessages();
    _background = add<Sprite>();
    _content = add<Container>();
    const auto caption = _content->add<TextField>(AppFontNames::ARIAL, 14, AppColors::TEXT, true);
    caption->setText("CONTACTS");
    caption->setMouseEnabled(false);
    _caption = caption;
    _groupsAccount = accountOfGroups();
    updateGroups();

    _contactList = _content->add<ContactList>(DataBase::users(), DataBase::friends());
    _contactList->setY(CONTACTS_TOP);
    _contactList->groups = [] { return GroupManager::groups(); };
    // The chat tab is added to the contact list, so the list has to exist by now.
    buildChat();
    _router = make<ChatRouter>(*this);
    _callBar = _content->add<CallBar>(*this);
    _conferenceColumn = make<ConferenceColumn>(*this);
    buildControls();
    _friendPick = make<FriendPick>();
    _groupPick = make<GroupPick>();
    _memberPick = make<MemberPick>();
    _workerPick = make<WorkerPick>();
    // Listeners are attached after the parts are made, since this reaches into the router, the
    // signals, the call bar and the chat form.
    listen();
    if (ServiceManager::rtmpService())
        ConferenceManager::start();
    _conferenceColumn->listenForStatus();
    _router->reloadChat();
    // Settles the first view at once, without a fade. The strip and the arrows must exist by now,
    // as the switch works on them.
    switchView(false);
    // The listener for updated users sits on the stage, which is out of reach until the column has
    // been added to it.
    on(DisplayEvent::ADDED_TO_STAGE, this, &LiveMessenger::onAddedToStage);
}

void LiveMessenger::buildChat() {
    _board = make<MessagesBoardList>();
    _board->setName("chatBoard");
    _chatTab = _contactList->addTab<ContentTab>("Chat");
    _chatTab->setName("chatTab");
    _chatTab->maxTextLength = CHAT_CAPTION_LIMIT;
    _chatTab->keepScrollAtEnd = true;
    _chatTab->setContent(_board);
    _chatTab->open();
    _historyButton = make<IconButton>(IconAssets::ACTION_HISTORY_ICON_EMBED, IconAssets::ACTION_HISTORY_ICON_EMBED);
    _historyButton->setName("chatHistoryButton");
    ToolTipManager::registerToolTip(_historyButton, "Chat history");
    _historyButton->on(MouseEvent::CLICK, this, &LiveMessenger::openHistory);
    _chatForm = _content->add<LMChatForm>();
    _chatForm->enableSend(false);
}

void LiveMessenger::buildControls() {
    _expandButton = _content->add<IconButton>(IconAssets::EXPAND_LM_ICON_BW, IconAssets::EXPAND_LM_ICON_BW);
    _expandButton->setName("expandMessenger");
    ToolTipManager::registerToolTip(_expandButton, "Expand messenger");
    _expandButton->on(MouseEvent::CLICK, this, &LiveMessenger::requestWindow);
    _strip = add<LMPanel>();
    _strip->setVisible(false);
    // Hidden and fully transparent, so that its first appearance fades in from nothing.
    _strip->setAlpha(0);
    _strip->on(MouseEvent::CLICK, this, [this] { switchView(); });

    _bottomArrow = add<ArrowButton>();
    _bottomArrow->setScaleX(-1);
    ToolTipManager::registerToolTip(_bottomArrow, OPEN_TIP);
    _bottomArrow->on(MouseEvent::CLICK, this, [this] { switchView(); });

    _collapseBox = add<HBox>();
    _collapseBox->setBackgroundColor(BOX_COLOR);
    _collapseBox->setBackgroundAlpha(BOX_ALPHA);
    _topArrow = make<ArrowButton>();
    // The transparent square gives the holder a fixed size, so the box lays it out the same way
    // whether the arrow inside is mirrored or not.
    const auto holder = make<Sprite>();
    holder->addChild(_topArrow);
    holder->graphics().beginFill(0, 0).drawRect(0, 0, ArrowButton::SIDE, ArrowButton::SIDE);
    _collapseBox->setElements({make<EmptySpace>(), holder});
    _collapseBox->setSize(COLLAPSE_BOX.width, COLLAPSE_BOX.height);
    _collapseBox->setButtonMode(true);
    _collapseBox->on(MouseEvent::CLICK, this, [this] { switchView(); });
    // The box passes the pointer's coming and going on to the arrow, which so answers to the whole
    // box and not just to its own small area.
    _collapseBox->on(MouseEvent::ROLL_OVER, _topArrow.get(), &ArrowButton::overHandler);
    _collapseBox->on(MouseEvent::ROLL_OUT, _topArrow.get(), &ArrowButton::outHandler);
}

void LiveMessenger::listen() {
    _contactList->on(ContactListEvent::CHANGE_SELECTED_USER, this, &LiveMessenger::onChangeUser);
    _contactList->on(ContactListEvent::CHANGE_SELECTED_USERS_LIST, this, &LiveMessenger::onChangeUsersList);
    _contactList->on(ContactListEvent::CHANGE_USER_STATUS, this,
                     [this] { _callBar->updateSelectedUserStatus(CallBar::StatusChange::PRESENCE); });
    _contactList->on(ContactListEvent::USER_CALL_STATUS_CHANGED, this, [this] { _callBar->onUserCallStatusChanged(); });
    _chatForm->on(LMChatForm::SEND_MESSAGE, &*_router, &ChatRouter::sendMessageHandler);
    _chatTab->on(Event::CHANGE, &*_signals, &UnreadSignals::resetMessages);
    Messenger::addEventListener(EventType::TIME_FORMAT_CHANGED, this, [this] { _router->reloadChat(); });
    on(GestureEvent::GESTURE_SWIPE, this, &LiveMessenger::onSwipe);
}

void LiveMessenger::onChangeUser() {
    _router->reloadChat();
}

// A second user marked for a conference changes what may be started; a dialog's ticks start nothing.
void LiveMessenger::onChangeUsersList() {
    if (_contactList->currentMode() == ContactListViewMode::NORMAL)
        _callBar->validateStartConference();
}

void LiveMessenger::onAddedToStage() {
    // Taken off on the first call, so that adding the column to the stage again does not attach
    // the stage listener twice.
    off(DisplayEvent::ADDED_TO_STAGE, this);
    if (stage())
        stage()->on(UserManagmentEvent::USER_UPDATED, this, [this] { updateGroups(); });
}

void LiveMessenger::updateGroups() {
    if (_groupsAccount)
        amfService().addRequest(AMFServiceMethod::GET_ACCOUNT_USERS, {this, &LiveMessenger::onGroups}, {},
                                _groupsAccount->id);
}

void LiveMessenger::onGroups(const AMFResult& answer) {
    // An answer that is no list leaves the groups as they were.
    if (!answer.data.isList())
        return;
    for (const Ref<User>& listed : answer.data.listOf<User>())
        if (const Ref<User> user = DataBase::getUser(listed->id))
            user->group = listed->group;
}

void LiveMessenger::setChatCaption(const std::string& caption) {
    _chatTab->setLabel(caption);
}

void LiveMessenger::setChatCaptionColor(Color color) {
    _chatTab->button()->setTxtColor(color);
}

void LiveMessenger::switchView(bool useEffect) {
    // The arrow's mouse flag also marks that a change is running: onSwipe reads it, and
    // finishSwitch sets it again at the end.
    _topArrow->setVisible(false);
    _topArrow->setMouseEnabled(false);
    const bool folding = _view == VIEW_NORMAL;
    // A toggle with one special case: VIEW_NORMAL folds to the strip, and whatever else is current
    // leads back to VIEW_NORMAL.
    _view = folding ? VIEW_PANEL : VIEW_NORMAL;
    ToolTipManager::registerToolTip(_topArrow, folding ? OPEN_TIP : CLOSE_TIP);
    if (folding)
        ToolTipManager::registerToolTip(_strip, OPEN_TIP);
    // Drawn mirrored, it stands to the left of its place.
    _topArrow->setScaleX(folding ? -1 : 1);
    _topArrow->setX(folding ? ArrowButton::SIDE : 0);
    if (folding)
        _signals->setMessagesToPanel();
    _bottomArrow->setVisible(folding);
    const Ref<DisplayObject> shown = folding ? _strip.as<DisplayObject>() : _content.as<DisplayObject>();
    const Ref<DisplayObject> hidden = folding ? _content.as<DisplayObject>() : _strip.as<DisplayObject>();
    // The incoming part has to be visible before its fade begins. The outgoing one stays visible
    // while it fades and is hidden in finishSwitch.
    shown->setVisible(true);
    // The end of this fade, and not of the other, calls finishSwitch, so the switch is finished
    // once.
    _fade = Tween::to(shown, SWITCH_SECONDS)
                .overwrite()
                .alpha(1)
                .ease(Ease::LINEAR)
                .onComplete({this, &LiveMessenger::finishSwitch});
    Tween fadeOut = Tween::to(hidden, SWITCH_SECONDS).overwrite().alpha(0).ease(Ease::LINEAR);
    // Listeners hear of the new view when the change begins, with _view already set, and not when
    // the fade ends.
    dispatchEvent(EventType::CHANGE_VIEW, {_view, useEffect});
    draw();
    if (useEffect)
        return;
    // Without the effect both fades jump to their end. Completing _fade last brings finishSwitch
    // in when both parts have their final alpha, and the arrow works again before this returns.
    fadeOut.complete();
    _fade.complete();
}

void LiveMessenger::finishSwitch() {
    _topArrow->setVisible(true);
    _topArrow->setMouseEnabled(true);
    // Visibility follows _view and not the parts that were faded, so it fits the view that holds
    // when the fade ends.
    const bool panel = _view == VIEW_PANEL;
    _content->setVisible(!panel);
    _strip->setVisible(panel);
    if (!panel) {
        // The strip goes back to its starting state, ready to fade in the next time.
        _strip->setAlpha(0);
        _strip->close();
    }
}

// Only over the right half, and not while a change runs: right collapses the full column, left opens the strip.
void LiveMessenger::onSwipe(const GestureEvent& swipe) {
    // On a stage 1200 wide, a swipe at 599 is ignored and one at 600 counts.
    if (!_topArrow->mouseEnabled() || swipe.stageX < Stage::instance().stageWidth() / 2)
        return;
    if (_view == VIEW_NORMAL ? swipe.offsetX > 0 : swipe.offsetX < 0)
        switchView();
}

void LiveMessenger::setSize(double width, double height) {
    Container::setSize(width, height);
    // Lays out immediately, so the parts have their new places when this returns.
    draw();
}

void LiveMessenger::draw() {
    // A fill with alpha 0 paints nothing but gives the column its full area.
    _background->graphics().clear().beginFill(0, 0).drawRect(0, 0, _width, _height);
    // A size can be set before buildChat has run, when there is nothing to place yet.
    if (!_chatForm)
        return;
    // The column is stacked from the bottom up: the chat form at the lower edge, the call bar 6
    // above it, and the contact list in what remains between CONTACTS_TOP and 5 above the bar. In
    // a very low column the list gets the height 0 and not a negative one.
    const double formY = _height - FORM_HEIGHT;
    const double barY = formY - BAR_GAP - CallBar::HEIGHT;
    _callBar->layOut(_width, barY);
    // The lent parts are the expanded window's to lay out.
    if (_view != VIEW_WINDOW) {
        _chatForm->setPosition(0, formY);
        _chatForm->setSize(_width, FORM_HEIGHT);
        _contactList->setSize(_width, std::max(0.0, barY - LIST_GAP - CONTACTS_TOP));
    }
    _caption->setPosition(std::round((_width - _caption->width()) / 2),
                          std::round((CONTACTS_TOP - _caption->height()) / 2));
    _expandButton->setPosition(EXPAND_MARGIN, std::round((CONTACTS_TOP - _expandButton->height()) / 2));
    // Below the top arrow, which stands at the strip's top.
    _strip->setPosition(0, COLLAPSE_BOX.height);
    _strip->setSize(PANEL_WIDTH, std::max(0.0, _height - COLLAPSE_BOX.height));
    const bool panel = _view == VIEW_PANEL;
    // In the full column the box keeps to the right end: at a width of 210 it starts at 210 - 180
    // = 30. Over the strip it starts at 0 and is as wide as the strip.
    _collapseBox->setPosition(panel ? 0 : _width - COLLAPSE_BOX.width, 0);
    _collapseBox->setSize(panel ? PANEL_WIDTH : COLLAPSE_BOX.width, COLLAPSE_BOX.height);
    const double arrowLeft = (PANEL_WIDTH - ArrowButton::SIDE) / 2;
    // The arrow is mirrored and reaches to the left of its x. Adding SIDE puts its left edge at
    // arrowLeft, which centres it in the strip.
    _bottomArrow->setPosition(arrowLeft + ArrowButton::SIDE, _height - BOTTOM_ARROW_MARGIN - ArrowButton::SIDE / 2);
}

void LiveMessenger::openHistory() {
    const Ref<User> user = _contactList->selectedUser();
    if (!user)
        return;
    const auto history = make<HistoryUser>(user);
    history->setWindow(WindowManager::createWindow(history));
    // Set after the window is created, because the handler shows a button that the history makes
    // in its build.
    history->setAllChatsHandler([this] { openAllChats(); });
}

namespace {

// The chat groups as they stand now, then the conversations that this session's calls have found.
Conversations knownConversations() {
    Conversations known;
    for (const Ref<AbstractGroup>& group : GroupManager::groups())
        if (group->id != 0)
            known.push_back(make<Conversation>(group->users, group->id));
    // The groups come first and win over a conversation with the same id: groups 5 and 7 with
    // conversations 7 and 9 give 5, 7 and 9. The check runs against the growing list, so an id
    // repeated among the conversations is dropped as well.
    for (const Ref<Conversation>& conversation : DataBase::conversations())
        if (!findFirst(known, [&](const Ref<Conversation>& one) { return one->id == conversation->id; }))
            known.push_back(conversation);
    return known;
}

} // namespace

void LiveMessenger::openAllChats() {
    // A history that is still open goes first, so that there is one at a time and its rows come
    // from the conversations known now.
    closeAllChats();
    _allChats = make<History>(knownConversations());
    // The close button has to come through here, or _allChats would go on holding a closed
    // history.
    _allChats->closeHandler = [this] { closeAllChats(); };
    _allChats->setWindow(WindowManager::createWindow(_allChats));
}

void LiveMessenger::closeAllChats() {
    // The member is emptied before the close, so a call that comes back here during it finds
    // nothing to do. The local reference keeps the history alive until close has returned.
    if (const Ref<History> shown = std::exchange(_allChats, {}))
        shown->close();
}

void LiveMessenger::requestWindow() {
    // _view does not change here; showWindow sets it. The arrow stays off while the window has the
    // parts, and closeWindow turns it on again.
    _topArrow->setVisible(false);
    _topArrow->setMouseEnabled(false);
    dispatchEvent(EventType::CHANGE_VIEW, {VIEW_WINDOW, false});
}

void LiveMessenger::showWindow() {
    if (_view == VIEW_WINDOW)
        return;
    // Set before the parts move, so that a draw during the move leaves the lent ones alone.
    _view = VIEW_WINDOW;
    _conferenceColumn->showVideoTab(false);
    // The board shows in the window, always in view: its tab would stand empty in the lent contact list, and what
    // arrives on the board counts as read.
    _chatTab->setContent(nullptr);
    _chatTab->open();
    _contactList->removeTab(_chatTab);
    // The window gets the column's own objects and no copies, so the selection, the board's
    // messages and a half-typed text go along with them. The button that starts a conference is
    // lent too, until takeBackStartConference.
    _expanded = make<LMWindow>(_contactList, _board, _chatForm, _callBar->btnCreateConf());
    _expanded->closeHandler = [this] { closeWindow(); };
    _callBar->validateStartConference();
    // Called once by hand for a conference that is already running; the listeners below report
    // later changes.
    showConferenceInWindow();
    for (const auto& change :
         {CMEvent::START_CONFERENCE, CMEvent::ACCEPT_CALL, CMEvent::REMOTE_USER_ACCEPT_CALL, CMEvent::STOP_CONFERENCE})
        ConferenceManager::addEventListener(change, this, &LiveMessenger::showConferenceInWindow);
    _expanded->setWindow(WindowManager::createWindow(_expanded, {.showBorder = true, .showCloseButton = false}));
}

// A conference that only follows a leader's navigation is not shown there.
void LiveMessenger::showConferenceInWindow() {
    const Ref<AbstractConference> conference =
        ConferenceManager::isRunning() ? ConferenceManager::conference() : nullptr;
    if (_expanded)
        _expanded->setConf(conference && !conference->sync() ? conference : nullptr);
}

void LiveMessenger::closeWindow() {
    if (_view != VIEW_WINDOW)
        return;
    // Set first: a second call during the steps below returns at the guard, and the draw further
    // down lays out the returned parts again.
    _view = VIEW_NORMAL;
    // The same four events that showWindow listens for. They come off before _expanded is emptied.
    for (const auto& change :
         {CMEvent::START_CONFERENCE, CMEvent::ACCEPT_CALL, CMEvent::REMOTE_USER_ACCEPT_CALL, CMEvent::STOP_CONFERENCE})
        ConferenceManager::removeEventListener(change, this);
    // The member is null before the window closes, so showConferenceInWindow finds no window if it
    // is called meanwhile.
    std::exchange(_expanded, nullptr)->close();
    // Put in at index 0, beneath the column's other parts. The tab returns to the list before the
    // board returns to the tab, the reverse of the order in showWindow.
    _content->addChildAt(_contactList, 0);
    _contactList->setPosition(0, CONTACTS_TOP);
    _contactList->addOldTab(_chatTab);
    _chatTab->setContent(_board);
    _content->addChild(_chatForm);
    _callBar->takeBackStartConference();
    // On the way out through close, _closed is already set, and the video tab is not brought back
    // for a column that is about to go.
    if (ConferenceManager::isRunning() && !_closed)
        _conferenceColumn->showVideoTab(true);
    // Laid out before the event, so listeners meet the column with its parts in place.
    draw();
    dispatchEvent(EventType::CHANGE_VIEW, {VIEW_NORMAL, false});
    _topArrow->setVisible(true);
    _topArrow->setMouseEnabled(true);
}

void LiveMessenger::close() {
    // The flag makes a second call do nothing. It is raised before closeWindow, which reads it.
    if (std::exchange(_closed, true))
        return;
    // The lent parts have to be back in the column first, since the contact list is closed further
    // down along with the rest.
    closeWindow();
    closeAllChats();
    for (const Ref<DisplayObject>& control :
         std::initializer_list<Ref<DisplayObject>>{_topArrow, _bottomArrow, _strip, _historyButton, _expandButton})
        ToolTipManager::removeToolTip(control);
    Messenger::removeEventListeners(this);
    // A fade that runs on would keep the column, and the contact list in it, past the sign-out.
    for (const Ref<DisplayObject>& faded : std::initializer_list<Ref<DisplayObject>>{_content, _strip})
        Tween::killTweensOf(faded);
    if (stage())
        stage()->off(UserManagmentEvent::USER_UPDATED, this);
    // The column stops listening before the parts close, so what they may send while closing no
    // longer reaches it.
    _contactList->off(this);
    _chatForm->off(this);
    _router->close();
    _conferenceColumn->close();
    _callBar->close();
    _strip->close();
    ConferenceManager::stop();
    _signals->close();
    _contactList->close();
    _friendPick = nullptr;
    _groupPick = nullptr;
    _memberPick = nullptr;
    _workerPick = nullptr;
}

} // namespace qb
