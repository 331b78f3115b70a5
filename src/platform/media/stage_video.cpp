/*
 * Wraps a Video of fixed size and hands it to the stage as an underlay while shown. The view port
 * becomes the picture's position and scale, and new pictures, streams and view ports reach the
 * screen through repaint(), which damages the view port only while shown.
 */
#include "platform/media/stage_video.h"

#include "platform/display/stage.h"
#include "platform/media/video.h"
#include "platform/system/platform.h"

namespace qb {

namespace {

/// The picture's own size; the view port stretches it.
constexpr double BASE_SIZE = 100;

} // namespace

Ref<StageVideo> StageVideo::create(DisplayObject& owner) {
    return Platform::isMobile() ? make<StageVideo>(owner) : nullptr;
}

StageVideo::StageVideo(DisplayObject& owner) : _picture(make<Video>(BASE_SIZE, BASE_SIZE)), _owner(&owner) {
    _picture->on(Video::PICTURE, this, &StageVideo::repaint);
}

StageVideo::~StageVideo() {
    _picture->off(this);
    _picture->attachNetStream(nullptr);
    setShown(false);
}

void StageVideo::attachNetStream(const Ref<MediaStream>& stream) {
    _picture->attachNetStream(stream);
    repaint();
}

void StageVideo::setViewPort(const Rect& viewPort) {
    if (viewPort == _viewPort)
        return;
    // Damages the old area before _viewPort changes; the second call covers the new one. Without
    // the first, the picture would linger where it was.
    repaint();
    _viewPort = viewPort;
    _picture->setPosition(viewPort.x, viewPort.y);
    // A view port 640 wide gives a scale of 6.4.
    _picture->setScaleX(viewPort.width / BASE_SIZE);
    _picture->setScaleY(viewPort.height / BASE_SIZE);
    repaint();
}

void StageVideo::setShown(bool shown) {
    // Repeated calls stop here, so the destructor removes the underlay only if it was shown.
    if (std::exchange(_shown, shown) == shown)
        return;
    const Ref<DisplayObject> owner = _owner.lock();
    if (shown && owner)
        Stage::instance().addUnderlay(_picture, *owner);
    else
        Stage::instance().removeUnderlay(_picture);
}

int StageVideo::videoWidth() const {
    return _picture->videoWidth();
}

int StageVideo::videoHeight() const {
    return _picture->videoHeight();
}

void StageVideo::repaint() const {
    if (_shown)
        Stage::instance().damage(_viewPort);
}

} // namespace qb
