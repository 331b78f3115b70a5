#include "features/viewers/video/drawable_video_player.h"

#include "base/event.h"
#include "base/messenger.h"
#include "base/timer.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/files/file_page_events.h"
#include "features/transfers/screenshot_maker.h"
#include "features/viewers/annotation_exchange.h"
#include "features/viewers/controls/annotation_tools.h"
#include "features/viewers/controls/video_navigation_panel.h"
#include "features/viewers/controls/video_player_down_panel.h"
#include "features/viewers/controls/viewer_up_panel.h"
#include "features/viewers/controls/vp_bar_drawing.h"
#include "features/viewers/drawing/arrow_tool.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/drawing_board_event.h"
#include "features/viewers/save/annotated_frames.h"
#include "features/viewers/save/controller_frames.h"
#include "features/viewers/save/media_download.h"
#include "features/viewers/save/save_file_pop_up.h"
#include "features/viewers/save/save_file_pop_up_event.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/file.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/settings/stage_settings.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/text_field.h"
#include "ui/windows/window_manager.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qb {
namespace {

constexpr double PANEL_HEIGHT = 62;
constexpr double FPS_FONT_SIZE = 12;
constexpr Color FPS_COLOR = 0x686F76;
constexpr double AUDIO_BOARD_WIDTH = 1280;
constexpr double AUDIO_BOARD_HEIGHT = 720;
constexpr double INDICATOR_SIZE = 15;
constexpr double INDICATOR_PLACE = 10;

Ref<IconButton> screenButton(const Icon& normal, const Icon& active, const char* toolTip, const char* name) {
    const auto button = make<IconButton>(normal, active);
    button->setToolTip(toolTip);
    button->setName(name);
    button->enableForConference = true;
    return button;
}

} // namespace

DrawableVideoPlayer::DrawableVideoPlayer(Ref<File> media, Ref<Task> task)
    : MediaVideoPlayer(std::move(media), std::move(task)) {}

DrawableVideoPlayer::~DrawableVideoPlayer() = default;

void DrawableVideoPlayer::createPanel() {
    setName("drawableVideoPlayer");
    _tools = make<AnnotationTools>(DrawingBoard::HIGHLIGHTER);
    _tools->on(Event::CHANGE, this, &DrawableVideoPlayer::onToolsChange);
    _tools->btnUndo()->on(MouseEvent::CLICK, this, &DrawableVideoPlayer::undoOwn);
    _tools->btnClear()->on(MouseEvent::CLICK, this, &DrawableVideoPlayer::clearOwn);
    _upPanel = make<ViewerUpPanel>(parentTask(), _tools);
    _upPanel->btnUp()->on(MouseEvent::CLICK, this, &DrawableVideoPlayer::goUp);
    _upPanel->btnDownload()->on(MouseEvent::CLICK, this, &DrawableVideoPlayer::openSavePopUp);
    if (const Ref<IconButton>& trash = _upPanel->btnTrash())
        trash->on(MouseEvent::CLICK, this,
                  [this] { Messenger::dispatchEvent(FilePageEvents::DELETE_ITEM, parentTask()); });
    buildBottomPanel();
    _sendTick = make<Timer>(SEND_TICK_MS);
    _sendTick->on(TimerEvent::TIMER, this, &DrawableVideoPlayer::sendTick);
    _exchange = make<AnnotationExchange>(*this, AnnotationExchange::Kind::VIDEO);
    for (const auto done :
         {AnnotationExchange::SEND_DRAWING, AnnotationExchange::ADD_NOTE, AnnotationExchange::ADD_ARROW})
        _exchange->on(done, this, [this] { dispatchEvent(EventType::SEND_DRAWING); });
    _indicator = make<BusyRingMc>(INDICATOR_SIZE);
    _indicator->setPosition(INDICATOR_PLACE, INDICATOR_PLACE);
    controller()->on(VideoController::METADATA_APPLIED, this, &DrawableVideoPlayer::onMetadata);
    controller()->on(VideoController::FRAME_CHANGE, this, &DrawableVideoPlayer::onFrameChange);
    controller()->on(VideoController::PLAY_STATUS_CHANGE, this, &DrawableVideoPlayer::onPlayStatus);
    Messenger::addEventListener(PLAYING_FPS_CHANGED, this, &DrawableVideoPlayer::onFps);
    Messenger::addEventListener(ConferenceEvent::LOCK_CONTENT, this, &DrawableVideoPlayer::lockContent);
    // On becoming the leader, and while leading whenever a member joins, the members are given this player's place.
    Messenger::addEventListener(ServiceStatusEvent::OUTGOING_CONFRENCE_LEADER_CHANGED, this, [this] {
        controller()->pause();
        _exchange->sendPlaybackStatus();
    });
    Messenger::addEventListener(EventType::ZOOM_TASK, this, &DrawableVideoPlayer::onLeaderZoom);
    Messenger::addEventListener(EventType::SCALE_TASK, this, &DrawableVideoPlayer::onLeaderScale);
    Messenger::addEventListener(EventType::MOVE_TASK, this, &DrawableVideoPlayer::onLeaderMove);
    lockContent(ConferenceLeaderActivityManager::isContentLocked());
    blockInterface(true);
}

