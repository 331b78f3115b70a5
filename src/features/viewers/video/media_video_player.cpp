#include "features/viewers/video/media_video_player.h"

#include "base/event.h"
#include "base/messenger.h"
#include "base/numbers.h"
#include "base/timer.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "features/viewers/video/net/play_status_event.h"
#include "features/viewers/video/preloader.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/settings/local_so.h"
#include "platform/display/display_event.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/cursors.h"
#include "platform/input/gesture_event.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/lists/base_scroller.h"
#include "ui/core/app_colors.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr double ERROR_FONT_SIZE = 11;
constexpr double AUDIO_WIDTH = 1280;
constexpr double AUDIO_HEIGHT = 720;
constexpr double VIDEO_BASE_WIDTH = 400;
constexpr double VIDEO_BASE_HEIGHT = 300;
constexpr double DEFAULT_WIDTH = 400;
constexpr double DEFAULT_HEIGHT = 300;
constexpr double MASK_INSET = 145;
/// The wheel and the pinch are taken this far below the mask, where the picture does not reach.
constexpr double CATCHER_INSET = 74;
/// The rows of the normal view that a pan leaves to the panels, and that the picture must exceed to be panned.
constexpr double PAN_ROOM_INSET = 125;
constexpr double PANNABLE_INSET = 135;
/// A picture higher than the view less this can be dragged.
constexpr double DRAGGABLE_INSET = 165;
/// After a zoom in the normal view, a picture lower than the mask stands this much above the middle, times two.
constexpr double ZOOM_CENTRE_RAISE = 150;

} // namespace

MediaVideoPlayer::MediaVideoPlayer(Ref<File> media, Ref<Task> task)
    : MediaView(std::move(media), std::move(task)), _videoWidth(data()->width > 0 ? data()->width : DEFAULT_WIDTH),
      _videoHeight(data()->height > 0 ? data()->height : DEFAULT_HEIGHT) {}

MediaVideoPlayer::~MediaVideoPlayer() = default;

bool MediaVideoPlayer::isAudio() const {
    return data()->type == MediaType::AUDIO;
}

void MediaVideoPlayer::build() {
    setName("mediaVideoPlayer");
    // In a conference the leader starts the media for everyone.
    VideoPlayerParams params{.preloader = make<Preloader>(),
                             .autoStartTime = ConferenceManager::hasActiveMembers() ? -1 : AUTO_START_SECONDS};
    if (isAudio()) {
        params.width = AUDIO_WIDTH;
        params.height = AUDIO_HEIGHT;
        params.allowStageVideo = false;
    } else {
        params.type = VideoPlayerParams::PSEUDO_STREAMING;
        params.width = VIDEO_BASE_WIDTH;
        params.height = VIDEO_BASE_HEIGHT;
        params.allowStageVideo = Platform::isMobile();
        // The iOS runtime tells nothing of a download's progress while it plays.
        params.useLoadEmulator = Platform::isIOS();
    }
    addBackground();
    _catcher = add<Sprite>();
    _catcher->setName("catcher");
    _video = make<VideoPlayer>(params);
    _controller = make<VideoController>(_video);
    _video->setVolume(1);
    _video->on(PlayStatusEvent::VIDEO_NOT_FOUND, this, &MediaVideoPlayer::videoNotFoundHandler);
    _video->on(PlayStatusEvent::VIDEO_PLAY_FAILED, this, &MediaVideoPlayer::videoPlayFailedHandler);
    _videoCont = add<Sprite>();
    _videoCont->setName("videoCont");
    if (isAudio())
        _audioPicture = _videoCont->add<IconImage>(IconAssets::AUDIO_BACKGROUND);
    _videoCont->addChild(_video);
    createPanel();
    _mask = add<RectangleShape>();
    _videoCont->setMask(_mask);
    // The device draws the hardware surface beneath the whole stage: the mask cuts the hole it shows through.
    if (_video->stageVideoInUse()) {
        _mask->setBlendMode(BlendMode::ERASE);
        Stage::instance().on(BaseScroller::CHANGE_Y, this, [this] { _video->updatePosition(); });
    }
    _fpsTimer = make<Timer>(FPS_TICK_MS);
    _fpsTimer->on(TimerEvent::TIMER, this, &MediaVideoPlayer::readFps);
    _controller->on(VideoController::PLAY_STATUS_CHANGE, this, &MediaVideoPlayer::followPlaying);
    if (!isAudio()) {
        for (const Ref<Sprite>& zoomed : {_catcher, _videoCont}) {
            zoomed->on(MouseEvent::MOUSE_WHEEL, this, &MediaVideoPlayer::onWheel);
            zoomed->on(GestureEvent::GESTURE_ZOOM, this, &MediaVideoPlayer::onPinch);
        }
        _videoCont->on(GestureEvent::GESTURE_PAN, this, &MediaVideoPlayer::onPan);
        _videoCont->on(MouseEvent::MOUSE_DOWN, this, &MediaVideoPlayer::onPicturePress);
    }
    setSize(_videoWidth, _videoHeight);
    chooseFitMode();
}

