/*
 * Runs the desktop page as a state machine driven by a timer: each tick gathers the facts of the
 * conference, asks DesktopStates for the next state and an action, and carries that action out.
 * Events from the messenger, the video and the capture program change the state between ticks, and
 * the next tick goes on from there. The leader's side starts the capture and then plays the same
 * stream address as the viewers. Video and board share one rectangle, so that annotations stay on
 * the picture they belong to. Most listeners live from activate() to deactivate(); those set in
 * build() stay on a hidden page.
 */
#include "features/desktop/desktop_module.h"

#include "base/messenger.h"
#include "base/timer.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "features/desktop/desktop_board.h"
#include "features/desktop/desktop_message_controller.h"
#include "features/desktop/desktop_share_application_controller.h"
#include "features/desktop/desktop_states.h"
#include "features/desktop/desktop_stream_address.h"
#include "features/desktop/desktop_up_panel.h"
#include "features/desktop/desktop_video.h"
#include "features/desktop/nick_lable.h"
#include "features/navigator/data_menu.h"
#include "features/transfers/save_target_to_pdf.h"
#include "features/viewers/drawing_board_event.h"
#include "model/events/cm_event.h"
#include "model/events/service_status_event.h"
#include "model/media/note.h"
#include "model/places/account.h"
#include "model/places/place.h"
#include "model/selection.h"
#include "model/settings/stage_settings.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/system/pdf_document.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/text_field.h"
#include "ui/kit/toggle_menu.h"
#include "ui/windows/window_manager.h"

#include <algorithm>
#include <map>

