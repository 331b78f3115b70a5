#include "features/viewers/video/drawable_video_player.h"

#include "base/messenger.h"
#include "base/timer.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/messenger/live_messenger.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/operating_menu.h"
#include "features/transfers/screenshot_maker.h"
#include "features/viewers/controls/annotation_tools.h"
#include "features/viewers/controls/video_navigation_panel.h"
#include "features/viewers/controls/video_player_controls.h"
#include "features/viewers/controls/video_player_down_panel.h"
#include "features/viewers/controls/viewer_up_panel.h"
#include "features/viewers/controls/vp_bar_drawing.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/save/annotated_frames.h"
#include "features/viewers/save/controller_frames.h"
#include "features/viewers/save/media_download.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "features/workplace/workplace.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/file.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "platform/text/plain_text_field.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/sliders/volume_control.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/zoom/zoom_control.h"
#include "ui/core/text_field.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qb {
namespace {

constexpr int PANEL_PADDING = 1;
constexpr int PANEL_GAP = 2;
constexpr double FULL_SCREEN_PANEL_ALPHA = 0.6;
constexpr double AUDIO_BOARD_WIDTH = 1280;
constexpr double AUDIO_BOARD_HEIGHT = 720;

} // namespace

DrawableVideoPlayer::DrawableVideoPlayer(Ref<File> media, Ref<Task> task)
    : DrawableViewer(std::move(media), std::move(task)) {}

DrawableVideoPlayer::~DrawableVideoPlayer() = default;

void DrawableVideoPlayer::createPanel() {
    setName("drawableVideoPlayer");
    // On a desktop computer a viewer gets no download of the video; a tablet saves it to the device.
    buildAnnotations(DrawTool::HIGHLIGHTER, AnnotationExchange::Kind::VIDEO, Platform::isMobile());
    // The hide button tells its state by its picture alone.
    _tools->btnHide()->useGlow = false;
    buildBottomPanel();
    buildTransport();
    controller()->on(VideoController::METADATA_APPLIED, this, &DrawableVideoPlayer::onMetadata);
    controller()->on(VideoController::FRAME_CHANGE, this, &DrawableVideoPlayer::onFrameChange);
    controller()->on(VideoController::PLAY_STATUS_CHANGE, this, &DrawableVideoPlayer::onPlayStatus);
    Messenger::addEventListener(PLAYING_FPS_CHANGED, this, &DrawableVideoPlayer::onFps);
    // On becoming the leader, and while leading whenever a member joins, the members are given this player's place.
    // From then on the leader starts the media for everyone, so it no longer starts by itself once enough has come.
    Messenger::addEventListener(ServiceStatusEvent::OUTGOING_CONFRENCE_LEADER_CHANGED, this, [this] {
        video()->cancelAutoStart();
        controller()->pause();
        _exchange->sendPlaybackStatus();
    });
    // What others send while the video loads is kept for its seek point.
    _exchange->start();
    followLeaderView(true);
    // While another member leads, the transport, the zoom and the scrub bar are his alone.
    followContentLock();
    Stage::instance().on(KeyboardEvent::KEY_DOWN, this, &DrawableVideoPlayer::onBackKey);
    // A tablet's application sent to the background leaves the file, as its Back key does.
    if (Platform::isIOS())
        Stage::instance().on(Stage::DEACTIVATE, this, &DrawableVideoPlayer::leaveForProject);
    // A double click on the picture switches the view, unless it falls on a note, whose words it selects.
    for (const Ref<DisplayObject>& picture : {Ref<DisplayObject>(videoCont()), Ref<DisplayObject>(video())})
        picture->setDoubleClickEnabled(true);
    videoCont()->on(MouseEvent::DOUBLE_CLICK, this, [this](MouseEvent& event) {
        if (!pressIsOnNote(event.target<DisplayObject>()))
            askFullScreen();
    });
    blockInterface(true);
}