void MediaVideoPlayer::firstStart() {
    _started = true;
    if (const std::optional<LocalSO::Video> preferred = LocalSO::video();
        preferred && !isAudio() && data()->getQualityDetails(preferred->quality))
        data()->selectQuality(preferred->quality);
    _controller->play(data()->url, data());
    _controller->pause();
}

void MediaVideoPlayer::followPlaying() {
    if (_controller->nowPlaying())
        _fpsTimer->start();
    else
        _fpsTimer->stop();
}

void MediaVideoPlayer::readFps() {
    if (!_video->hasMetadata())
        return;
    Messenger::dispatchEvent(PLAYING_FPS_CHANGED, fpsReadout(_video->currentFPS(), data()->fps));
}

RichText MediaVideoPlayer::fpsReadout(double reached, double mediaFps) {
    double rate = std::round(reached * 10) / 10;
    if (rate == 0)
        return {};
    if (mediaFps > 0)
        rate = std::min(rate, mediaFps);
    if (mediaFps > 0 && rate < mediaFps - SLOW_MARGIN)
        return colored(numberText(rate) + "\u2193 ", AppColors::WARNING);
    return colored(numberText(rate), AppColors::SECONDARY_TEXT);
}

void MediaVideoPlayer::videoNotFoundHandler() {
    showError(NOT_FOUND);
}

void MediaVideoPlayer::videoPlayFailedHandler() {
    showError(PLAY_FAILED);
}

// A tablet's surface has nothing to show either, so the mask no longer cuts its hole through the page.
void MediaVideoPlayer::showError(const char* text) {
    _streamError = true;
    _video->setVisible(false);
    _mask->setBlendMode(BlendMode::NORMAL);
    if (!_errorText)
        _errorText = add<TextField>("ArialE", ERROR_FONT_SIZE, AppColors::TEXT);
    _errorText->setName("errorText");
    _errorText->setText(text);
    draw();
}

double MediaVideoPlayer::pictureRoom() const {
    if (_view != NORMAL)
        return _height;
    return _visibleHeight > TOOLS_HEIGHT ? _visibleHeight - TOOLS_HEIGHT : _videoHeight;
}

void MediaVideoPlayer::setVisibleHeight(double height) {
    if (height == _visibleHeight)
        return;
    _visibleHeight = height;
    chooseFitMode();
    drawVideo();
    draw();
}

// A picture fitted to the page follows the room that the page grants, with the fit that "Fit" offers; the media's
// own size and a zoom of the user's or the leader's stay as they were.
void MediaVideoPlayer::chooseFitMode() {
    if (_videoProportions == FIT_TO_ACTUAL || _videoProportions == CUSTOM_SIZE || _view != NORMAL || _videoHeight <= 0)
        return;
    _videoProportions = SMART;
}

void MediaVideoPlayer::setImageSize(const std::string& mode) {
    _videoProportions = mode;
    drawVideo();
    draw();
    dispatchEvent(EventType::CHANGE_VIEWER_VIEW);
}

