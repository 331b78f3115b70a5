/*
 * Shows pictures that a stream or camera offers to a FeedView. The view posts to the video's
 * inbox, takePicture() then moves the content into the current Attachment, and paint() draws it
 * from there. Each attach makes a new Attachment, so the last source's picture goes with the old
 * one.
 */
#include "platform/media/video.h"

#include "platform/display/renderer.h"
#include "platform/display/stage.h"
#include "platform/media/camera.h"
#include "platform/media/capture/captured.h"
#include "platform/media/inbox.h"
#include "platform/media/media_stream.h"
#include "platform/media/picture/painting.h"
#include "platform/media/picture/picture_feed.h"
#include "platform/system/worker.h"

namespace qb {

namespace {

constexpr double MAX_PIXELS = 3840 * 2160;

} // namespace

struct Video::Attachment {
    explicit Attachment(Video& video)
        : inbox(video), view(std::make_shared<FeedView>(
                            [&video, post = inbox.address()] { post([&video] { video.takePicture(); }); })) {}

    // Declared before the view, whose constructor argument already needs the inbox's address.
    Inbox inbox;
    std::shared_ptr<FeedView> view;
    FeedView::Content shown;
};

Video::Video(double width, double height) : _size{width, height} {}

Video::~Video() {
    detach();
}

void Video::attachNetStream(const Ref<MediaStream>& stream) {
    // Must come before _stream is assigned: detach() finds the old stream through that field to
    // remove the view from it.
    attach();
    _stream = stream;
    if (stream)
        stream->feed().add(_attachment->view);
}

void Video::attachCamera(const Ref<Camera>& camera) {
    // The same camera again keeps its picture and registration; an empty reference goes on and
    // detaches.
    if (camera && camera == _camera)
        return;
    attach();
    _camera = camera;
    if (camera)
        camera->capture().add(
            this, [view = _attachment->view](const CameraPicture& picture) { view->offer(picture.pixels); });
}

void Video::attach() {
    detach();
    _attachment = std::make_unique<Attachment>(*this);
    invalidate();
}

// Leaves _attachment in place, since the view is needed for the removal. Both sources are emptied,
// so a second call does nothing.
void Video::detach() {
    if (const Ref<MediaStream> stream = std::exchange(_stream, nullptr).lock())
        stream->feed().remove(_attachment->view);
    if (const Ref<Camera> camera = std::exchange(_camera, nullptr))
        camera->capture().remove(this);
}

void Video::clear() {
    // The view stays with its source, so the next picture shows again.
    if (_attachment)
        _attachment->shown = {};
    invalidate();
}

int Video::videoWidth() const {
    return _attachment && _attachment->shown.source ? _attachment->shown.source->width : 0;
}

int Video::videoHeight() const {
    return _attachment && _attachment->shown.source ? _attachment->shown.source->height : 0;
}

void Video::takePicture() {
    _attachment->shown = _attachment->view->take();
    Stage::instance().addOpaque(*this);
    invalidate();
    dispatchEvent(PICTURE);
}

// A picture, scaled ahead, is stretched over the whole rectangle.
bool Video::paintsOpaque() const {
    return videoWidth() > 0 && !_attachment->shown.image.isNull();
}

void Video::paint(QPainter& painter) const {
    if (videoWidth() == 0)
        return;
    auto& [source, image] = _attachment->shown;
    const QSize size = deviceSize(painter, _size, MAX_PIXELS);
    Scaler scaler;
    // Painting elsewhere than on the stage scales for itself and leaves the size wanted from the
    // view alone.
    if (!Renderer::isPaintingStage())
        return paintFitted(painter, image.size() == size ? image : scaledImage(scaler, *source, size), _size);

    const bool resized = _attachment->view->want(size);
    // `image` refers into the attachment, so a picture scaled here is kept for later paints. After
    // a mere change of size the old image is stretched while a worker rescales.
    if (image.isNull())
        image = scaledImage(scaler, *source, size);
    else if (resized)
        Worker::run([view = _attachment->view] { return view->rescale(); }, {});
    paintFitted(painter, image, _size);
}

} // namespace qb
