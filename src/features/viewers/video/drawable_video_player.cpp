#include "features/viewers/video/drawable_video_player.h"

#include "base/messenger.h"
#include "base/timer.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/transfers/screenshot_maker.h"
#include "features/viewers/controls/annotation_tools.h"
#include "features/viewers/controls/video_navigation_panel.h"
#include "features/viewers/controls/video_player_down_panel.h"
#include "features/viewers/controls/viewer_up_panel.h"
#include "features/viewers/controls/vp_bar_drawing.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/save/annotated_frames.h"
#include "features/viewers/save/controller_frames.h"
#include "features/viewers/save/media_download.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/text_field.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qb {
namespace {

constexpr double FPS_FONT_SIZE = 12;
constexpr Color FPS_COLOR = 0x686F76;
constexpr double AUDIO_BOARD_WIDTH = 1280;
constexpr double AUDIO_BOARD_HEIGHT = 720;

} // namespace

DrawableVideoPlayer::DrawableVideoPlayer(Ref<File> media, Ref<Task> task)
    : DrawableViewer(std::move(media), std::move(task)) {}

DrawableVideoPlayer::~DrawableVideoPlayer() = default;

void DrawableVideoPlayer::createPanel() {
    setName("drawableVideoPlayer");
    buildAnnotations(DrawingBoard::HIGHLIGHTER, AnnotationExchange::Kind::VIDEO);
    buildBottomPanel();
    buildTransport();
    controller()->on(VideoController::METADATA_APPLIED, this, &DrawableVideoPlayer::onMetadata);
    controller()->on(VideoController::FRAME_CHANGE, this, &DrawableVideoPlayer::onFrameChange);
    controller()->on(VideoController::PLAY_STATUS_CHANGE, this, &DrawableVideoPlayer::onPlayStatus);
    Messenger::addEventListener(PLAYING_FPS_CHANGED, this, &DrawableVideoPlayer::onFps);
    // On becoming the leader, and while leading whenever a member joins, the members are given this player's place.
    Messenger::addEventListener(ServiceStatusEvent::OUTGOING_CONFRENCE_LEADER_CHANGED, this, [this] {
        controller()->pause();
        _exchange->sendPlaybackStatus();
    });
    followLeaderView(true);
    // While another member leads, the transport, the zoom and the scrub bar are his alone.
    followContentLock();
    blockInterface(true);
}

void DrawableVideoPlayer::buildTransport() {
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

void DrawableVideoPlayer::onMetadata() {
    blockInterface(false);
    // The board counts in the media's own pixels, whatever size the picture is shown at.
    if (!_board) {
        makeBoard(isAudio() ? AUDIO_BOARD_WIDTH : std::max(1u, data()->width),
                  isAudio() ? AUDIO_BOARD_HEIGHT : std::max(1u, data()->height));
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

void DrawableVideoPlayer::zoomed() {
    sizeBoard();
    reportLeaderAction("scale", video()->scaleX());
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
        showNotesAndArrows(currentFrame());
    applyTools();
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
    }
    _vcStatus.reset();
    draw();
}

void DrawableVideoPlayer::askFullScreen() {
    endPictureDrag();
    DrawableViewer::askFullScreen();
}

// Only the shown viewer answers, so that the other versions on the page stay where they are.
void DrawableVideoPlayer::onFullScreenRequest(const Value& request) {
    switchScreen(request);
    _upPanel->fill(view() == FULL_SCREEN);
    fillBottomPanel();
    draw();
    reportPosition();
}

// A stream found missing or unplayable is not tried again.
void DrawableVideoPlayer::activate() {
    if (_active)
        return;
    _active = true;
    Messenger::addEventListener(EventType::GO_TO_FULLSCREEN, this, &DrawableVideoPlayer::onFullScreenRequest);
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
    _playOnActivate = controller()->nowPlaying();
    controller()->pause();
    stopSending();
    // The file then carries what was drawn in this viewing, for those who read it without a viewer.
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
    fillBottomPanel();
    placePanels();
}

void DrawableVideoPlayer::remove() {
    _pendingStatus.cancel();
    _clickedFrame.reset();
    DrawableViewer::remove();
}

void DrawableVideoPlayer::dropOwnListeners() {
    controller()->off(this);
    _bar->remove();
}

} // namespace qb
