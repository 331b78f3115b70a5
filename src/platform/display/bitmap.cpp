#include "platform/display/bitmap.h"

#include "platform/display/device_geometry.h"

#include <QPainter>

namespace qb {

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
    const QImage& image =
        imageFor(bounds.width * std::hypot(toDevice.a, toDevice.b), bounds.height * std::hypot(toDevice.c, toDevice.d));
    if (toDevice.b != 0 || toDevice.c != 0 || toDevice.a < 0 || toDevice.d < 0)
        return painter.drawImage(toQt(bounds), image);
    painter.resetTransform();
    painter.drawImage(snappedPixels(toDevice.mapBounds(bounds)), image);
}

/// The painter's smoothing skips pixels below half size, so a much smaller view is drawn from a reduced copy.
const QImage& Bitmap::imageFor(double width, double height) const {
    const QImage& full = _data->image();
    QSize size = full.size();
    while (size.width() > 1 && size.width() >= 2 * width)
        size.rwidth() /= 2;
    while (size.height() > 1 && size.height() >= 2 * height)
        size.rheight() /= 2;
    if (size == full.size())
        return full;
    if (!_reduced || _reduced->size() != size)
        _reduced = std::make_unique<QImage>(full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return *_reduced;
}

} // namespace qb