// While another member leads, the transport, the zoom and the scrub bar are his alone.
void DrawableVideoPlayer::lockContent(bool locked) {
    _upPanel->setLockContent(locked);
    _bottomPanel->setLockContent(locked);
}

void DrawableVideoPlayer::buildBottomPanel() {
    _bottomPanel = add<VideoPlayerDownPanel>();
    _bottomPanel->setBackgroundAlpha(1);
    _navigation = make<VideoNavigationPanel>();
    _navigation->audio = isAudio();
    _navigation->btnPlay()->on(MouseEvent::CLICK, this, [this] { transport(&VideoController::resume); });
    _navigation->btnPause()->on(MouseEvent::CLICK, this, [this] {
        transport(&VideoController::pause);
        _pendingStatus = delay(PAUSE_RESEND_MS, {this, [this] { _exchange->sendPlaybackStatus(); }});
    });
    _navigation->btnNextFrame()->on(MouseEvent::CLICK, this, [this] { seek([this] { controller()->nextFrame(); }); });
    _navigation->btnPrevFrame()->on(MouseEvent::CLICK, this, [this] { seek([this] { controller()->prevFrame(); }); });
    _navigation->btnFirstFrame()->on(MouseEvent::CLICK, this,
                                     [this] { seek([this] { controller()->toFrame(controller()->firstFrame()); }); });
    _navigation->btnLastFrame()->on(MouseEvent::CLICK, this,
                                    [this] { seek([this] { controller()->toFrame(controller()->lastFrame()); }); });
    _navigation->btnNextDrawing()->on(MouseEvent::CLICK, this, [this] { seek([this] { goToMarkup(1); }); });
    _navigation->btnPrevDrawing()->on(MouseEvent::CLICK, this, [this] { seek([this] { goToMarkup(-1); }); });
    _fpsText = make<TextField>("ArialE", FPS_FONT_SIZE, FPS_COLOR);
    _fpsText->setName("fps");
    _fpsText->setText(FPS_CAPTION);
    // The readout keeps the width of the widest one, so the transport between the spacers stays put as it changes.
    _fpsText->setAutoSize(AutoSize::NONE);
    _fpsText->setWidth(std::ceil(_fpsText->measure(FPS_WIDEST).width));
    _btnFullscreen =
        screenButton(IconAssets::FULLSCREEN_BW, IconAssets::FULLSCREEN_COLOR, "Fullscreen", "btnFullscreen");
    _btnFullscreen->on(MouseEvent::CLICK, this, &DrawableVideoPlayer::askFullScreen);
    _btnBack = make<ToggleIconButton>(IconAssets::NORMAL_SCREEN_BW, IconAssets::NORMAL_SCREEN_COLOR);
    _btnBack->setToolTip("Normal screen");
    _btnBack->setName("btnBack");
    _btnBack->enableForConference = true;
    _btnBack->on(Event::CHANGE, this, &DrawableVideoPlayer::askFullScreen);
    _bar = make<VPBarDrawing>(controller());
    _bar->playbackStatusHandler = [this] { _exchange->sendPlaybackStatus(); };
    _bottomPanel->setProgressBar(_bar);
    fillBottomPanel();
}