namespace qb {
namespace {

using Status = ServiceStatusEvent;

constexpr double HINT_SIZE = 20;
// The strip under the bar where the hint stands. layOutVideo() keeps it free even while the hint
// is hidden, so the picture does not jump when the hint comes or goes.
constexpr double HINT_HEIGHT = 40;
constexpr double CAPTION_SIZE = 32;
constexpr double CAPTION_ALPHA = 0.1;
// Applies to the NO_CONFERENCE instructions alone; draw() centres the other messages.
constexpr double MESSAGE_TOP = 90;
// This word and the next are compared with text in records from other members, so both ends have
// to spell them alike.
constexpr const char* RETIREMENT = "leaderRetired";
constexpr const char* SWITCH_VIEW = "switchView";
// Indexed by the selected item of the drawing menu, so the order here has to follow the order of
// the items there.
constexpr DrawTool MENU_TOOLS[] = {DrawTool::DRAW, DrawTool::HIGHLIGHTER, DrawTool::LASER};

} // namespace

DesktopModule::DesktopModule() = default;

DesktopModule::~DesktopModule() {
    Messenger::removeEventListeners(this);
}

// The order of the add() calls is the stacking order: the board comes after the video so that
// drawings lie over the picture, and the messages and the hint come after both.
void DesktopModule::build() {
    _desktopShareTextField = add<TextField>(AppFontNames::ARIAL, CAPTION_SIZE, AppColors::WHITE);
    _desktopShareTextField->setText("DESKTOP SHARE");
    _desktopShareTextField->setAlpha(CAPTION_ALPHA);
    _desktopShareTextField->setMouseEnabled(false);
    _video = add<DesktopVideo>();
    _board = add<DesktopBoard>();
    _board->setName("desktopBoard");
    _board->setVisible(false);
    _upPanel = add<DesktopUpPanel>();
    _messages = add<DesktopMessageController>();
    _messages->on(Event::RESIZE, this, [this] { draw(); });
    _textField = add<TextField>(AppFontNames::ARIAL, HINT_SIZE, AppColors::WHITE);
    _textField->setText(HINT);
    _textField->setMouseEnabled(false);
    _textField->setVisible(false);
    // On other devices _capture stays null, and every use of it has to test for that; sendVideo()
    // then shows TABLET_DEVICE.
    if (DesktopVideo::isDesktop()) {
        _capture = std::make_unique<DesktopShareApplicationController>();
        _capture->on(DesktopShareApplicationController::CAPTURE_FAILED, this, &DesktopModule::onCaptureFailed);
    }
    _video->on(DesktopVideo::ON_MEDIA_SIZE_GET, this, &DesktopModule::onMediaSizeGet);
    _timer = make<Timer>(TICK_MS);
    _timer->on(TimerEvent::TIMER, this, &DesktopModule::onStateChange);
    // The leadership and stop events are heard while the page is hidden too, so the nick label and
    // the state follow a change of leader that happens on another tab.
    Messenger::addEventListener(Status::INCOMING_CONFRENCE_LEADER_CHANGED, this, &DesktopModule::onOthersLeadership);
    Messenger::addEventListener(Status::OUTGOING_CONFRENCE_LEADER_CHANGED, this, &DesktopModule::onOwnLeadership);
    ConferenceManager::addEventListener(CMEvent::STOP_CONFERENCE, this, &DesktopModule::onConferenceStop);
}

// A shown page starts over on its next tick; a hidden one has no ticks, and would bring the old drawing to the next
// call.
void DesktopModule::onConferenceStop() {
    if (!_active)
        kill();
}

bool DesktopModule::hasConference() {
    return ConferenceManager::hasActiveMembers();
}

// Whoever's stream is to be shown: this user while leading, otherwise the first member marked as
// leader. Null when there is no conference or nobody in it is marked, which callers have to
// handle.
Ref<User> DesktopModule::leader() {
    if (ConferenceLeaderActivityManager::isLeading())
        return UserInfo::user();
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    if (!conference)
        return {};
    const Users& members = conference->members();
    const auto found =
        std::ranges::find_if(members, [](const Ref<User>& member) { return member->isConferenceLeader(); });
    return found == members.end() ? nullptr : *found;
}

// The role comes from the deepest place selected in the navigator, or from the account when no
// place is selected. Without a navigator or an account the answer is VIEWER, the role for which
// activate() puts the tools down.
std::string DesktopModule::navigatorRole() const {
    const Ref<DataMenu> navigator = DataMenu::current();
    const Selection selection = navigator ? navigator->selection() : Selection{};
    if (!selection.account)
        return DesktopUpPanel::VIEWER;
    const Ref<Place> deepest = selection.currentTarget();
    return std::string(wireWord(deepest ? deepest->role : selection.account->role));
}

void DesktopModule::activate() {
    // A second call would start over from ACTIVATE and connect the tools again.
    if (_active)
        return;
    TabContent::activate();
    _board->setVisible(false);
    _board->activate();
    _timer->start();
    connectTools(true);
    if (hasConference())
        _board->setGotHistory(true);
    _messages->setState(DesktopMessage::NO_CONFERENCE);
    _state = DesktopState::ACTIVATE;
    // The role is read afresh on each activation, since the selection may have changed while the
    // page was hidden.
    _upPanel->setRole(navigatorRole());
    if (_upPanel->role() == DesktopUpPanel::VIEWER)
        putToolsDown();
    draw();
}

// A viewer has no tools on his bar, so none chosen before may stay on.
void DesktopModule::putToolsDown() {
    // The menu goes off first: onDisableActive() turns off the two buttons and then works out
    // whether a tool is left, which comes out false only if the menu is already inactive.
    _upPanel->drawMenu->setActive(false);
    onDisableActive();
}

void DesktopModule::deactivate() {
    if (!_active)
        return;
    TabContent::deactivate();
    // Leaving full screen puts the page back under its tab and shows the hidden workplace again;
    // without it the window would stay covered by a page that no longer ticks.
    if (_isFullScreen)
        switchFullSreenMode();
    _timer->stop();
    _board->deactivate();
    stopCapture();
    // A stream that failed is refused by run() until this is called, so coming back to the tab is
    // what allows another try.
    if (_capture)
        _capture->forgetFailure();
    _video->setUrl("");
    _textField->setVisible(false);
    connectTools(false);
    killVideo();
    // A chosen tool may have switched the turning of the screen off, and nothing on a hidden page
    // would switch it on again.
    StageSettings::setAutoOrientsEnabled(true);
    _state = DesktopState::DEACTIVATE;
}

// The tab closes the page each time it is put there again, and the page lives on: it keeps hearing the leaders.
void DesktopModule::close() {
    deactivate();
}

// Connects or disconnects everything that is to be heard only while the page is active. Whatever
// is added to the second half needs its counterpart in the first, or it would still fire on a
// hidden page.
void DesktopModule::connectTools(bool connect) {
    const auto tools = {Ref<EventDispatcher>(_upPanel->drawMenu), Ref<EventDispatcher>(_upPanel->btnArrow),
                        Ref<EventDispatcher>(_upPanel->btnText)};
    const auto buttons = {_upPanel->btnClear, _upPanel->btnUndo, _upPanel->btnFullSreen, _upPanel->btnNormalScreen,
                          _upPanel->btnDownload};
    if (!connect) {
        for (const auto& tool : tools)
            tool->off(this);
        for (const auto& button : buttons)
            button->off(this);
        _board->off(MouseEvent::DOUBLE_CLICK, this);
        _board->off(DrawingBoardEvent::DISABLE_ACTIVE, this);
        Messenger::removeEventListener(Status::INCOMING_LEADER_ACTIVITY, this);
        Messenger::removeEventListener(Status::INCOMING_CONFERENCE_LEADER_VOTING, this);
        Messenger::removeEventListener(Status::OUTGOING_CONFERENCE_LEADER_VOTING, this);
        return;
    }
    _upPanel->drawMenu->on(Event::CHANGE, this, [this] { drawChangeHandler(_upPanel->drawMenu.get()); });
    _upPanel->btnArrow->on(Event::CHANGE, this, [this] { drawChangeHandler(_upPanel->btnArrow.get()); });
    _upPanel->btnText->on(Event::CHANGE, this, [this] { drawChangeHandler(_upPanel->btnText.get()); });
    _upPanel->btnClear->on(MouseEvent::CLICK, this, [this] { _board->clearDrawing(); });
    _upPanel->btnUndo->on(MouseEvent::CLICK, this, [this] { _board->undoDrawing(); });
    _upPanel->btnFullSreen->on(MouseEvent::CLICK, this, &DesktopModule::switchFullSreenMode);
    _upPanel->btnNormalScreen->on(MouseEvent::CLICK, this, &DesktopModule::switchFullSreenMode);
    _upPanel->btnDownload->on(MouseEvent::CLICK, this, &DesktopModule::downloadPDF);
    _board->on(MouseEvent::DOUBLE_CLICK, this, &DesktopModule::switchFullSreenMode);
    _board->on(DrawingBoardEvent::DISABLE_ACTIVE, this, &DesktopModule::onDisableActive);
    // _hasIncomingVideo is kept up by these three, so it does not follow the leader while the page
    // is hidden.
    Messenger::addEventListener(Status::INCOMING_LEADER_ACTIVITY, this, &DesktopModule::onIncomingActivity);
    Messenger::addEventListener(Status::INCOMING_CONFERENCE_LEADER_VOTING, this, &DesktopModule::onIncomingVoting);
    Messenger::addEventListener(Status::OUTGOING_CONFERENCE_LEADER_VOTING, this, &DesktopModule::onOutgoingVoting);
}

void DesktopModule::stopCapture() {
    if (_capture && _capture->inRun())
        _capture->stop();
}

// A stream address is set again only from "getingVideo" with no spinner up, so the spinner goes with the video.
void DesktopModule::killVideo() {
    _upPanel->buttonsEnabled(false);
    _board->setEnabled(false);
    _video->setUrl("");
    stopCapture();
    if (_messages->state() == DesktopMessage::BUFFERING)
        _messages->setState(DesktopMessage::NONE);
}

// Full reset for the next conference: besides the video, the drawings, their index and the history
// mark go, so that nothing of the old call is taken for part of the new one.
void DesktopModule::kill() {
    killVideo();
    _board->setGotHistory(false);
    _board->setLastDrawingIndex(0);
    _board->clear();
    _upPanel->nickLable->setVisible(false);
    if (!hasConference())
        _messages->setState(DesktopMessage::NO_CONFERENCE);
}

// One tick. Losing the conference is handled before the step, so that in the same tick the machine
// already goes on from DEACTIVATE. WAIT_CONFERENCE is left out of that check, or each tick of
// waiting would throw the machine back.
void DesktopModule::onStateChange() {
    if (_state != DesktopState::WAIT_CONFERENCE && !hasConference()) {
        if (_capture && _capture->inRun()) {
            _capture->stop();
            _textField->setVisible(false);
            _hasIncomingVideo = false;
        }
        _state = DesktopState::DEACTIVATE;
        if (_isFullScreen)
            switchFullSreenMode();
        draw();
    }
    // The picture was there and its height has fallen to 0 while this computer still captures. The
    // capture is stopped and the state set back to SENDING_VIDEO; the return leaves the new start
    // to a later tick.
    if (_capture && _capture->inRun() && _state == DesktopState::GETTING_VIDEO_DRAWING && _video->videoHeight() == 0) {
        _capture->stop();
        _state = DesktopState::SENDING_VIDEO;
        return;
    }
    runState();
}

DesktopFacts DesktopModule::facts() const {
    return {.conference = hasConference(),
            .leading = ConferenceLeaderActivityManager::isLeading(),
            .gotHistory = _board->gotHistory(),
            .incomingVideo = _hasIncomingVideo};
}

void DesktopModule::runState() {
    const DesktopStates::Step step = DesktopStates::step(_state, facts());
    // The state is stored before the action runs, because an action may replace it: sendVideo()
    // moves on to GETTING_VIDEO, and a failed capture goes back to SENDING_VIDEO.
    _state = step.next;
    switch (step.action) {
    case DesktopStates::Action::NONE:
        break;
    case DesktopStates::Action::RESET:
        kill();
        _textField->setVisible(false);
        break;
    case DesktopStates::Action::TAKE_OWN_HISTORY:
        _board->setGotHistory(true);
        break;
    case DesktopStates::Action::SAY_WAITING:
        _textField->setVisible(false);
        _messages->setState(DesktopMessage::NO_CONFERENCE);
        break;
    case DesktopStates::Action::SEND_VIDEO:
        sendVideo();
        break;
    case DesktopStates::Action::GET_VIDEO:
        getVideo();
        break;
    case DesktopStates::Action::SHOW_DRAWING:
        showDrawing();
        break;
    }
}

// Starts the capture under this user's stream name, and tells the others about the video only once
// the program is in run.
void DesktopModule::sendVideo() {
    if (!_capture) {
        _messages->setState(DesktopMessage::TABLET_DEVICE);
        return;
    }
    const Ref<User> self = UserInfo::user();
    _capture->run(DesktopStreamAddress::streamName(self->id));
    // run() can refuse without a failure, for instance while the stopper of the last capture is at
    // work. onCaptureFailed() then finds no reason and changes nothing.
    if (!_capture->inRun()) {
        onCaptureFailed();
        return;
    }
    _upPanel->nickLable->setNick(self->name(), self->color());
    _state = DesktopState::GETTING_VIDEO;
    Messenger::dispatchEvent(Status::OUTGOING_LEADER_ACTIVITY, Value::record({{"hasIncomingVideo", true}}));
}

// Points the video at the leader's stream and puts up the spinner. The BUFFERING message doubles
// as the mark that the address is set, so repeated calls do not start the stream anew;
// onMediaSizeGet() takes it down.
void DesktopModule::getVideo() {
    if (_messages->state() == DesktopMessage::BUFFERING)
        return;
    const Ref<User> shown = leader();
    if (!shown)
        return;
    // The hint is meant for the one whose screen is shared, so it goes when somebody else's is
    // shown.
    if (shown->id != UserInfo::userId())
        _textField->setVisible(false);
    _video->setUrl(DesktopStreamAddress::of(shown->id));
    _messages->setState(DesktopMessage::BUFFERING);
}

void DesktopModule::showDrawing() {
    _board->sendData();
    _textField->setVisible(ConferenceLeaderActivityManager::isLeading());
    _board->setVisible(true);
}

// The first moment the picture's size is known, and so the first at which the board can be laid
// over it and drawn on. The spinner goes and the buttons come on.
void DesktopModule::onMediaSizeGet() {
    _messages->setState(DesktopMessage::NONE);
    _board->setBasicSize(_video->videoWidth(), _video->videoHeight());
    draw();
    _upPanel->buttonsEnabled(true);
    // The tool still chosen from before takes input again.
    _state = DesktopState::GETTING_VIDEO_DRAWING;
    // Has to follow the change of state, since drawChangeHandler() enables the board only in
    // GETTING_VIDEO_DRAWING. The text and arrow buttons go off here; an active drawing menu stays.
    onDisableActive();
    _upPanel->nickLable->setVisible(true);
    _upPanel->updateButtons();
}

// Reached both from the capture's event and from sendVideo(), which comes here again when run()
// refuses a stream that has failed before.
void DesktopModule::onCaptureFailed() {
    if (!_capture || _capture->failure().empty())
        return;
    // The video goes first and the message last: killVideo() clears a BUFFERING message, and the
    // reason has to be in place before the state that shows it.
    killVideo();
    _state = DesktopState::SENDING_VIDEO;
    _messages->setReason(_capture->failure());
    _messages->setState(DesktopMessage::CAPTURE_FAILED);
}

// Records without isConfLeader say nothing about leadership and are passed over. Otherwise the old
// picture goes and the machine is set to send this user's own.
void DesktopModule::onOwnLeadership(const Value& record) {
    if (!record["isConfLeader"].isSet())
        return;
    killVideo();
    _state = DesktopState::SENDING_VIDEO;
    const Ref<User> self = UserInfo::user();
    _upPanel->nickLable->setNick(self->name(), self->color());
    _upPanel->updateButtons();
}

// The leader's record has been weighed by then: only a member whom it made leader counts.
void DesktopModule::onOthersLeadership(const Value& message) {
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    const Ref<User> named = conference ? conference->member(message["data"]["itemID"].toId()) : nullptr;
    if (!named || !named->isConferenceLeader())
        return;
    killVideo();
    // If the leader is already known to send video, the wait for it is skipped.
    _state = _hasIncomingVideo ? DesktopState::GETTING_VIDEO : DesktopState::WAIT_VIDEO;
    _upPanel->nickLable->setNick(named->name(), named->color());
    _upPanel->updateButtons();
}

void DesktopModule::onIncomingVoting(const Value& message) {
    if (message["data"]["type"].text() != RETIREMENT)
        return;
    _hasIncomingVideo = false;
    _state = DesktopState::DEACTIVATE;
}

// An outgoing record comes bare, while an incoming one has its content under "data". Any vote sent
// from here clears the video mark, but only a retirement also resets the state.
void DesktopModule::onOutgoingVoting(const Value& record) {
    _hasIncomingVideo = false;
    if (record["type"].text() == RETIREMENT)
        _state = DesktopState::DEACTIVATE;
}

void DesktopModule::onIncomingActivity(const Value& message) {
    const Value& record = message["data"];
    // A record that repeats the present view is dropped, as applyFullScreen() must run only on a
    // change. It is called directly rather than through switchFullSreenMode(), which would flip
    // the flag and send the switch out again.
    if (record["action"].text() == SWITCH_VIEW && record["value"].truthy() != _isFullScreen) {
        _isFullScreen = record["value"].truthy();
        applyFullScreen();
    }
    // Records without this key leave the mark as it is.
    if (record.has("hasIncomingVideo"))
        _hasIncomingVideo = record["hasIncomingVideo"].truthy();
}

// Keeps the three tools exclusive: the one that went on turns the other two off and sets the
// board's input. A tool that went off, or null, matches no branch, and only the lines after the
// branches run.
void DesktopModule::drawChangeHandler(const DisplayObject* changed) {
    if (changed == _upPanel->btnText.get() && _upPanel->btnText->toggled()) {
        _upPanel->drawMenu->setActive(false);
        _upPanel->btnArrow->setToggled(false);
        _board->setInputType(DrawTool::TEXT);
    } else if (changed == _upPanel->btnArrow.get() && _upPanel->btnArrow->toggled()) {
        _upPanel->btnText->setToggled(false);
        _upPanel->drawMenu->setActive(false);
        _board->setInputType(DrawTool::ARROW);
    } else if (changed == _upPanel->drawMenu.get() && _upPanel->drawMenu->active()) {
        _upPanel->btnText->setToggled(false);
        _upPanel->btnArrow->setToggled(false);
        // The clamp keeps the index inside the table: -1 gives DRAW and 5 gives LASER.
        _board->setInputType(MENU_TOOLS[std::clamp(_upPanel->drawMenu->selectedItemIndex(), 0, 2)]);
    }
    const bool anyTool = _upPanel->btnText->toggled() || _upPanel->btnArrow->toggled() || _upPanel->drawMenu->active();
    // A turn of a tablet in the middle of a stroke would move the screen under the pen.
    StageSettings::setAutoOrientsEnabled(!anyTool);
    // A tool may be chosen before there is a picture; the board takes no input until the video is
    // showing.
    _board->setEnabled(anyTool && _state == DesktopState::GETTING_VIDEO_DRAWING);
}

void DesktopModule::onDisableActive() {
    _upPanel->btnText->setToggled(false);
    _upPanel->btnArrow->setToggled(false);
    drawChangeHandler(nullptr);
}

void DesktopModule::switchFullSreenMode() {
    _isFullScreen = !_isFullScreen;
    // While the content is locked the switch stays local and the other members are not told.
    if (!ConferenceLeaderActivityManager::isContentLocked())
        Messenger::dispatchEvent(
            Status::OUTGOING_LEADER_ACTIVITY,
            Value::record({{"type", "leaderActivityNotifier"}, {"action", SWITCH_VIEW}, {"value", _isFullScreen}}));
    applyFullScreen();
}

// Full screen fills the window in place of the workplace, which is hidden meanwhile; the windows, tool tips and pop-ups
// stay above it.
void DesktopModule::applyFullScreen() {
    Stage& stage = Stage::instance();
    if (_isFullScreen) {
        _normalModeParams = parent();
        const Ref<Sprite> windows = WindowManager::layer();
        // Just under the window layer if that lies on the stage, otherwise on top of everything.
        if (windows && windows->parent() == &stage)
            stage.addChildAt(this, stage.getChildIndex(windows));
        else
            stage.addChild(this);
        // Needs the page to be on the stage already, because it hides the children found before
        // this one.
        hideMainContent(stage);
        stage.on(Event::RESIZE, this, &DesktopModule::fitStage);
        fitStage();
    } else {
        // Taken off before the RESIZE sent below, which would otherwise stretch the page to the
        // whole stage inside its tab.
        stage.off(Event::RESIZE, this, &DesktopModule::fitStage);
        showMainContent();
        // The tab is held weakly and may be gone by now; the page then just leaves the stage.
        if (const Ref<Sprite> normal = _normalModeParams.lock())
            normal->addChild(this);
        else
            removeFromParent();
        stage.dispatchEvent(Event::RESIZE);
    }
    _upPanel->setFullscreen(_isFullScreen);
    draw();
}

void DesktopModule::hideMainContent(const Stage& stage) {
    for (const Ref<DisplayObject>& child : stage.children()) {
        if (child.get() == this)
            break;
        // Only what was visible is noted, so children hidden for other reasons stay hidden
        // afterwards.
        if (child->visible()) {
            child->setVisible(false);
            _mainContent.push_back(child);
        }
    }
}

void DesktopModule::showMainContent() {
    // The list is emptied before anything is shown, and children destroyed in the meantime are
    // skipped.
    for (const Weak<DisplayObject>& hidden : std::exchange(_mainContent, {}))
        if (const Ref<DisplayObject> child = hidden.lock())
            child->setVisible(true);
}

void DesktopModule::fitStage() {
    const Stage& stage = Stage::instance();
    setPosition(0, 0);
    setSize(stage.stageWidth(), stage.stageHeight());
}

// Saves the picture with its annotations as a one-page PDF. Without a video size there is nothing
// to save.
void DesktopModule::downloadPDF() {
    const double width = _video->videoWidth();
    const double height = _video->videoHeight();
    if (width <= 0 || height <= 0)
        return;
    // Both layers take the video's own size for the snapshot, so a 1280 by 720 stream gives a
    // picture of that size however small it is on the screen. The draw() at the end brings the
    // layout back.
    for (const Ref<Container>& layer : {Ref<Container>(_video), Ref<Container>(_board)})
        layer->setSize(width, height);
    // Noted before all notes are opened for the picture, so that exactly these can be closed
    // again.
    const std::vector<Ref<Note>> closed = _board->closedNotes();
    _board->openAllTools(false);
    _board->setNotesBare(true);
    const Ref<BitmapData> picture = BitmapData::snapshot(*_video, {0, 0, width, height});
    // The board is drawn second, over the video.
    picture->draw(*BitmapData::snapshot(*_board, {0, 0, width, height}));
    _board->setNotesBare(false);
    for (const Ref<Note>& note : closed)
        _board->closeNote(note);
    const auto document = make<PdfDocument>();
    document->addPicturePage(*picture);
    SaveTargetToPDF::save(document->bytes(), PDF_NAME, {});
    draw();
}

void DesktopModule::draw() {
    // Nothing can be placed before build() has made the controls.
    if (!_upPanel)
        return;
    _upPanel->setSize(_width, _upPanel->height());
    const double below = _upPanel->height();
    _textField->setPosition((_width - _textField->width()) / 2, below);
    _desktopShareTextField->setPosition((_width - _desktopShareTextField->width()) / 2,
                                        _height - _desktopShareTextField->height());
    const bool instructions = _messages->state() == DesktopMessage::NO_CONFERENCE;
    // With a height of 600, a bar of 40 and a message of 100, the top is 40 + (560 - 100) / 2 =
    // 270.
    const double messageTop = instructions ? MESSAGE_TOP : below + (_height - below - _messages->height()) / 2;
    _messages->setPosition((_width - _messages->width()) / 2, messageTop);
    layOutVideo(below);
}

void DesktopModule::layOutVideo(double top) {
    const double videoWidth = _video->videoWidth();
    const double videoHeight = _video->videoHeight();
    // No picture yet: the video takes the whole page and the board the part under the hint.
    // Returning here also keeps a zero height out of the divisions below.
    if (videoHeight <= 0) {
        _video->setPosition(0, 0);
        _video->setSize(_width, _height);
        _board->setPosition(0, top + HINT_HEIGHT);
        _board->setSize(_width, std::max(0.0, _height - top - HINT_HEIGHT));
        return;
    }
    const double room = std::max(0.0, _height - top - HINT_HEIGHT);
    // The smaller ratio fits the whole picture in without distorting it. A page of 800 by 600 with
    // a bar of 60 leaves room for 500; a 1600 by 900 video gets min(0.5, 0.556) = 0.5, so it is
    // 800 by 450 at left 0 and y = (600 - 450 + 60 + 40) / 2 = 125.
    const double scale = std::min(_width / videoWidth, room / videoHeight);
    const double left = (_width - scale * videoWidth) / 2;
    const double y = (_height - scale * videoHeight + top + HINT_HEIGHT) / 2;
    for (const Ref<Container>& layer : {Ref<Container>(_video), Ref<Container>(_board)}) {
        layer->setPosition(left, y);
        layer->setSize(scale * videoWidth, scale * videoHeight);
    }
}

} // namespace qb
