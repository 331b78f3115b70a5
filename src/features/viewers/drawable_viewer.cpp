/*
 * Lays drawing, annotation sharing and full-screen control over a media view, in the same way for
 * a picture and for a video. buildAnnotations and buildBottomPanel have to run before the other
 * steps, since those use the panels, the tools and the exchange without asking whether they exist.
 * The board comes later, in makeBoard; until then the tools and the draw flag hold the state, and
 * applyTools brings it to the board. Full screen is asked for by a Messenger request whose record
 * switchScreen reads, and a leader's zoom, scale and place arrive through Messenger too. remove
 * takes the connections down in a fixed order.
 */
#include "features/viewers/drawable_viewer.h"

#include "base/clock.h"
#include "base/event.h"
#include "base/messenger.h"
#include "base/numbers.h"
#include "base/timer.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/files/file_page_events.h"
#include "features/transfers/screenshot_maker.h"
#include "features/viewers/controls/annotation_tools.h"
#include "features/viewers/controls/panel_button.h"
#include "features/viewers/controls/video_player_down_panel.h"
#include "features/viewers/controls/viewer_up_panel.h"
#include "features/viewers/drawing/arrow_tool.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/drawing_board_event.h"
#include "features/viewers/image/image.h"
#include "features/viewers/save/save_file_pop_up.h"
#include "features/viewers/save/save_file_pop_up_event.h"
#include "features/viewers/video/media_video_player.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/file.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/settings/stage_settings.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/panels/down_panel.h"
#include "ui/windows/tool_tip_manager.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double INDICATOR_SIZE = 15;
constexpr double INDICATOR_PLACE = 10;
/// The field of a leader's view action that names the media of the version he shows.
constexpr const char* LEADER_MEDIA = "mediaID";

} // namespace

template <class View, class Lower>
DrawableViewer<View, Lower>::DrawableViewer(Ref<File> media, Ref<Task> task)
    : View(std::move(media), std::move(task)) {}

template <class View, class Lower> DrawableViewer<View, Lower>::~DrawableViewer() = default;

// Has to run before makeBoard, lockContent, placePanels and remove, which use its objects
// unchecked. The send tick is made here but not started.
template <class View, class Lower>
void DrawableViewer<View, Lower>::buildAnnotations(DrawTool highlighterType, AnnotationExchange::Kind kind,
                                                   bool viewerDownloads) {
    _tools = make<AnnotationTools>(highlighterType);
    _tools->on(Event::CHANGE, this, &DrawableViewer::onToolsChange);
    // The handler reads `_exchange` when the click comes, so it can be registered although the
    // exchange is made further down.
    _tools->btnUndo()->on(MouseEvent::CLICK, this, [this] { _exchange->undoOwn(); });
    _tools->btnClear()->on(MouseEvent::CLICK, this, [this] { _exchange->clearOwn(); });
    _upPanel = make<ViewerUpPanel>(parentTask(), _tools, viewerDownloads);
    _upPanel->btnUp()->on(MouseEvent::CLICK, this, [this] { goUp(); });
    _upPanel->btnDownload()->on(MouseEvent::CLICK, this, &DrawableViewer::openSavePopUp);
    // The panel may have no trash button, so the reference is tested before a listener goes on it.
    if (const Ref<IconButton>& trash = _upPanel->btnTrash())
        trash->on(MouseEvent::CLICK, this,
                  [this] { Messenger::dispatchEvent(FilePageEvents::DELETE_ITEM, parentTask()); });
    _sendTick = make<Timer>(SEND_TICK_MS);
    _sendTick->on(TimerEvent::TIMER, this, [this] { sendTick(); });
    _exchange = make<AnnotationExchange>(*this, kind);
    // A sent drawing, an added note and an added arrow all leave the viewer as the one event
    // SEND_DRAWING, so a listener outside needs no knowledge of the exchange.
    for (const auto done : {EventType::SEND_DRAWING, AnnotationExchange::ADD_NOTE, AnnotationExchange::ADD_ARROW})
        _exchange->on(done, this, [this] { this->dispatchEvent(EventType::SEND_DRAWING); });
    _indicator = make<BusyRingMc>(INDICATOR_SIZE);
    _indicator->setPosition(INDICATOR_PLACE, INDICATOR_PLACE);
}

