/*
 * Passes pictures from the threads that make them to the one that paints. `offer` scales and
 * stores a picture and announces it once; the painting side states its size with `want` and
 * fetches with `take`. `_scaling` admits one scaling at a time, while `_mutex` guards the fields
 * only briefly, so painting never waits for a scaling.
 */
#include "platform/media/picture/feed_view.h"

namespace qb {

namespace {

// After this many pictures without a painting the node is taken to be hidden, and scaling for it stops.
constexpr int MOST_UNPAINTED = 30;

} // namespace

QImage scaledImage(Scaler& scaler, const AVFrame& picture, QSize size) {
    AVFrame* scaled = scaler.scale(picture, AV_PIX_FMT_RGB32, size.width(), size.height()).release();
    if (!scaled)
        return {};
    // The image uses the frame's pixels without a copy, and frees the frame with its last
    // reference.
    const QImageCleanupFunction release = [](void* frame) { FreedBy<av_frame_free>()(static_cast<AVFrame*>(frame)); };
    return {scaled->data[0], scaled->width, scaled->height, scaled->linesize[0], QImage::Format_RGB32, release, scaled};
}

bool FeedView::offer(SharedPicture picture) {
    std::lock_guard scaling(_scaling);
    return prepare(std::move(picture));
}

bool FeedView::rescale() {
    // Held throughout, so that no newer picture is stored in between and then overwritten by this
    // older one.
    std::lock_guard scaling(_scaling);
    std::unique_lock lock(_mutex);
    const SharedPicture source = _content.image.size() != _size ? _content.source : nullptr;
    lock.unlock();
    if (source)
        prepare(source);
    return source != nullptr;
}

bool FeedView::prepare(SharedPicture picture) {
    std::unique_lock lock(_mutex);
    // The 30th picture in a row without a `want` gets an empty size and is stored unscaled. The
    // next `want` sets the count back to 0, and `rescale` can then make the image.
    _unpainted = std::min(_unpainted + 1, MOST_UNPAINTED);
    const QSize size = _unpainted < MOST_UNPAINTED ? _size : QSize();
    lock.unlock();

    const QImage image = picture && !size.isEmpty() ? scaledImage(_scaler, *picture, size) : QImage();

    lock.lock();
    _content = {std::move(picture), image};
    if (std::exchange(_announced, true))
        return false;
    // `_onChange` may call `take`, which needs this lock. `_scaling` is still held, so it must not
    // call `offer` or `rescale`.
    lock.unlock();
    _onChange();
    return true;
}

FeedView::Content FeedView::take() {
    std::lock_guard lock(_mutex);
    _announced = false;
    return _content;
}

bool FeedView::want(QSize size) {
    std::lock_guard lock(_mutex);
    _unpainted = 0;
    return std::exchange(_size, size) != size;
}

} // namespace qb
