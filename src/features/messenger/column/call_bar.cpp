/*
 * Keeps the call buttons in step with the contact selection, the users' presence and the
 * conference, and turns clicks into calls on ConferenceManager and the service. validateUserStatus
 * and validateStartConference read that outside state afresh on each run, so the buttons hold no
 * call state beyond their toggled look. A click flips a toggle before its handler runs, and the
 * handler reads the flipped state as the wish: call or hang up, start or leave. Names of those who
 * reject a call gather in _rejected until an alert shows them. build subscribes to
 * ConferenceManager and the tabs, and close undoes it.
 */
#include "features/messenger/column/call_bar.h"

#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/conference/camera_mic_settings.h"
#include "features/conference/conference_manager.h"
#include "features/conference/sound_manager.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/live_messenger.h"
#include "features/messenger/strip/lm_panel.h"
#include "features/navigator/module_type.h"
#include "features/navigator/modules_tabulator.h"
#include "features/workplace/workplace.h"
#include "model/data_base.h"
#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/sound_assets.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/menus/collapse_icon_menu.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_field.h"
#include "ui/windows/alert.h"
#include "ui/windows/tool_tip_manager.h"
#include "ui/windows/window.h"

namespace qb {
namespace {

constexpr double BUTTON_TOP = 4;
/// Between the buttons over the bar and its ends.
constexpr double EDGE_INSET = 4;
// Room kept in the bar after Sync. layOut centres the blackboard button in it, so a wider button
// needs a wider spacer.
constexpr double SPACER = 29;

// The tip is registered for the button itself, which is why close has to remove it and why a new
// wording is registered on the same button.
Ref<ToggleIconButton> toggle(const Icon& idle, const Icon& flipped, const std::string& tip) {
    const auto button = make<ToggleIconButton>(idle, flipped);
    button->useGlow = false;
    ToolTipManager::registerToolTip(button, tip);
    return button;
}

Ref<EmptySpace> space(double width, double height) {
    const auto spacer = make<EmptySpace>();
    spacer->setSize(width, height);
    return spacer;
}

// Null both for no group and for a group with nobody online, so callers need a single check.
Ref<User> firstOnline(const Ref<AbstractGroup>& group) {
    if (!group)
        return nullptr;
    const Users online = group->onlineUsers();
    return online.empty() ? nullptr : online.front();
}

std::vector<Value> idsOf(const Users& users) {
    std::vector<Value> ids;
    for (const Ref<User>& user : users)
        ids.emplace_back(user->id);
    return ids;
}

// Null without a workplace. It is looked up at each use instead of being kept, so callers have to
// check it each time.
Ref<ModulesTabulator> moduleTabs() {
    return Workplace::current() ? Workplace::current()->tabulator() : nullptr;
}

} // namespace

// The messenger is held by reference and has to outlive the bar.
CallBar::CallBar(LiveMessenger& messenger) : _messenger(messenger) {}

void CallBar::build() {
    Container::build();
    _bar = add<CollapseIconMenu>();
    // Green is idle and red is flipped: a toggled call button means that the next click hangs up.
    _btnCall =
        toggle(IconAssets::ACTION_VIDEOCHAT_GREEN_ICON_EMBED, IconAssets::ACTION_VIDEOCHAT_RED_ICON_EMBED, "Call");
    // Both looks are the same icon because this acts as a push button: its handler flips it back
    // after each click.
    _btnAddUser = toggle(IconAssets::ACTION_ADD_USER_GREEN_ICON_EMBED, IconAssets::ACTION_ADD_USER_GREEN_ICON_EMBED,
                         "Add user to conference call");
    _btnSync = toggle(IconAssets::CONFERENCE_LEADER_WHITE_ICON_OLD_EMBED, IconAssets::CONFERENCE_LEADER_BLUE_ICON_EMBED,
                      "Sync");
    _bar->addMainMenuItem(space(0, HEIGHT));
    for (const Ref<ToggleIconButton>& button : {_btnCall, _btnAddUser, _btnSync})
        _bar->addMainMenuItem(button);
    // Holds the gap that layOut fills with the blackboard button, which is a child of this
    // container and not of the bar.
    _bar->addMainMenuItem(space(SPACER, HEIGHT));
    _btnCall->on(Event::CHANGE, this, &CallBar::onBtnCallClick);
    _btnAddUser->on(Event::CHANGE, this, &CallBar::onBtnAddUserClickHandler);

    // Red is idle and green is flipped here, the reverse of the call button. The button therefore
    // offers a call while it is toggled, and the click that starts one leaves it untoggled and
    // red.
    _btnCreateConf = toggle(IconAssets::ACTION_VIDEOCHAT_RED_ICON_EMBED, IconAssets::ACTION_VIDEOCHAT_GREEN_ICON_EMBED,
                            "Start Conference");
    _btnCreateConf->setVisible(false);
    addChild(_btnCreateConf);
    _btnCreateConf->on(Event::CHANGE, this, &CallBar::btnCreateConfClickHandler);
    _btnConfLeader = toggle(IconAssets::CONFERENCE_LEADER_BLUE_ICON_EMBED,
                            IconAssets::CONFERENCE_LEADER_WHITE_ICON_EMBED, "Drive conference");
    _btnConfLeader->setVisible(false);
    _btnConfLeader->setEnabled(false);
    addChild(_btnConfLeader);
    _btnBlackboard = toggle(IconAssets::BLACK_BOARD_MESSENGER_ICON_CLASS,
                            IconAssets::BLACK_BOARD_MESSENGER_ICON_BW_CLASS, "Blackboard");
    addChild(_btnBlackboard);
    _btnBlackboard->on(Event::CHANGE, this, &CallBar::onBlackBoardClick);
    // With no tabulator yet, nothing is followed from here; onBlackBoardClick subscribes as well,
    // once it finds one.
    if (const Ref<ModulesTabulator> tabs = moduleTabs())
        tabs->on(Tabulator::CHANGE_TAB, this, &CallBar::onTabChange);
    _btnCallSettings = make<IconButton>(IconAssets::VIDEO_QUALITY_EMBED, IconAssets::VIDEO_QUALITY_EMBED);
    _btnCallSettings->setName("btnCallSettings");
    ToolTipManager::registerToolTip(_btnCallSettings, "Call settings");
    addChild(_btnCallSettings);
    _btnCallSettings->on(MouseEvent::MOUSE_DOWN, this, [] { CameraMicSettings::open("Call settings"); });

    ConferenceManager::addEventListener(ConferenceManager::USER_REJECT_CONFERENCE, this, &CallBar::onUserRejerectCall);
    ConferenceManager::addEventListener(ConferenceManager::EVENT_OUTGOING_WINDOW_CLOSED, this,
                                        &CallBar::onOutgoingWindowClosed);
}

bool CallBar::enabled() const {
    return _bar->enable();
}

void CallBar::setBarEnabled(bool enabled) {
    _bar->setEnable(enabled);
    _bar->setAlpha(enabled ? 1 : DIMMED_ALPHA);
}

void CallBar::setCallState(bool hangUp, const std::string& tip) {
    _btnCall->setToggled(hangUp);
    ToolTipManager::registerToolTip(_btnCall, tip);
}

void CallBar::validateUserStatus() {
    ContactList& list = *_messenger.contactList();
    // Each pass begins with the idle look, so that the branches below set just what differs and a
    // conference that has ended leaves no red button behind.
    setCallState(false, "Call");
    _btnSync->setToggled(false);
    _btnAddUser->setEnabled(false);
    const bool running = ConferenceManager::isRunning();
    const Ref<User> user = list.selectedUser();
    if (!user) {
        setBarEnabled(true);
        if (running) {
            _btnCall->setEnabled(true);
            setCallState(true, "Call");
            _btnSync->setEnabled(true);
        } else {
            // With nobody selected and nothing running the bar has no one to call. A selected
            // group is called through the button over the bar instead, which the dimming does not
            // touch.
            setBarEnabled(false);
            _btnCall->setEnabled(false);
            if (list.selectedGroup())
                validateGroupStatus();
        }
    } else {
        setBarEnabled(true);
        const Ref<AbstractConference> conference = ConferenceManager::conference();
        // The signed-in user is listed among the place's users too, but nobody calls himself.
        const bool callable = user->online() && user->id != UserInfo::userId();
        // One who was dropped as offline may be called in again once he is back.
        const bool outside = !ConferenceManager::isConferensMamber(user) || conference->isOffline(user);
        // Only the leader or the caller may add someone. Say users 1 and 2 are in a running
        // conference and user 1 is its caller: with user 3 selected and online, the button is lit
        // for user 1. With user 2 selected it is not, unless he was dropped as offline and is
        // online again.
        const bool mayAdd = running && outside && callable &&
                            (UserInfo::user()->isConferenceLeader() || (conference && conference->isCaller()));
        _btnAddUser->setEnabled(mayAdd);
        if (running) {
            _btnCall->setEnabled(true);
            setCallState(true, "Hang up");
            _btnSync->setEnabled(true);
        } else {
            _btnSync->setEnabled(false);
            _btnCall->setEnabled(callable);
        }
    }
    // By now the call button is toggled exactly when a conference runs, whichever branch was
    // taken, so the strip's icon can follow it.
    _messenger.strip()->showCallIcon(_btnCall->toggled());
}

// Shows the button but never hides it. Hiding is left to validateStartConference, which sets the
// visibility first and calls validateUserStatus afterwards.
void CallBar::validateGroupStatus() {
    if (!firstOnline(_messenger.contactList()->selectedGroup()))
        return;
    _btnCreateConf->setVisible(true);
    // Toggled, so that the click flips it to untoggled and btnCreateConfClickHandler takes the
    // branch that starts a call.
    _btnCreateConf->setToggled(true);
    ToolTipManager::registerToolTip(_btnCreateConf, "Call");
}

void CallBar::validateStartConference(bool conferenceGone) {
    const bool exists = ConferenceManager::conference() && !conferenceGone;
    const std::optional<Users>& marked = _messenger.contactList()->selectedUsers();
    // Two marked users are offered a conference if one of them is online; a single marked user is
    // left to the call button.
    const bool offer = !exists && marked && marked->size() > 1 &&
                       std::ranges::any_of(*marked, [](const Ref<User>& user) { return user->online(); });
    if (offer) {
        _btnCreateConf->setToggled(true);
        ToolTipManager::registerToolTip(_btnCreateConf, "Start Conference");
    }
    // While a conference runs the column hangs up through the call bar; the expanded window has no call bar, and
    // leaves through this button.
    const bool leaves = exists && _messenger.view() == LiveMessenger::VIEW_WINDOW;
    // This has to precede validateUserStatus, which may show the button again for a selected
    // group. In the other order the group's call button would vanish at once.
    _btnCreateConf->setVisible(offer || leaves);
    if (!offer && !exists)
        validateUserStatus();
}

// Runs after the flip: a button now toggled asks for a call, one now untoggled for hanging up.
// btnCreateConfClickHandler enters here too, after setting the toggle itself.
void CallBar::onBtnCallClick() {
    if (!_btnCall->toggled()) {
        if (ConferenceManager::isRunning()) {
            SoundManager::play(SoundAssets::HUNGNUP);
            ConferenceManager::stopConference();
        }
        return;
    }
    ContactList& list = *_messenger.contactList();
    // A selected user wins over a selected group, of which the first online member is called.
    const Ref<User> partner = list.selectedUser() ? list.selectedUser() : firstOnline(list.selectedGroup());
    // Takes the flip back. Otherwise the button would stay red with no call behind it, and the
    // next click would be read as hanging up.
    if (!partner)
        return _btnCall->setToggled(false);
    ConferenceManager::prepareCall(partner, {this, &CallBar::validateUserStatus});
    // Those who rejected an earlier call must not be named in the alert about this one.
    _rejected.clear();
    _rejectAlert = nullptr;
    ConferenceManager::startConference({partner}, 0, false);
}

void CallBar::onBtnAddUserClickHandler() {
    if (const Ref<User> user = _messenger.contactList()->selectedUser())
        ConferenceManager::addUserToConference(user->id);
    _btnAddUser->setToggled(false);
}

// Marked users come first. With none marked, the group's online members are taken, and without a
// group the party is empty.
Users CallBar::conferenceParty() const {
    ContactList& list = *_messenger.contactList();
    if (list.selectedUsers() && !list.selectedUsers()->empty())
        return *list.selectedUsers();
    return list.selectedGroup() ? list.selectedGroup()->onlineUsers() : Users();
}

void CallBar::btnCreateConfClickHandler() {
    ContactList& list = *_messenger.contactList();
    // A single member online makes this a plain call. _btnCall is toggled by hand because
    // onBtnCallClick would read an untoggled button as hanging up. With two members online the
    // code goes on to ask the service for a conference.
    if (const Ref<AbstractGroup> group = list.selectedGroup(); group && group->onlineUsers().size() == 1) {
        setCallState(true, "Hang up");
        return onBtnCallClick();
    }
    // The button is offered toggled, so the click that starts leaves it untoggled. A click during
    // the conference toggles it again, skips this branch and stops the conference.
    if (!_btnCreateConf->toggled()) {
        // What this puts up has to come down when no conference follows, so a refused answer and a
        // failed request both call hidePrepareCallWindow.
        ConferenceManager::prepareCall();
        amfService().addRequest(AMFServiceMethod::START_CONFERENCE, {this, &CallBar::onStartConferenceAnswer},
                                {this, &CallBar::onStartConferenceFailed}, Value(idsOf(conferenceParty())));
        _rejected.clear();
        _rejectAlert = nullptr;
        return;
    }
    if (ConferenceManager::isRunning())
        ConferenceManager::stopConference();
}

void CallBar::onStartConferenceAnswer(const AMFResult& answer) {
    if (!answer.ok()) {
        ConferenceManager::hidePrepareCallWindow();
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    // The answer's data is read as the id that the service gave; the direct call in onBtnCallClick
    // passes 0 in its place.
    ConferenceManager::startConference(conferenceParty(), answer.data.toId(), false);
}

void CallBar::onStartConferenceFailed() {
    ConferenceManager::hidePrepareCallWindow();
}

// A conference that starts or stops while it is the chat leaves its members marked, ready to be called again. Someone's
// coming or going leaves the chat where it is: the next line still goes to the whole conference.
void CallBar::updateSelectedUserStatus(StatusChange change) {
    ContactList& list = *_messenger.contactList();
    if (list.selectedConference() && change != StatusChange::PRESENCE) {
        // The old marks go first, so that just the conference's members end up marked. This has to
        // run before removeConference below, since it depends on the conference being selected.
        list.resetSelectedUsers();
        for (const Ref<User>& user : list.allUsers())
            if (ConferenceManager::isConferensMamber(user))
                list.setSelectedUser(user);
    }
    if (const Ref<User> user = list.selectedUser())
        _messenger.setChatCaptionColor(user->online() ? user->color() : AppColors::WHITE);
    if (change == StatusChange::STOP) {
        list.removeConference(nullptr);
        // The members that the stop left marked may be called again at once.
        validateStartConference(true);
    }
    // Needed even after validateStartConference, which leaves this call out when it offers a
    // conference.
    validateUserStatus();
}

void CallBar::onUserCallStatusChanged() {
    const Ref<User> user = _messenger.contactList()->selectedUser();
    // While the selected user has a call the buttons stay as they are; without one, or with nobody
    // selected, they return to idle.
    if (user && user->call())
        return;
    setCallState(false, "Call");
    _btnSync->setToggled(false);
}

void CallBar::onUserRejerectCall(const Value& record) {
    const Ref<User> user = DataBase::getUser(record["rejected"].toId());
    if (!user)
        return;
    // The name is kept even if no alert follows now. While the outgoing window is open, names
    // gather here, and onOutgoingWindowClosed shows them together.
    _rejected.push_back(colored(user->name(), user->color()));
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    if ((!conference || conference->isCaller()) && !ConferenceManager::isShowingOutgoingWindow())
        showRejectAlert();
}

void CallBar::onOutgoingWindowClosed() {
    if (!_rejected.empty())
        showRejectAlert();
}

void CallBar::showRejectAlert() {
    RichText names;
    for (std::size_t index = 0; index < _rejected.size(); ++index)
        names += (index ? RichText(",") : RichText()) + _rejected[index];
    const RichText text = names + " rejected the call";
    // An alert that is still open takes the longer text in place, so a second rejection opens no
    // second window: "A rejected the call" becomes "A,B rejected the call". Without a parent the
    // alert is closed, and a new one is shown.
    if (_rejectAlert && _rejectAlert->parent()) {
        if (const auto alert = _rejectAlert->content().as<Alert>())
            alert->text()->setHtmlText(text);
        return;
    }
    _rejectAlert = Alert::show(text);
    // Once the alert is closed its names are dropped, so that the next one starts with an empty
    // list.
    _rejectAlert->on(Window::REMOVED, this, [this] {
        _rejected.clear();
        _rejectAlert = nullptr;
    });
}

void CallBar::layOut(double width, double y) {
    // The container and the bar are placed and sized first, because the blackboard button's
    // position is measured from Sync's place in them.
    setPosition(0, y);
    setSize(width, HEIGHT);
    _bar->setSize(width, HEIGHT);
    // Lent to the expanded window, it is placed there.
    if (_btnCreateConf->parent() == this)
        _btnCreateConf->setPosition(EDGE_INSET, BUTTON_TOP);
    // Start Conference shows here only while no conference exists, and Drive conference only while one does: they
    // share the left end, and Call settings keeps the right one, since the tiles of the Video tab open no settings.
    _btnConfLeader->setPosition(EDGE_INSET, BUTTON_TOP);
    _btnCallSettings->setPosition(width - _btnCallSettings->width() - EDGE_INSET,
                                  (HEIGHT - _btnCallSettings->height()) / 2);
    // In the room that the bar leaves after Sync, outside the bar, so that it stays usable while the bar is dimmed.
    const Point afterSync = globalToLocal(_btnSync->localToGlobal({_btnSync->width(), 0}));
    // A button 21 wide starts (29 - 21) / 2 = 4 after Sync's right edge, which leaves 4 on its
    // other side too.
    _btnBlackboard->setPosition(afterSync.x + (SPACER - _btnBlackboard->width()) / 2,
                                (HEIGHT - _btnBlackboard->height()) / 2);
}

void CallBar::showDriveConference(bool shown) {
    _btnConfLeader->setVisible(shown);
    _btnConfLeader->setEnabled(shown);
}

void CallBar::takeBackStartConference() {
    // Comes before layOut, which positions the button only while this container is its parent.
    addChild(_btnCreateConf);
    layOut(_width, y());
    validateStartConference();
}

void CallBar::onBlackBoardClick() {
    const Ref<ModulesTabulator> tabs = moduleTabs();
    if (!tabs)
        return;
    // The listener is off during the switch, so that onTabChange does not answer the change that
    // this click itself makes.
    tabs->off(Tabulator::CHANGE_TAB, this);
    tabs->gotoTabByName(_btnBlackboard->toggled() ? "BLACKBOARD" : "FILES");
    tabs->on(Tabulator::CHANGE_TAB, this, &CallBar::onTabChange);
}

// The blackboard's tab shows no header, so the toggle is lit exactly while its page is shown, whoever brought it
// forward: a header, this toggle or a conference's leader.
void CallBar::onTabChange() {
    if (const Ref<ModulesTabulator> tabs = moduleTabs())
        _btnBlackboard->setToggled(tabs->getTypeByIndex(tabs->selectedIndex()) == ModuleType::BLACKBOARD);
}

void CallBar::close() {
    ConferenceManager::removeEventListener(ConferenceManager::USER_REJECT_CONFERENCE, this);
    ConferenceManager::removeEventListener(ConferenceManager::EVENT_OUTGOING_WINDOW_CLOSED, this);
    for (const Ref<DisplayObject>& button : std::initializer_list<Ref<DisplayObject>>{
             _btnCall, _btnAddUser, _btnSync, _btnCreateConf, _btnConfLeader, _btnBlackboard})
        ToolTipManager::removeToolTip(button);
    // The tabulator may be missing by now, in which case there is nothing to unsubscribe from.
    if (const Ref<ModulesTabulator> tabs = moduleTabs())
        tabs->off(Tabulator::CHANGE_TAB, this);
}

} // namespace qb