template <class View, class Lower> void DrawableViewer<View, Lower>::buildBottomPanel() {
    // `template` is required because the type of `this` depends on the template's parameters;
    // without it the `<` would be read as a comparison.
    _bottomPanel = this->template add<Lower>();
    _bottomPanel->setBackgroundAlpha(1);
    _btnFullscreen =
        panelButton(IconAssets::FULLSCREEN_BW, IconAssets::FULLSCREEN_COLOR, "Fullscreen", "btnFullscreen");
    _btnFullscreen->enableForConference = true;
    _btnFullscreen->on(MouseEvent::CLICK, this, [this] { askFullScreen(); });
    // A toggle button that serves as a plain one: its change asks for the normal screen, and
    // switchScreen sets it back to untoggled. It is made here but not placed.
    _btnBack = make<ToggleIconButton>(IconAssets::NORMAL_SCREEN_BW, IconAssets::NORMAL_SCREEN_COLOR);
    ToolTipManager::registerToolTip(_btnBack, "Normal screen");
    _btnBack->setName("btnBack");
    _btnBack->enableForConference = true;
    _btnBack->on(Event::CHANGE, this, [this] { askFullScreen(); });
}

template <class View, class Lower> void DrawableViewer<View, Lower>::followContentLock() {
    // Listens first and then takes the present state, because a lock set before this viewer was
    // built would otherwise not show until its next change. Both panels must exist by now.
    Messenger::addEventListener(ConferenceEvent::LOCK_CONTENT, this, &DrawableViewer::lockContent);
    lockContent(ConferenceLeaderActivityManager::isContentLocked());
}

template <class View, class Lower> void DrawableViewer<View, Lower>::lockContent(bool locked) {
    _upPanel->setLockContent(locked);
    _bottomPanel->setLockContent(locked);
}

template <class View, class Lower> void DrawableViewer<View, Lower>::followLeaderView(bool follow) {
    if (!follow) {
        for (const EventName<Value>& followed : {EventType::ZOOM_TASK, EventType::SCALE_TASK, EventType::MOVE_TASK})
            Messenger::removeEventListener(followed, this);
        return;
    }
    // The three handlers test the record when it arrives, so a switch to another version of the
    // file counts at once. The "value" differs by event: a text for the zoom, a number for the
    // scale, and a record with "imageX" and "imageY" for the place, the same keys that
    // reportPosition writes.
    Messenger::addEventListener(EventType::ZOOM_TASK, this, [this](const Value& activity) {
        if (isAboutThisFile(activity))
            this->setImageSize(activity["value"].text());
    });
    Messenger::addEventListener(EventType::SCALE_TASK, this, [this](const Value& activity) {
        if (isAboutThisFile(activity))
            takeLeaderScale(activity["value"].toNumber());
    });
    Messenger::addEventListener(EventType::MOVE_TASK, this, [this](const Value& activity) {
        const Value& place = activity["value"];
        if (isAboutThisFile(activity))
            takeLeaderPlace({place["imageX"].toNumber(), place["imageY"].toNumber()});
    });
}

// The leader names the version's media too, so that a member who shows another version of the file does not take a
// zoom meant for another picture; a record that names the file alone is about whichever version is shown.
template <class View, class Lower> bool DrawableViewer<View, Lower>::isAboutThisFile(const Value& activity) const {
    return followsLeaderView() && namesShownVersion(activity);
}

// With task 12 showing file 40, a record with item 12 and media 41 is refused, one with item 12
// and media 40 is taken, and so is one with item 12 and no media. Item 13 is refused whatever its
// media.
template <class View, class Lower> bool DrawableViewer<View, Lower>::namesShownVersion(const Value& activity) const {
    return activity["itemID"].toId() == parentTask()->id &&
           (!activity.has(LEADER_MEDIA) || activity[LEADER_MEDIA].toId() == file()->id);
}

// A request from askFullScreen carries no "itemID" and so passes here. Unlike isAboutThisFile,
// this does not ask followsLeaderView, so a view request can be taken by a viewer that ignores the
// leader's zoom.
template <class View, class Lower> bool DrawableViewer<View, Lower>::takesViewRequest(const Value& request) const {
    return !request.has("itemID") || namesShownVersion(request);
}

// Needs the tools and the exchange from buildAnnotations. Width and height are in the media's own
// pixels, so annotations do not depend on the size at which the media is shown.
template <class View, class Lower> void DrawableViewer<View, Lower>::makeBoard(double width, double height) {
    _board = make<DrawingBoard>(width, height, AppColors::BLACK, 0);
    _board->setName("board");
    // Whatever is drawn in one viewing is one drawing, made when the media had loaded.
    _board->openFileDate = Clock::now();
    _board->on(DrawingBoardEvent::DISABLE_ACTIVE, this, [this] { _tools->dropPlacingTools(); });
    pictureHolder()->addChild(_board);
    // Tool choices and setDrawEnable calls made before there was a board had nothing to act on;
    // this brings the new board up to date before the exchange is attached to it.
    applyTools();
    _exchange->attach(_board);
}

