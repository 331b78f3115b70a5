#pragma once

#include "base/geometry.h"

#include <vector>

namespace qb {

class StageInput;

/// Reads the fingers on a touch screen: one is the pointer, and a swipe when it flicks; two pan and pinch.
class TouchTracker {
public:
    explicit TouchTracker(StageInput& input) : _input(input) {}

    /// The fingers that are down now, in the order in which they came.
    void update(const std::vector<Point>& fingers);
    /// The system has taken the touch for itself.
    void cancel();

private:
    enum class Mode { IDLE, POINTING, GESTURING, LIFTING };

    void press(Point point);
    void release();
    void beginGesture(Point first, Point second);
    void continueGesture(Point first, Point second);
    void endGesture();

    StageInput& _input;
    Mode _mode = Mode::IDLE;
    Point _pressPoint;
    double _pressedAt = 0;
    Point _center;
    double _spread = 0;
    /// The first deliberate change of the spread makes a pan a pinch as well.
    bool _pinching = false;
};

} // namespace qb
