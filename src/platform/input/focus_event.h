#pragma once

#include "base/event.h"
#include "base/ref.h"

namespace qb {

class DisplayObject;

/// The keyboard focus moved. The stage already reports the new holder.
class FocusEvent : public Event {
public:
    static constexpr EventName<FocusEvent> FOCUS_IN{"focusIn", Bubbles::YES};
    static constexpr EventName<FocusEvent> FOCUS_OUT{"focusOut", Bubbles::YES};

    /// Where the focus came from or went to.
    Ref<DisplayObject> relatedObject;
};

} // namespace qb