// The stream player's scale stretches its base size to the fitted size; the sound's picture is fitted the same way.
void MediaVideoPlayer::drawVideo() {
    if (!_video)
        return;
    const double aspect = _videoWidth / _videoHeight;
    const double room = pictureRoom();
    double width = _video->width();
    double height = _video->height();
    const std::string mode = isAudio() ? SMART : _videoProportions;
    if (mode == SMART) {
        const double k = std::min(room / _videoHeight, _width / _videoWidth);
        width = _videoWidth * k;
        height = _videoHeight * k;
    } else if (mode == FIT_TO_HEIGHT) {
        height = room;
        width = height * aspect;
        if (_view == NORMAL && width > _width) {
            width = _width;
            height = width / aspect;
        }
    } else if (mode == FIT_TO_WIDTH) {
        width = _width;
        height = width / aspect;
    } else if (mode == FIT_TO_ACTUAL) {
        width = _videoWidth;
        height = _videoHeight;
    } else {
        keepInFrame();
        centreInFrame();
        return _video->updatePosition();
    }
    placePicture(std::max(1.0, width), std::max(1.0, height));
    // Full screen, and the media's own size in the page, centre a picture higher than the room; the page's other fits
    // show such a picture from its top.
    if (_view != NORMAL || mode == FIT_TO_ACTUAL)
        _videoCont->setY(std::round((pictureRoom() - _video->height()) / 2));
    _video->updatePosition();
}

// The normal view's wheel waits for a pan to end, the full screen's for a drag.
void MediaVideoPlayer::onWheel(MouseEvent& event) {
    event.stopPropagation();
    if (_view == NORMAL ? _panning : _dragging)
        return;
    if (ConferenceLeaderActivityManager::isContentLocked())
        return void(Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW));
    wheelZoom(event.delta > 0);
}

// A notch that would pass the largest picture stops at it; the picture stays in the middle of the view.
bool MediaVideoPlayer::wheelZoom(bool forward) {
    if (isAudio())
        return false;
    const double baseWidth = _video->params().width;
    double scale = _video->scaleX() + (forward ? DEFAULT_SCALE_DELTA : -DEFAULT_SCALE_DELTA);
    if (baseWidth * scale > MAX_VIDEO_SIZE)
        scale = MAX_VIDEO_SIZE / baseWidth;
    else
        scale = std::max(scale, DEFAULT_SCALE_DELTA);
    const double zoom = baseWidth * scale / _videoWidth;
    if (zoom < ZOOM_MIN || zoom > ZOOM_MAX)
        return false;
    const Size frame = frameSize();
    zoomAbout({frame.width / 2, frame.height / 2}, scale);
    return true;
}

// A step that would pass the largest picture or the zoom's bounds is dropped whole.
void MediaVideoPlayer::onPinch(const GestureEvent& event) {
    if (!pinchable())
        return;
    endPictureDrag();
    if (ConferenceLeaderActivityManager::isContentLocked())
        return void(Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW));
    const double width = _video->width() * event.scaleX;
    const double height = width * _videoHeight / _videoWidth;
    const double zoom = width / _videoWidth;
    if (width > MAX_VIDEO_SIZE || height > MAX_VIDEO_SIZE || zoom < ZOOM_MIN || zoom > ZOOM_MAX)
        return;
    zoomAbout({_width / 2, _height / 2}, width / _video->params().width);
}

// The picture's point under `kept`, in the player's coordinates, stays there when the picture is larger than its
// frame; a smaller picture is centred.
void MediaVideoPlayer::zoomAbout(Point kept, double scale) {
    const double width = _video->width();
    const double height = _video->height();
    const Point share{width > 0 ? (kept.x - _videoCont->x()) / width : 0.5,
                      height > 0 ? (kept.y - _videoCont->y()) / height : 0.5};
    _videoProportions = CUSTOM_SIZE;
    _video->setScaleX(scale);
    _video->setScaleY(scale * _video->params().width * _videoHeight / (_videoWidth * _video->params().height));
    if (_audioPicture) {
        _audioPicture->setWidth(_video->width());
        _audioPicture->setHeight(_video->height());
    }
    const Size frame = frameSize();
    if (_video->width() >= frame.width || _video->height() >= frame.height)
        _videoCont->setPosition(kept.x - share.x * _video->width(), kept.y - share.y * _video->height());
    keepInFrame();
    centreInFrame();
    _video->updatePosition();
    zoomed();
}