// Can be called again for the same frame: a note or arrow that already has its tool is skipped, so
// nothing doubles and a note the user has opened stays open. A frame without annotations has no
// entry in the maps, and looking it up with `find` adds none. The board must exist.
template <class View, class Lower> void DrawableViewer<View, Lower>::showNotesAndArrows(int frame) {
    if (const auto notes = data()->notes.find(frame); notes != data()->notes.end())
        for (const Ref<Note>& note : notes->second)
            if (!_board->getNoteTool(note)) {
                const Ref<NoteTool> tool = _board->addNote(note);
                // A frame being shot shows its notes open.
                if (_shotMaker && _shotMaker->running())
                    tool->open(false);
                else
                    tool->close(false);
                _exchange->applyRights(*tool);
            }
    if (const auto arrows = data()->arrows.find(frame); arrows != data()->arrows.end())
        for (const Ref<ArrowItemVO>& arrow : arrows->second)
            if (!_board->getArrowTool(arrow))
                _exchange->applyRights(*_board->addArrow(arrow));
}

// Relies on `_width`, `_height` and `_currentBottom` being up to date. The upper panel takes this
// viewer's width just while it lies inside the viewer in full screen; elsewhere its width is left
// alone.
template <class View, class Lower> void DrawableViewer<View, Lower>::placePanels() {
    _bottomPanel->setSize(_width, PANEL_HEIGHT);
    // With a height of 800 and a visible bottom at 500, the panel's top goes to 500 - 62 = 438. If
    // the visible bottom is 0 or less, or reaches 800, the panel goes to the viewer's own bottom,
    // at 800 - 62 = 738.
    const bool inPlace =
        keepsLowerPanelInSight() && view() == View::NORMAL && _currentBottom > 0 && _currentBottom < _height;
    _bottomPanel->setPosition(0, (inPlace ? _currentBottom : _height) - PANEL_HEIGHT);
    if (view() == View::FULL_SCREEN && _upPanel->parent() == this)
        _upPanel->setWidth(_width);
}

template <class View, class Lower> void DrawableViewer<View, Lower>::sendTick() {
    _exchange->tick();
}

// The timer stops before the frame is saved, so this save is the last one the viewer starts by
// itself. Hiding the indicator comes last, so that one shown during the save does not stay.
template <class View, class Lower> void DrawableViewer<View, Lower>::stopSending() {
    _sendTick->stop();
    _exchange->saveFrame();
    showTransfer(false);
}

template <class View, class Lower> Ref<DisplayObject> DrawableViewer<View, Lower>::upPanel() {
    return _upPanel;
}

// The flag is kept even without a board, and makeBoard applies it later.
template <class View, class Lower> void DrawableViewer<View, Lower>::setDrawEnable(bool enable) {
    _drawEnable = enable;
    applyTools();
}

template <class View, class Lower> void DrawableViewer<View, Lower>::onToolsChange() {
    _upPanel->fill(view() == View::FULL_SCREEN);
    applyTools();
}

// Does nothing until makeBoard has run, which lets the tools and the draw flag change at any time
// before.
template <class View, class Lower> void DrawableViewer<View, Lower>::applyTools() {
    if (_board)
        _tools->applyTo(*_board, _drawEnable);
}

template <class View, class Lower> void DrawableViewer<View, Lower>::blockInterface(bool blocked) {
    _tools->setBlocked(blocked);
}

template <class View, class Lower> bool DrawableViewer<View, Lower>::pressIsOnNote(const DisplayObject* target) const {
    return _board && _board->isOnNote(target);
}

template <class View, class Lower> Id DrawableViewer<View, Lower>::taskId() const {
    return parentTask()->id;
}

// The task does not keep its project alive, so the project may be gone; the id is then 0.
template <class View, class Lower> Id DrawableViewer<View, Lower>::projectId() const {
    const Ref<Project> project = parentTask()->project.lock();
    return project ? project->id : 0;
}

template <class View, class Lower> std::string DrawableViewer<View, Lower>::role() const {
    return std::string(wireWord(parentTask()->role));
}

template <class View, class Lower> void DrawableViewer<View, Lower>::showTransfer(bool waiting) {
    _indicator->showIn(*this, waiting);
}

// "itemID" and the media field are the two that namesShownVersion compares, so a change to either
// key has to be made in both places.
template <class View, class Lower>
void DrawableViewer<View, Lower>::reportLeaderAction(const char* action, Value value) const {
    Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY,
                             Value::record({{"type", "leaderActivityNotifier"},
                                            {"itemType", "task"},
                                            {"itemID", parentTask()->id},
                                            {LEADER_MEDIA, file()->id},
                                            {"action", action},
                                            {"value", std::move(value)}}));
}

