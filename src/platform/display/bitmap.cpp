#include "platform/display/bitmap.h"

#include "platform/display/device_geometry.h"

#include <QPainter>

namespace qb {

namespace {

constexpr qint64 EXACTLY_REDUCED_PIXELS = 1'000'000;

} // namespace

Bitmap::Bitmap(const Ref<BitmapData>& data) {
    setBitmapData(data);
}

Bitmap::~Bitmap() {
    if (_data)
        std::erase(_data->_viewers, this);
}

void Bitmap::setBitmapData(const Ref<BitmapData>& data) {
    if (data == _data)
        return;
    if (_data)
        std::erase(_data->_viewers, this);
    _data = data;
    if (_data)
        _data->_viewers.push_back(this);
    _reduced.reset();
    invalidate();
}

Rect Bitmap::contentBounds() const {
    return _data ? _data->rect() : Rect();
}

void Bitmap::pixelsChanged(const Rect& area) {
    _reduced.reset();
    // Smoothing spreads a pixel into its neighbours.
    invalidate(area.inflated(1, 1));
}

void Bitmap::paint(QPainter& painter) const {
    if (!_data)
        return;
    const Matrix toDevice = fromQt(painter.transform());
    const Rect bounds = _data->rect();
    if (toDevice.b != 0 || toDevice.c != 0 || toDevice.a < 0 || toDevice.d < 0) {
        const double width = bounds.width * std::hypot(toDevice.a, toDevice.b);
        const double height = bounds.height * std::hypot(toDevice.c, toDevice.d);
        return painter.drawImage(toQt(bounds), imageFor(width, height, false));
    }
    // The copy's size follows the scale alone: where the picture stands between pixels, the rectangle that it covers
    // may be a pixel wider or narrower, and a copy made for each would be made anew on every step of a scroll.
    const QImage& image = imageFor(bounds.width * toDevice.a, bounds.height * toDevice.d, true);
    painter.resetTransform();
    painter.drawImage(snappedPixels(toDevice.mapBounds(bounds)), image);
}

// The painter's smoothing skips pixels below half size, so a much smaller view is drawn from a reduced copy. A small
// picture, such as a preview, is reduced to the size that it is shown at, since the painter's last bilinear step
// from a copy in powers of two blurs fine detail; that is cheap enough to do again on every frame of a zoom. A large
// one is reduced in powers of two.
const QImage& Bitmap::imageFor(double width, double height, bool upright) const {
    const QImage& full = _data->image();
    const QSize exact{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
    const bool small = qint64(full.width()) * full.height() <= EXACTLY_REDUCED_PIXELS;
    QSize size = full.size();
    if (upright && small && !exact.isEmpty() && exact.width() <= size.width() && exact.height() <= size.height()) {
        size = exact;
    } else {
        while (size.width() > 1 && size.width() >= 2 * width)
            size.rwidth() /= 2;
        while (size.height() > 1 && size.height() >= 2 * height)
            size.rheight() /= 2;
    }
    if (size == full.size())
        return full;
    if (!_reduced || _reduced->size() != size)
        _reduced = std::make_unique<QImage>(full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return *_reduced;
}

} // namespace qb