void MediaVideoPlayer::scalePicture(double scale) {
    if (!(scale > 0) || isAudio())
        return;
    zoomAbout({_width / 2, _height / 2}, scale);
}

void MediaVideoPlayer::movePictureTo(Point place) {
    _videoCont->setPosition(place.x, place.y);
    keepInFrame();
    centreInFrame();
    _video->updatePosition();
}

Size MediaVideoPlayer::frameSize() const {
    if (_view != NORMAL)
        return {_width, _height};
    return {_width, std::max(1.0, _height - MASK_INSET)};
}

// On an axis where the picture is larger than its frame, an edge that came inside it goes back to the frame's edge.
void MediaVideoPlayer::keepInFrame() {
    const Size frame = frameSize();
    const double width = _video->width();
    const double height = _video->height();
    if (width > frame.width)
        _videoCont->setX(std::clamp(_videoCont->x(), frame.width - width, 0.0));
    if (height > frame.height)
        _videoCont->setY(std::clamp(_videoCont->y(), frame.height - height, 0.0));
}

void MediaVideoPlayer::centreInFrame() {
    const Size frame = frameSize();
    const double width = _video->width();
    const double height = _video->height();
    if (width < frame.width)
        _videoCont->setX(std::round((_width - width) / 2));
    if (height < frame.height)
        _videoCont->setY(std::round((_height - height - (_view == NORMAL ? ZOOM_CENTRE_RAISE : 0)) / 2));
}

// A press on a note moves the note; a picture that fits its frame has nowhere to go. The lock of a leader does not
// hold the picture still here: the leader's own view moves it back.
void MediaVideoPlayer::onPicturePress(MouseEvent& event) {
    if (_view == NORMAL)
        event.stopPropagation();
    if (_dragging || !picturePressable() || pressIsOnNote(event.target<DisplayObject>()))
        return;
    if (_video->width() <= _width && _video->height() <= _height - DRAGGABLE_INSET)
        return;
    _dragging = true;
    Cursors::setCursor(Cursors::HAND);
    const Point start{Stage::instance().mouseX(), Stage::instance().mouseY()};
    const Point from{_videoCont->x(), _videoCont->y()};
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, [this, start, from] {
        const Size frame = frameSize();
        if (_video->width() > frame.width)
            _videoCont->setX(from.x + Stage::instance().mouseX() - start.x);
        if (_video->height() > frame.height)
            _videoCont->setY(from.y + Stage::instance().mouseY() - start.y);
        keepInFrame();
    });
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &MediaVideoPlayer::endPictureDrag);
    if (_video->stageVideoInUse())
        on(DisplayEvent::ENTER_FRAME, this, [this] { _video->updatePosition(); });
}

// The hardware surface follows the last move too, which no display frame may have seen yet.
void MediaVideoPlayer::endPictureDrag() {
    if (!std::exchange(_dragging, false))
        return;
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    off(DisplayEvent::ENTER_FRAME, this);
    _video->updatePosition();
    Cursors::setCursor(Cursors::AUTO);
    dragEnded();
}

// Each step moves the picture along an axis on which it is larger than the view, and keeps it inside.
void MediaVideoPlayer::onPan(const GestureEvent& event) {
    _panning = true;
    _panEnd.cancel();
    _panEnd = delay(PAN_TIMEOUT_MS, {this, &MediaVideoPlayer::endPan});
    const double width = _video->width();
    const double height = _video->height();
    if (ConferenceLeaderActivityManager::isContentLocked() || pressIsOnNote(event.target<DisplayObject>()) ||
        (width <= _width && height <= _height - PANNABLE_INSET))
        return;
    _panMoved = true;
    Cursors::setCursor(Cursors::HAND);
    if (width > _width)
        _videoCont->setX(std::clamp(_videoCont->x() + event.offsetX * PAN_FACTOR, -(width - _width), 0.0));
    const double room = _view == NORMAL ? _height - PAN_ROOM_INSET : _height;
    if (height > room)
        _videoCont->setY(std::clamp(_videoCont->y() + event.offsetY * PAN_FACTOR, -(height - room), 0.0));
    _video->updatePosition();
}

