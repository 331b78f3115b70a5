#include "platform/display/extent.h"

#include <algorithm>

namespace qb {

void Extent::unite(const Extent& other) {
    if (other.isEmpty())
        return;
    if (isEmpty()) {
        *this = other;
        return;
    }
    rect = Rect::between({std::min(rect.x, other.rect.x), std::min(rect.y, other.rect.y)},
                         {std::max(rect.right(), other.rect.right()), std::max(rect.bottom(), other.rect.bottom())});
    margin = std::max(margin, other.margin);
}

Extent Extent::clippedTo(const Rect& clip) const {
    if (isEmpty() || clip.isEmpty())
        return {};
    // A rectangle outside the clip may still reach into it with its margin, so it is pressed against the edge.
    const auto inside = [&](Point point) {
        return Point{std::clamp(point.x, clip.x, clip.right()), std::clamp(point.y, clip.y, clip.bottom())};
    };
    return {Rect::between(inside(rect.topLeft()), inside(rect.bottomRight())), margin};
}

Rect Extent::onDevice(const Matrix& toDevice, double pixelRatio) const {
    if (isEmpty())
        return {};
    const double room = (margin + 1) * pixelRatio + 1;
    return toDevice.mapBounds(rect).inflated(room, room);
}

} // namespace qb
