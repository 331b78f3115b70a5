/*
 * Turns the list of fingers that are down into calls on `StageInput`. One finger presses, moves
 * and releases the pointer; a second ends that press without a click and starts a pan, which may
 * become a pinch too. Once a gesture has ended, a remaining finger is ignored until all are up or
 * another joins it.
 */
#include "platform/input/touch_tracker.h"

#include "base/clock.h"
#include "platform/input/stage_input.h"

#include <cmath>

namespace qb {

constexpr double SWIPE_MS = 400;
constexpr double SWIPE_DISTANCE = 80;
constexpr double PINCH_DISTANCE = 12;

void TouchTracker::update(const std::vector<Point>& fingers) {
    if (fingers.size() >= 2)
        return _mode == Mode::GESTURING ? continueGesture(fingers[0], fingers[1])
                                        : beginGesture(fingers[0], fingers[1]);
    if (_mode == Mode::GESTURING)
        endGesture();

    if (fingers.empty()) {
        if (std::exchange(_mode, Mode::IDLE) == Mode::POINTING)
            release();
    } else if (_mode == Mode::IDLE) {
        press(fingers[0]);
    } else if (_mode == Mode::POINTING && fingers[0] != _input.pointer()) {
        _input.mouseMove(fingers[0]);
    }
}

void TouchTracker::cancel() {
    if (_mode == Mode::GESTURING)
        endGesture();
    if (std::exchange(_mode, Mode::IDLE) != Mode::POINTING)
        return;
    _input.cancelClick();
    _input.mouseUp(_input.pointer());
}

void TouchTracker::press(Point point) {
    _mode = Mode::POINTING;
    _pressPoint = point;
    _pressedAt = Clock::elapsed();
    _input.mouseDown(point);
}

void TouchTracker::release() {
    const Point way = _input.pointer() - _pressPoint;
    if (way.length() >= SWIPE_DISTANCE && Clock::elapsed() - _pressedAt <= SWIPE_MS) {
        // A way of (90, -30) counts as across and gives (1, 0); a tie counts as vertical.
        const bool across = std::abs(way.x) > std::abs(way.y);
        _input.cancelClick();
        _input.swipe(_pressPoint, across ? Point{std::copysign(1, way.x), 0} : Point{0, std::copysign(1, way.y)});
    }
    _input.mouseUp(_input.pointer());
}

void TouchTracker::beginGesture(Point first, Point second) {
    // Ends a press under way without a click and leaves the mode at `IDLE`, so the new mode has to
    // be set after it.
    cancel();
    _mode = Mode::GESTURING;
    _center = (first + second) * 0.5;
    // At least 1, because `continueGesture` divides by it.
    _spread = std::max(1.0, (first - second).length());
    _pinching = false;
    _input.pan(_center, {}, GesturePhase::BEGIN);
}

void TouchTracker::continueGesture(Point first, Point second) {
    const Point center = (first + second) * 0.5;
    if (const Point offset = center - std::exchange(_center, center); offset != Point())
        _input.pan(center, offset);

    const double spread = std::max(1.0, (first - second).length());
    // Until the threshold is reached `_spread` keeps its starting value, so the first factor holds
    // the whole change: 100 to 112 gives 1.12, and 140 after that 1.25.
    if (!_pinching && std::abs(spread - _spread) >= PINCH_DISTANCE) {
        _pinching = true;
        _input.zoom(center, 1, GesturePhase::BEGIN);
    }
    if (_pinching && spread != _spread)
        _input.zoom(center, spread / std::exchange(_spread, spread));
}

void TouchTracker::endGesture() {
    _mode = Mode::LIFTING;
    if (_pinching)
        _input.zoom(_center, 1, GesturePhase::END);
    _input.pan(_center, {}, GesturePhase::END);
}

} // namespace qb
