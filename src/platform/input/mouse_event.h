#pragma once

#include "base/event.h"
#include "base/ref.h"
#include "platform/input/modifiers.h"

namespace qb {

class DisplayObject;

/// The pointer: a mouse's main button, or one finger.
class MouseEvent : public Event, public Modifiers {
public:
    static constexpr EventName<MouseEvent> MOUSE_DOWN{"mouseDown", Bubbles::YES};
    /// To what lies under the pointer, or to the stage outside the window.
    static constexpr EventName<MouseEvent> MOUSE_UP{"mouseUp", Bubbles::YES};
    /// After `MOUSE_UP`, when press and release had the same target.
    static constexpr EventName<MouseEvent> CLICK{"click", Bubbles::YES};
    static constexpr EventName<MouseEvent> DOUBLE_CLICK{"doubleClick", Bubbles::YES};
    static constexpr EventName<MouseEvent> MOUSE_MOVE{"mouseMove", Bubbles::YES};
    static constexpr EventName<MouseEvent> MOUSE_WHEEL{"mouseWheel", Bubbles::YES};
    /// Each time the target under the pointer changes.
    static constexpr EventName<MouseEvent> MOUSE_OVER{"mouseOver", Bubbles::YES};
    static constexpr EventName<MouseEvent> MOUSE_OUT{"mouseOut", Bubbles::YES};
    /// When the pointer enters or leaves an object taken together with its children.
    static constexpr EventName<MouseEvent> ROLL_OVER{"rollOver"};
    static constexpr EventName<MouseEvent> ROLL_OUT{"rollOut"};

    static constexpr int WHEEL_NOTCH = 3;

    double stageX = 0;
    double stageY = 0;
    /// In the target's coordinates.
    double localX = 0;
    double localY = 0;
    bool buttonDown = false;
    /// One event a notch: `WHEEL_NOTCH` away from the user, its negative towards.
    int delta = 0;
    /// 1 for a single press, 2 for the second of a quick series, and so on.
    int clickCount = 0;
    /// For over and out: where the pointer came from or went to.
    Ref<DisplayObject> relatedObject;
};

} // namespace qb
