#pragma once

#include "base/geometry.h"

namespace qb {

class DisplayObject;

/// Finds what lies at one point of the stage. Each matrix leads to the stage's coordinates.
class HitTester {
public:
    explicit HitTester(Point onStage) : _point(onStage) {}

    /// The topmost object inside `node`, or itself, that takes the pointer there; null where it passes through.
    DisplayObject* targetIn(DisplayObject& node, const Matrix& matrix) const;
    /// Whether the node or a visible child draws there, whoever takes the pointer.
    bool touches(const DisplayObject& node, const Matrix& matrix) const;

private:
    bool mayTouch(const DisplayObject& child, const Matrix& parentMatrix) const;
    bool isClippedAway(const DisplayObject& node, const Matrix& matrix) const;
    bool touchesContent(const DisplayObject& node, const Matrix& matrix) const;

    Point _point;
};

} // namespace qb