void DrawableVideoPlayer::buildTransport() {
    _bottomPanel->padding = PANEL_PADDING;
    _bottomPanel->gap = PANEL_GAP;
    _bottomPanel->setBackgroundAlpha(0);
    _controls = std::make_unique<VideoPlayerControls>(_btnFullscreen, _btnBack);
    const Ref<VideoNavigationPanel>& navigation = _controls->navigation();
    navigation->audio = isAudio();
    navigation->btnPlay()->on(MouseEvent::CLICK, this, [this] { transport(&VideoController::resume); });
    navigation->btnPause()->on(MouseEvent::CLICK, this, [this] {
        transport(&VideoController::pause);
        _pendingStatus = delay(PAUSE_RESEND_MS, {this, [this] { _exchange->sendPlaybackStatus(); }});
    });
    navigation->btnNextFrame()->on(MouseEvent::CLICK, this, [this] { seek([this] { controller()->nextFrame(); }); });
    navigation->btnPrevFrame()->on(MouseEvent::CLICK, this, [this] { seek([this] { controller()->prevFrame(); }); });
    navigation->btnFirstFrame()->on(MouseEvent::CLICK, this, [this] { seek([this] { controller()->toFrame(0); }); });
    navigation->btnLastFrame()->on(MouseEvent::CLICK, this, [this] {
        seek([this] { controller()->toFrame(std::max(1u, controller()->totalFrames()) - 1); });
    });
    navigation->btnNextDrawing()->on(MouseEvent::CLICK, this, [this] { seek([this] { nextDrawingFrame(); }); });
    navigation->btnPrevDrawing()->on(MouseEvent::CLICK, this, [this] { seek([this] { prevDrawingFrame(); }); });
    _controls->zoomSelector()->on(ZoomItemSelectEvent::ITEM_SELECT, this, &DrawableVideoPlayer::onZoomItem);
    _controls->btnRepeat()->on(Event::CHANGE, this, &DrawableVideoPlayer::onRepeatChange);
    _controls->btnVolume()->setVolume(video()->volume());
    _controls->btnVolume()->on(Event::CHANGE, this, &DrawableVideoPlayer::onVolumeChange);
    _bar = make<VPBarDrawing>(controller());
    _bar->playbackStatusHandler = [this] { _exchange->sendPlaybackStatus(); };
    _bottomPanel->setProgressBar(_bar);
    fillBottomPanel();
}

// A sound has no picture to zoom; its transport gets every button where the columns beside the page are folded.
void DrawableVideoPlayer::fillBottomPanel() {
    const bool fullScreen = view() == FULL_SCREEN;
    bool wide = _width >= FULL_TRANSPORT_WIDTH;
    if (isAudio()) {
        const Workplace* workplace = Workplace::current();
        const Ref<OperatingMenu> menu = workplace ? workplace->operatingMenu() : nullptr;
        const Ref<LiveMessenger> messenger = workplace ? workplace->liveMessenger() : nullptr;
        wide = (menu && menu->view() != ColumnView::NORMAL) || (messenger && messenger->view() != ColumnView::NORMAL);
    }
    _controls->fill(*_bottomPanel, {.audio = isAudio(), .fullScreen = fullScreen, .wideTransport = wide});
}

const Ref<VideoNavigationPanel>& DrawableVideoPlayer::navigation() const {
    return _controls->navigation();
}

const Ref<ZoomControl>& DrawableVideoPlayer::zoomSelector() const {
    return _controls->zoomSelector();
}

const Ref<TextField>& DrawableVideoPlayer::fpsText() const {
    return _controls->fpsLabel();
}

void DrawableVideoPlayer::onMetadata() {
    blockInterface(false);
    // A record that names no size leaves the picture's own to the stream.
    if (data()->width == 0 || data()->height == 0)
        setNominalSize(video()->mediaWidth(), video()->mediaHeight());
    // The board counts in the media's own pixels, whatever size the picture is shown at.
    if (!_board) {
        makeBoard(isAudio() ? AUDIO_BOARD_WIDTH : nominalWidth(), isAudio() ? AUDIO_BOARD_HEIGHT : nominalHeight());
        // A stroke begun just after a step belongs to the seek point shown, which the poll may not have seen yet.
        on(MouseEvent::MOUSE_DOWN, controller().get(), &VideoController::followShownFrame, CAPTURE);
    }
    markFrames();
    showFrame();
    drawVideo();
    draw();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
    _exchange->sendReadyNotice();
}

// In the normal view a press on the video is a stroke while a tool is chosen; in full screen the picture also
// stays with the leader while he holds the content.
bool DrawableVideoPlayer::picturePressable() const {
    if (_board && _board->enabled())
        return false;
    return view() == NORMAL || !ConferenceLeaderActivityManager::isContentLocked();
}

// A tool in hand takes the fingers for itself.
bool DrawableVideoPlayer::pinchable() const {
    return !_board || !_board->enabled();
}

void DrawableVideoPlayer::zoomed() {
    sizeBoard();
    showZoom();
    reportLeaderAction("scale", video()->scaleX());
}

