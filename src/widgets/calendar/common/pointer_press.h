#pragma once

#include "base/clock.h"
#include "base/geometry.h"
#include "platform/input/mouse_event.h"

namespace qb {

/// When and where the pointer went down.
class PointerPress {
public:
    /// A pointer that has gone no further than this is still where it was.
    static constexpr double SLACK = 5;

    explicit PointerPress(const MouseEvent& down) : _point{down.stageX, down.stageY} {}

    bool isLong() const { return Clock::elapsed() - _time > LONG_PRESS; }
    bool isNear(const MouseEvent& event) const {
        return (Point{event.stageX, event.stageY} - _point).length() <= SLACK;
    }

private:
    static constexpr double LONG_PRESS = 300;

    Point _point;
    double _time = Clock::elapsed();
};

} // namespace qb
