#pragma once

#include "base/event.h"

namespace qb {

enum class GesturePhase { BEGIN, UPDATE, END, ALL };

/// A gesture on a touch screen or touch pad, sent to what lies under it.
class GestureEvent : public Event {
public:
    /// One event in the phase `ALL`, with an offset of 1 (right, down) or -1.
    static constexpr EventName<GestureEvent> GESTURE_SWIPE{"gestureSwipe", Bubbles::YES};
    /// Two fingers moving together; the offsets are pixels since the last event.
    static constexpr EventName<GestureEvent> GESTURE_PAN{"gesturePan", Bubbles::YES};
    /// A pinch; the scales are the factor since the last event.
    static constexpr EventName<GestureEvent> GESTURE_ZOOM{"gestureZoom", Bubbles::YES};

    GesturePhase phase = GesturePhase::ALL;
    double stageX = 0;
    double stageY = 0;
    double offsetX = 0;
    double offsetY = 0;
    double scaleX = 1;
    double scaleY = 1;
};

} // namespace qb