void DrawableVideoPlayer::fillBottomPanel() {
    const bool fullScreen = view() == FULL_SCREEN;
    _navigation->setFullscreen(fullScreen || _width >= FULL_TRANSPORT_WIDTH);
    _bottomPanel->createElements({_fpsText, make<Spacer>(), _navigation, make<Spacer>(),
                                  fullScreen ? Ref<DisplayObject>(_btnBack) : Ref<DisplayObject>(_btnFullscreen)});
}

void DrawableVideoPlayer::blockInterface(bool blocked) {
    _tools->setBlocked(blocked);
}

Ref<DisplayObject> DrawableVideoPlayer::upPanel() {
    return _upPanel;
}

void DrawableVideoPlayer::setDrawEnable(bool enable) {
    _drawEnable = enable;
    applyTools();
}

void DrawableVideoPlayer::onMetadata() {
    blockInterface(false);
    if (!_board)
        makeBoard();
    markFrames();
    showFrame();
    drawVideo();
    draw();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
    _exchange->sendReadyNotice();
}

// The board counts in the media's own pixels, whatever size the picture is shown at.
void DrawableVideoPlayer::makeBoard() {
    const double width = isAudio() ? AUDIO_BOARD_WIDTH : std::max(1u, data()->width);
    const double height = isAudio() ? AUDIO_BOARD_HEIGHT : std::max(1u, data()->height);
    _board = make<DrawingBoard>(width, height, 0x000000, 0);
    _board->setName("board");
    _board->openFileDate = NOT_A_NUMBER;
    _board->on(DrawingBoardEvent::DISABLE_ACTIVE, this, [this] { _tools->dropPlacingTools(); });
    videoCont()->addChild(_board);
    applyTools();
    _exchange->attach(_board);
    _exchange->start();
}

bool DrawableVideoPlayer::pressIsOnNote(const DisplayObject* target) const {
    return _board && _board->isOnNote(target);
}

// In the normal view a press on the video is a stroke while a tool is chosen; in full screen the picture also
// stays with the leader while he holds the content.
bool DrawableVideoPlayer::picturePressable() const {
    if (_board && _board->enabled())
        return false;
    return view() == NORMAL || !ConferenceLeaderActivityManager::isContentLocked();
}

void DrawableVideoPlayer::zoomed() {
    sizeBoard();
    reportLeaderAction("scale", video()->scaleX());
}

void DrawableVideoPlayer::dragEnded() {
    reportPosition();
}

void DrawableVideoPlayer::reportLeaderAction(const char* action, Value value) const {
    Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY,
                             Value::record({{"type", "leaderActivityNotifier"},
                                            {"itemType", "task"},
                                            {"itemID", parentTask()->id},
                                            {"action", action},
                                            {"value", std::move(value)}}));
}

void DrawableVideoPlayer::reportPosition() const {
    reportLeaderAction("move", Value::record({{"imageX", videoCont()->x()}, {"imageY", videoCont()->y()}}));
}

void DrawableVideoPlayer::reportLeaderView() {
    reportLeaderAction("scale", video()->scaleX());
    reportPosition();
}

bool DrawableVideoPlayer::isAboutThisFile(const Value& activity) const {
    return !isAudio() && activity["itemID"].toId() == parentTask()->id;
}

void DrawableVideoPlayer::onLeaderZoom(const Value& activity) {
    if (isAboutThisFile(activity))
        setImageSize(activity["value"].text());
}