// The pan counts as ended a while after its last step; a picture it moved has been dragged.
void MediaVideoPlayer::endPan() {
    _panning = false;
    endPictureDrag();
    if (!std::exchange(_panMoved, false))
        return;
    Cursors::setCursor(Cursors::AUTO);
    dragEnded();
}

void MediaVideoPlayer::placePicture(double width, double height) {
    _video->setScaleX(width / _video->params().width);
    _video->setScaleY(height / _video->params().height);
    if (_audioPicture) {
        _audioPicture->setWidth(width);
        _audioPicture->setHeight(height);
    }
    const double room = pictureRoom();
    _videoCont->setPosition(std::round((_width - width) / 2), std::max(0.0, std::round((room - height) / 2)));
}

void MediaVideoPlayer::showWholePicture() {
    _beforeWhole = {_video->scaleX(), _video->scaleY(), _videoCont->x(), _videoCont->y(),
                    _videoCont->mask() != nullptr};
    _videoCont->setMask(nullptr);
    _mask->setVisible(false);
    const int width = _video->mediaWidth();
    const int height = _video->mediaHeight();
    if (width > 0 && height > 0)
        placePicture(width, height);
}

// The mask goes back only where it was, so a picture taken in full screen leaves the full screen's view.
void MediaVideoPlayer::restorePicture() {
    if (_beforeWhole.masked) {
        _videoCont->setMask(_mask);
        _mask->setVisible(true);
    }
    _video->setScaleX(_beforeWhole.scaleX);
    _video->setScaleY(_beforeWhole.scaleY);
    _videoCont->setPosition(_beforeWhole.x, _beforeWhole.y);
}

void MediaVideoPlayer::draw() {
    if (!fitRoom(MIN_WIDTH))
        return;
    _mask->setWidth(_width);
    _mask->setHeight(_view == NORMAL ? std::max(1.0, _height - MASK_INSET) : _height);
    _catcher->graphics().clear().beginFill(0, 0).drawRect(
        0, 0, _width, _view == NORMAL ? std::max(1.0, _height - CATCHER_INSET) : _height);
    drawVideo();
    if (_errorText)
        _errorText->setPosition(std::round((_width - _errorText->width()) / 2),
                                std::round((pictureRoom() - _errorText->height()) / 2));
}

void MediaVideoPlayer::enteringFullScreen() {
    endPictureDrag();
    _videoProportions = FIT_TO_WIDTH;
    // The full screen's background would cover a hardware surface: its hole stays cut, now over the whole view.
    if (_video->stageVideoInUse() && !_streamError)
        return;
    _videoCont->setMask(nullptr);
    _mask->setVisible(false);
}

void MediaVideoPlayer::leavingFullScreen() {
    endPictureDrag();
    _videoProportions = SMART;
    _videoCont->setMask(_mask);
    _mask->setVisible(true);
}

void MediaVideoPlayer::setNominalSize(double width, double height) {
    if (!(width > 0 && height > 0))
        return;
    _videoWidth = width;
    _videoHeight = height;
}

void MediaVideoPlayer::remove() {
    deactivate();
    endPictureDrag();
    _panEnd.cancel();
    if (_view == FULL_SCREEN)
        switchToNormal();
    _fpsTimer->stop();
    _fpsTimer->off(this);
    _controller->remove();
    _controller->off(this);
    _video->off(this);
    _catcher->off(this);
    _videoCont->off(this);
    Stage::instance().off(BaseScroller::CHANGE_Y, this);
    _video->kill();
}

} // namespace qb