// The selector reads the shown width against the video's own; a video that cannot be played shows none.
void DrawableVideoPlayer::showZoom() {
    if (isAudio())
        return;
    if (streamError())
        return _controls->zoomSelector()->clearZoom();
    if (nominalWidth() > 0)
        _controls->zoomSelector()->setZoom(video()->width() / nominalWidth());
}

void DrawableVideoPlayer::onZoomItem(const ZoomItem& item) {
    _controls->zoomSelector()->close();
    setImageSize(item.value);
    reportLeaderAction("zoom", item.value);
}

void DrawableVideoPlayer::reportLeaderView() {
    reportLeaderAction("scale", video()->scaleX());
    reportPosition();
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
        showNotesAndArrows(currentFrame());
    _exchange->frameShown();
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

void DrawableVideoPlayer::annotationsChanged() {
    markFrames();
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
void DrawableVideoPlayer::nextDrawingFrame() {
    const std::vector<unsigned> frames = annotatedFrames();
    const unsigned last = controller()->lastFrame();
    const auto next = std::ranges::find_if(frames, [&](unsigned f) { return f > _currentFrame && f <= last; });
    if (next != frames.end())
        controller()->toFrame(*next);
}

void DrawableVideoPlayer::prevDrawingFrame() {
    const std::vector<unsigned> frames = annotatedFrames();
    const unsigned first = controller()->firstFrame();
    const auto previous =
        std::find_if(frames.rbegin(), frames.rend(), [&](unsigned f) { return f < _currentFrame && f >= first; });
    if (previous != frames.rend())
        controller()->toFrame(*previous);
}

void DrawableVideoPlayer::onPlayStatus() {
    const bool playing = controller()->nowPlaying();
    navigation()->setPlaing(playing);
    fillBottomPanel();
    if (!playing)
        Messenger::dispatchEvent(PLAYING_FPS_CHANGED, RichText{});
    if (_board && !playing)
        showNotesAndArrows(currentFrame());
    applyTools();
}

void DrawableVideoPlayer::onFps(const RichText& readout) {
    _controls->showFps(readout);
}

void DrawableVideoPlayer::onRepeatChange() {
    controller()->setRepeat(_controls->btnRepeat()->toggled());
    _exchange->sendPlaybackStatus();
}

void DrawableVideoPlayer::onVolumeChange() {
    video()->setVolume(_controls->btnVolume()->volume());
}

// Keys count while the player is shown and has its stream, unless they are typed into a text.
void DrawableVideoPlayer::onStageKey(KeyboardEvent& event) {
    if (Stage::instance().focus().is<PlainTextField>() || !video()->hasMetadata())
        return;
    switch (event.keyCode) {
    case Keyboard::SPACE:
        return playOrPauseByKey();
    case Keyboard::LEFT:
        return event.ctrlKey ? seek([this] { prevDrawingFrame(); }) : seek([this] { controller()->prevFrame(); });
    case Keyboard::RIGHT:
        return event.ctrlKey ? seek([this] { nextDrawingFrame(); }) : seek([this] { controller()->nextFrame(); });
    case Keyboard::UP:
        return seek([this] { nextDrawingFrame(); });
    case Keyboard::DOWN:
        return seek([this] { prevDrawingFrame(); });
    default:
        return;
    }
}

void DrawableVideoPlayer::playOrPauseByKey() {
    if (controller()->nowPlaying()) {
        controller()->pause();
        _pendingStatus.cancel();
        _pendingStatus = delay(SPACE_RESEND_MS, {this, [this] { _exchange->sendPlaybackStatus(); }});
    } else {
        controller()->resume();
    }
    _exchange->sendPlaybackStatus();
}

// A player on a tab in the background leaves the key to the screen that is shown.
void DrawableVideoPlayer::onBackKey(KeyboardEvent& event) {
    if (event.keyCode != Keyboard::BACK || !_active)
        return;
    event.preventDefault();
    goUp();
}

void DrawableVideoPlayer::leaveForProject() {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (const Ref<Project> project = parentTask()->project.lock(); navigator && project)
        navigator->setSelectedProject(project);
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
    if (!_active)
        return;
    video()->cancelAutoStart();
    const bool repeat = status["repeat"].truthy();
    controller()->setRepeat(repeat);
    _controls->btnRepeat()->setToggled(repeat);
    const bool playing = status["status"].truthy();
    if (playing && !controller()->nowPlaying())
        controller()->resume();
    else if (!playing && controller()->nowPlaying())
        controller()->pause();
    // A seek still under way goes where the poll has not looked yet, and the leader may have asked for another.
    controller()->followShownFrame();
    const unsigned frame = status["frame"].toUint();
    if (controller()->currentFrame() != frame)
        controller()->seekToFrame(frame);
}

// A comment's seek point is sought as a button's is, so that a leader's members follow him there.
void DrawableVideoPlayer::toFrame(int frame) {
    seek([this, frame] { controller()->toFrame(static_cast<unsigned>(std::max(0, frame))); });
}

bool DrawableVideoPlayer::offersSaving() const {
    return !Platform::isMobile();
}

void DrawableVideoPlayer::downloadFile() {
    MediaDownload::start(parentTask(), data(), true);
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
    _board->setNotesBare(true);
    controller()->pause();
    _vcStatus = controller()->getStatus();
    controller()->setPeriod(0, total - 1);
    if (static_cast<int>(controller()->currentFrame()) == frames.front())
        _board->openAllTools(false);
    if (!_shotFrames)
        _shotFrames = std::make_unique<ControllerFrames>(controller());
    ScreenshotMaker& shots = makeShotMaker();
    showWholePicture();
    sizeBoard();
    shots.createAndSaveForVideo(videoCont(), *_shotFrames, frames, std::nullopt, parentTask()->name());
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
        _board->setNotesBare(false);
    }
    _vcStatus.reset();
    draw();
}

void DrawableVideoPlayer::askFullScreen() {
    endPictureDrag();
    DrawableViewer::askFullScreen();
}

// Only the shown viewer answers, so that the other versions on the page stay where they are. In full screen the
// tools lie over the picture, let it show through and fold away.
void DrawableVideoPlayer::onFullScreenRequest(const Value& request) {
    if (!takesViewRequest(request))
        return;
    switchScreen(request);
    const bool fullScreen = view() == FULL_SCREEN;
    _bottomPanel->setBackgroundAlpha(fullScreen ? FULL_SCREEN_PANEL_ALPHA : 0);
    _controls->btnVolume()->close();
    _upPanel->fill(fullScreen);
    draw();
    reportPosition();
}

// A stream found missing or unplayable is not tried again.
void DrawableVideoPlayer::activate() {
    if (_active)
        return;
    _active = true;
    Messenger::addEventListener(EventType::GO_TO_FULLSCREEN, this, &DrawableVideoPlayer::onFullScreenRequest);
    Stage::instance().on(KeyboardEvent::KEY_DOWN, this, &DrawableVideoPlayer::onStageKey);
    if (!streamError())
        _sendTick->start();
    if (!started() && !streamError())
        firstStart();
    else if (_playOnActivate && !streamError())
        controller()->resume();
    draw();
}

void DrawableVideoPlayer::deactivate() {
    if (!_active)
        return;
    _active = false;
    Messenger::removeEventListener(EventType::GO_TO_FULLSCREEN, this);
    Stage::instance().off(KeyboardEvent::KEY_DOWN, this, &DrawableVideoPlayer::onStageKey);
    _playOnActivate = controller()->nowPlaying();
    controller()->pause();
    stopSending();
    // The file then carries what was drawn in this viewing, for those who read it without a viewer; a newer version
    // that the file has meanwhile been given stays.
    if (const Ref<File>& current = parentTask()->media; !current || current->id == data()->id)
        parentTask()->media = data();
}

// Nothing can be drawn on a video that is not there.
void DrawableVideoPlayer::videoNotFoundHandler() {
    MediaVideoPlayer::videoNotFoundHandler();
    if (_board)
        _board->setVisible(false);
    _sendTick->stop();
}

void DrawableVideoPlayer::draw() {
    MediaVideoPlayer::draw();
    if (!_bottomPanel)
        return;
    sizeBoard();
    showZoom();
    fillBottomPanel();
    placePanels();
}

void DrawableVideoPlayer::remove() {
    _pendingStatus.cancel();
    _clickedFrame.reset();
    Stage::instance().off(KeyboardEvent::KEY_DOWN, this, &DrawableVideoPlayer::onBackKey);
    Stage::instance().off(Stage::DEACTIVATE, this);
    _controls->zoomSelector()->close();
    _controls->btnVolume()->remove();
    DrawableViewer::remove();
}

void DrawableVideoPlayer::dropOwnListeners() {
    controller()->off(this);
    _bar->remove();
}

} // namespace qb
