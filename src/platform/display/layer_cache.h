#pragma once

#include "base/geometry.h"

#include <QImage>
#include <QRegion>

#include <functional>

namespace qb {

/// The painted and filtered pixels of one display object. They serve for as long as it only moves, in which case they
/// are placed at whole pixels; parts that change or come into view are painted alone.
class LayerCache {
public:
    /// Paints an area of the device as it looks with the object under that transform.
    using Paint = std::function<QImage(const Matrix& toDevice, const QRect& area)>;

    void clear() { *this = {}; }
    void invalidate(const Matrix& toDevice, const Rect& area);

    /// Draws `wanted`; `worthKeeping` surrounds it. Both are device pixels under `toDevice`.
    void draw(QPainter& painter, const Matrix& toDevice, const QRect& wanted, const QRect& worthKeeping,
              const Paint& paint);

private:
    bool fits(const Matrix& toDevice) const;
    QPoint shiftTo(const Matrix& toDevice) const;
    void cover(const QRect& area);
    void paintMissing(const Paint& paint);

    /// The transform under which the pixels were painted; the areas below belong to it.
    Matrix _toDevice;
    QRect _area;
    QRegion _valid;
    QImage _image;
};

} // namespace qb