template <class View, class Lower> void DrawableViewer<View, Lower>::reportPosition() const {
    const Ref<Sprite>& holder = pictureHolder();
    reportLeaderAction("move", Value::record({{"imageX", holder->x()}, {"imageY", holder->y()}}));
}

// The place is reported once, at the end of a drag, and not for each move on the way.
template <class View, class Lower> void DrawableViewer<View, Lower>::dragEnded() {
    reportPosition();
}

// From full screen the first press leads back to the normal view and the viewer stays; a second
// press then leaves for the files.
template <class View, class Lower> void DrawableViewer<View, Lower>::goUp() {
    if (view() == View::FULL_SCREEN)
        return this->switchToNormal();
    _upPanel->dispatchEvent(FilePageEvents::MOVE_UP, parentTask());
}

// Sends the view that is shown now, not the one wanted. In the normal view the record says NORMAL,
// and switchScreen answers that with full screen; this is why both buttons can share the method.
template <class View, class Lower> void DrawableViewer<View, Lower>::askFullScreen() {
    Messenger::dispatchEvent(EventType::GO_TO_FULLSCREEN, Value::record({{"value", view()}}));
}

template <class View, class Lower> void DrawableViewer<View, Lower>::switchScreen(const Value& request) {
    if (request["value"].text() == View::NORMAL)
        this->switchToFS();
    else
        this->switchToNormal();
    _btnBack->setToggled(false);
    // Read after the switch, so that the panels follow the view that was really reached and not
    // the one the request named.
    const bool fullScreen = view() == View::FULL_SCREEN;
    if (fullScreen)
        _upPanel->moveInto(*this, _width);
    else
        _upPanel->moveBack();
    // Over the whole screen both panels can fold away from the picture.
    _upPanel->setShowHideButton(fullScreen);
    _bottomPanel->setShowHideButton(fullScreen);
}

// The choice of download alone has to be set on the pop-up before its window is created. The two
// drawing choices differ just in the flag that tells saveDrawing whether to include the notes.
template <class View, class Lower> void DrawableViewer<View, Lower>::openSavePopUp() {
    const auto popUp = make<SaveFilePopUp>();
    if (!offersSaving())
        popUp->offerDownloadOnly();
    popUp->on(SaveFilePopUpEvent::DOWNLOAD_FILE, this, [this] { downloadFile(); });
    popUp->on(SaveFilePopUpEvent::SAVE_DRAWING, this, [this] { saveDrawing(false); });
    popUp->on(SaveFilePopUpEvent::SAVE_DRAWING_AND_TEXT, this, [this] { saveDrawing(true); });
    WindowManager::createWindow(popUp);
}

// The listeners go on in the same branch that makes the object, so a second save reuses it and
// still ends in a single call of onSaveEnd.
template <class View, class Lower> ScreenshotMaker& DrawableViewer<View, Lower>::makeShotMaker() {
    if (!_shotMaker) {
        _shotMaker = make<ScreenshotMaker>();
        _shotMaker->on(Event::COMPLETE, this, [this] { onSaveEnd(); });
        _shotMaker->on(Event::CANCEL, this, [this] { onSaveEnd(); });
    }
    return *_shotMaker;
}

// Needs buildAnnotations to have run; just the board and the screenshot maker may be absent, as
// they are made later or on demand.
template <class View, class Lower> void DrawableViewer<View, Lower>::remove() {
    StageSettings::setAutoOrientsEnabled(true);
    if (_shotMaker) {
        // Listeners go before the cancel; otherwise a CANCEL event would call onSaveEnd on a
        // viewer that is being taken down.
        _shotMaker->off(this);
        _shotMaker->cancel();
    }
    this->deactivate();
    // One call drops the content lock and the three leader events together, so
    // followLeaderView(false) is not needed first.
    Messenger::removeEventListeners(this);
    _sendTick->off(this);
    _tools->off(this);
    _exchange->stop();
    _exchange->off(this);
    dropOwnListeners();
    if (_board) {
        _board->off(this);
        _board->remove();
    }
    View::remove();
    // In full screen the upper panel lies inside this viewer, so it has to be handed back when the
    // viewer goes.
    _upPanel->moveBack();
}

// The member bodies are in this source file, so a viewer with another pair of view and lower panel
// links only after its pair is added here.
template class DrawableViewer<Image, DownPanel>;
template class DrawableViewer<MediaVideoPlayer, VideoPlayerDownPanel>;

} // namespace qb
