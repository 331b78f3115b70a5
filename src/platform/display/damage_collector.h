#pragma once

#include "base/geometry.h"

#include <vector>

namespace qb {

class DisplayObject;

/// Works out, once a frame, which pixels have gone stale. It follows only the branches in which something changed, and
/// tells the cached pictures on the way.
class DamageCollector {
public:
    /// At most a handful of rectangles of whole device pixels, all inside `window`.
    static std::vector<Rect> collect(DisplayObject& root, double pixelRatio, const Rect& window);

private:
    explicit DamageCollector(double pixelRatio) : _pixelRatio(pixelRatio) {}

    void visit(DisplayObject& node, const Matrix& parentToDevice);
    /// Takes the damage from `first` on, which arose inside the node, through its clip, filters and mask.
    void passThroughEffects(DisplayObject& node, const Matrix& parentToDevice, std::size_t first);
    void add(const Rect& area);

    double _pixelRatio;
    std::vector<Rect> _areas;
};

} // namespace qb
