/*
 * Keeps the painted pixels of an object while its transform differs only by a translation. `draw`
 * moves the wanted area back into the coordinates of the stored transform, makes the image cover
 * it, has missing parts painted and copies the result out. `_valid` says which pixels of `_area`
 * can be used.
 */
#include "platform/display/layer_cache.h"

#include "platform/display/device_geometry.h"

#include <QPainter>

namespace qb {

/// With more pieces than this, one pass over all of them is cheaper.
constexpr int MAX_PATCHES = 6;

bool LayerCache::fits(const Matrix& toDevice) const {
    return !_image.isNull() && toDevice.a == _toDevice.a && toDevice.b == _toDevice.b && toDevice.c == _toDevice.c &&
           toDevice.d == _toDevice.d;
}

QPoint LayerCache::shiftTo(const Matrix& toDevice) const {
    return QPointF(nearestEdge(toDevice.tx - _toDevice.tx), nearestEdge(toDevice.ty - _toDevice.ty)).toPoint();
}

void LayerCache::invalidate(const Matrix& toDevice, const Rect& area) {
    if (fits(toDevice))
        _valid -= coveringPixels(area).translated(-shiftTo(toDevice));
    else
        clear();
}

void LayerCache::draw(QPainter& painter, const Matrix& toDevice, const QRect& wanted, const QRect& worthKeeping,
                      const Paint& paint) {
    if (!fits(toDevice)) {
        clear();
        _toDevice = toDevice;
    }
    const QPoint shift = shiftTo(toDevice);
    const QRect source = wanted.translated(-shift);
    // `worthKeeping` must contain `wanted`, since the image is cut to exactly that area.
    if (!_area.contains(source))
        cover(worthKeeping.translated(-shift));
    // Gaps outside the wanted part can wait; once one lies inside it, the whole kept area is
    // completed.
    if (!(QRegion(source) - _valid).isEmpty())
        paintMissing(paint);
    painter.drawImage(wanted.topLeft(), _image, source.translated(-_area.topLeft()));
}

void LayerCache::cover(const QRect& area) {
    // `copy` carries over the overlap with the old area. The other pixels hold nothing useful
    // until `paintMissing` fills them, as they are not in `_valid`.
    _image = _image.isNull() ? QImage(area.size(), QImage::Format_ARGB32_Premultiplied)
                             : _image.copy(area.translated(-_area.topLeft()));
    _area = area;
    _valid &= area;
}

void LayerCache::paintMissing(const Paint& paint) {
    QRegion missing = QRegion(_area) - _valid;
    if (missing.rectCount() > MAX_PATCHES)
        missing = missing.boundingRect();
    QPainter painter(&_image);
    // Replaces old pixels outright; blending would let them show through transparent parts of the
    // patch.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& patch : missing)
        painter.drawImage(patch.topLeft() - _area.topLeft(), paint(_toDevice, patch));
    _valid = _area;
}

} // namespace qb