void DrawableVideoPlayer::onLeaderScale(const Value& activity) {
    if (isAboutThisFile(activity))
        scalePicture(activity["value"].toNumber());
}

void DrawableVideoPlayer::onLeaderMove(const Value& activity) {
    const Value& place = activity["value"];
    if (isAboutThisFile(activity))
        movePictureTo({place["imageX"].toNumber(), place["imageY"].toNumber()});
}

void DrawableVideoPlayer::sizeBoard() {
    if (!_board)
        return;
    _board->setSize(video()->width(), video()->height());
}

void DrawableVideoPlayer::onFrameChange() {
    if (_clickedFrame && controller()->currentFrame() != *_clickedFrame) {
        _clickedFrame.reset();
        _exchange->sendPlaybackStatus();
    }
    if (!_board || controller()->currentFrame() == _currentFrame)
        return;
    _exchange->saveFrame();
    showFrame();
    markFrames();
}

void DrawableVideoPlayer::showFrame() {
    _board->clear();
    _currentFrame = controller()->currentFrame();
    dispatchEvent(EventType::CURRENT_FRAME_CHANGED);
    const auto strokes = data()->drawing.find(static_cast<int>(_currentFrame));
    if (strokes != data()->drawing.end())
        _board->drawCurves(strokes->second);
    if (!controller()->nowPlaying())
        showNotesAndArrows();
    _exchange->frameShown();
}

void DrawableVideoPlayer::showNotesAndArrows() {
    const int frame = static_cast<int>(_currentFrame);
    if (const auto notes = data()->notes.find(frame); notes != data()->notes.end())
        for (const Ref<Note>& note : notes->second)
            if (!_board->getNoteTool(note)) {
                const Ref<NoteTool> tool = _board->addNote(note);
                // A seek point being shot shows its notes open.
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

void DrawableVideoPlayer::sendTick() {
    _exchange->tick();
}

// A seek point keeps its note mark while it has notes or arrows, either of them.
void DrawableVideoPlayer::markFrames() {
    _bar->clearBookmarks();
    for (const unsigned frame : annotatedFrames()) {
        const int index = static_cast<int>(frame);
        if (data()->drawing.contains(index) || (frame == _currentFrame && _board && !_board->drawing().empty()))
            _bar->addDrawingBookmark(frame);
        if (data()->notes.contains(index))
            _bar->addNoteBookmark(frame);
        else if (data()->arrows.contains(index))
            _bar->addArrowBookmark(frame);
    }
}

Id DrawableVideoPlayer::taskId() const {
    return parentTask()->id;
}

Id DrawableVideoPlayer::projectId() const {
    const Ref<Project> project = parentTask()->project.lock();
    return project ? project->id : 0;
}

std::string DrawableVideoPlayer::role() const {
    return std::string(wireWord(parentTask()->role));
}

void DrawableVideoPlayer::annotationsChanged() {
    markFrames();
}

void DrawableVideoPlayer::showTransfer(bool waiting) {
    _indicator->showIn(*this, waiting);
}

std::vector<unsigned> DrawableVideoPlayer::annotatedFrames() const {
    std::set<unsigned> frames;
    for (const auto& entry : data()->drawing)
        frames.insert(static_cast<unsigned>(entry.first));
    for (const auto& entry : data()->notes)
        frames.insert(static_cast<unsigned>(entry.first));
    for (const auto& entry : data()->arrows)
        frames.insert(static_cast<unsigned>(entry.first));
    if (_board && !_board->drawing().empty())
        frames.insert(_currentFrame);
    return {frames.begin(), frames.end()};
}

// Within the period only; without a further annotated seek point nothing happens.
void DrawableVideoPlayer::goToMarkup(int direction) {
    const std::vector<unsigned> frames = annotatedFrames();
    const unsigned first = controller()->firstFrame();
    const unsigned last = controller()->lastFrame();
    if (direction > 0) {
        const auto next = std::ranges::find_if(frames, [&](unsigned f) { return f > _currentFrame && f <= last; });
        if (next != frames.end())
            controller()->toFrame(*next);
        return;
    }
    const auto previous =
        std::find_if(frames.rbegin(), frames.rend(), [&](unsigned f) { return f < _currentFrame && f >= first; });
    if (previous == frames.rend())
        return;
    controller()->toFrame(*previous);
}

void DrawableVideoPlayer::onPlayStatus() {
    _navigation->setPlaing(controller()->nowPlaying());
    fillBottomPanel();
    if (_board && !controller()->nowPlaying())
        showNotesAndArrows();
    applyTools();
}

void DrawableVideoPlayer::onToolsChange() {
    _upPanel->fill(view() == FULL_SCREEN);
    applyTools();
}

void DrawableVideoPlayer::applyTools() {
    if (_board)
        _tools->applyTo(*_board, _drawEnable);
}

void DrawableVideoPlayer::undoOwn() {
    _exchange->undoOwn();
}

void DrawableVideoPlayer::clearOwn() {
    _exchange->clearOwn();
}

void DrawableVideoPlayer::onFps(const RichText& readout) {
    _fpsText->setHtmlText(rich("{}{}", FPS_CAPTION, readout));
}

void DrawableVideoPlayer::transport(void (VideoController::*action)()) {
    _pendingStatus.cancel();
    (controller().get()->*action)();
    _exchange->sendPlaybackStatus();
}

// The status goes out once the seek point has moved, so that the members get where it arrived.
void DrawableVideoPlayer::seek(const std::function<void()>& action) {
    _pendingStatus.cancel();
    _clickedFrame = controller()->currentFrame();
    action();
}

Value DrawableVideoPlayer::playbackStatus() const {
    return controller()->getStatus().toObject();
}

// The leader's repeat, playing and seek point; his period stays his own. The seek does not pause a playing video.
void DrawableVideoPlayer::followPlaybackStatus(const Value& status) {
    controller()->setRepeat(status["repeat"].truthy());
    const bool playing = status["status"].truthy();
    if (playing && !controller()->nowPlaying())
        controller()->resume();
    else if (!playing && controller()->nowPlaying())
        controller()->pause();
    const unsigned frame = status["frame"].toUint();
    if (controller()->currentFrame() != frame)
        controller()->seekToFrame(frame);
}

// A comment's seek point is sought as a button's is, so that a leader's members follow him there.
void DrawableVideoPlayer::toFrame(int frame) {
    seek([this, frame] { controller()->toFrame(static_cast<unsigned>(std::max(0, frame))); });
}

void DrawableVideoPlayer::openSavePopUp() {
    const auto popUp = make<SaveFilePopUp>();
    if (Platform::isMobile())
        popUp->offerDownloadOnly();
    popUp->on(SaveFilePopUpEvent::DOWNLOAD_FILE, this, [this] { MediaDownload::start(parentTask(), data(), true); });
    popUp->on(SaveFilePopUpEvent::SAVE_DRAWING, this, [this] { saveDrawing(false); });
    popUp->on(SaveFilePopUpEvent::SAVE_DRAWING_AND_TEXT, this, [this] { saveDrawing(true); });
    WindowManager::createWindow(popUp);
}

// The board is saved first, so that a stroke just drawn is in the document.
void DrawableVideoPlayer::saveDrawing(bool withNotes) {
    if (!_board)
        return;
    _exchange->saveFrame();
    const unsigned total = controller()->totalFrames();
    const std::vector<int> frames = annotatedFramesToShoot(*data(), withNotes, static_cast<int>(total));
    if (frames.empty())
        return;
    if (!withNotes)
        _board->hideTools();
    controller()->pause();
    _vcStatus = controller()->getStatus();
    controller()->setPeriod(0, total - 1);
    if (static_cast<int>(controller()->currentFrame()) == frames.front())
        _board->openAllTools(false);
    if (!_shotMaker) {
        _shotMaker = make<ScreenshotMaker>();
        _shotMaker->on(ScreenshotMaker::COMPLETE, this, &DrawableVideoPlayer::onSaveEnd);
        _shotMaker->on(ScreenshotMaker::CANCEL, this, &DrawableVideoPlayer::onSaveEnd);
        _shotFrames = std::make_unique<ControllerFrames>(controller());
    }
    showWholePicture();
    sizeBoard();
    _shotMaker->createAndSaveForVideo(videoCont(), *_shotFrames, frames, std::nullopt, parentTask()->name());
}

void DrawableVideoPlayer::onSaveEnd() {
    restorePicture();
    if (_board && _vcStatus) {
        controller()->setPeriod(_vcStatus->firstFrame, _vcStatus->lastFrame);
        // The new period may have begun a seek of its own, which this one replaces.
        if (controller()->currentFrame() != _vcStatus->frame)
            controller()->seekToFrame(_vcStatus->frame);
        else
            _board->closeAllTools(false);
        _board->showTools();
    }
    _vcStatus.reset();
    draw();
}

void DrawableVideoPlayer::askFullScreen() {
    endPictureDrag();
    Messenger::dispatchEvent(EventType::GO_TO_FULLSCREEN, Value::record({{"value", view()}}));
}

// Only the shown viewer answers, so that the other versions on the page stay where they are.
void DrawableVideoPlayer::onFullScreenRequest(const Value& request) {
    if (request["value"].text() == NORMAL)
        switchToFS();
    else
        switchToNormal();
    _btnBack->setToggled(false);
    if (view() == FULL_SCREEN)
        _upPanel->moveInto(*this, _width);
    else
        _upPanel->moveBack();
    _upPanel->fill(view() == FULL_SCREEN);
    fillBottomPanel();
    draw();
    reportPosition();
}

void DrawableVideoPlayer::goUp() {
    if (view() == FULL_SCREEN)
        return switchToNormal();
    _upPanel->dispatchEvent(FilePageEvents::MOVE_UP, parentTask());
}

void DrawableVideoPlayer::activate() {
    if (_active)
        return;
    _active = true;
    Messenger::addEventListener(EventType::GO_TO_FULLSCREEN, this, &DrawableVideoPlayer::onFullScreenRequest);
    _sendTick->start();
    if (!started())
        return firstStart();
    if (_playOnActivate)
        controller()->resume();
}

void DrawableVideoPlayer::deactivate() {
    if (!_active)
        return;
    _active = false;
    Messenger::removeEventListener(EventType::GO_TO_FULLSCREEN, this);
    _playOnActivate = controller()->nowPlaying();
    controller()->pause();
    _sendTick->stop();
    _exchange->saveFrame();
    showTransfer(false);
}

void DrawableVideoPlayer::draw() {
    MediaVideoPlayer::draw();
    if (!_bottomPanel)
        return;
    sizeBoard();
    fillBottomPanel();
    _bottomPanel->setSize(_width, PANEL_HEIGHT);
    const double bottom = view() == NORMAL && _currentBottom > 0 && _currentBottom < _height ? _currentBottom : _height;
    _bottomPanel->setPosition(0, bottom - PANEL_HEIGHT);
    if (view() == FULL_SCREEN && _upPanel->parent() == this)
        _upPanel->setWidth(_width);
}

void DrawableVideoPlayer::remove() {
    StageSettings::setAutoOrientsEnabled(true);
    _pendingStatus.cancel();
    _clickedFrame.reset();
    if (_shotMaker) {
        _shotMaker->off(this);
        _shotMaker->cancel();
    }
    deactivate();
    Messenger::removeEventListeners(this);
    _sendTick->off(this);
    controller()->off(this);
    _tools->off(this);
    _exchange->stop();
    _exchange->off(this);
    _bar->remove();
    if (_board) {
        _board->off(this);
        _board->remove();
    }
    MediaVideoPlayer::remove();
    _upPanel->moveBack();
}

} // namespace qb
