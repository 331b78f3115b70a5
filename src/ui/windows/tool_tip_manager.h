#pragma once

#include "base/geometry.h"
#include "base/ref.h"

#include <optional>
#include <string>

namespace qb {

class DisplayObject;
class Sprite;

/// Shows a control's label when the pointer rests on it. The label is kept on the control, and goes with it.
class ToolTipManager {
public:
    ToolTipManager() = delete;

    /// Where a tip shows: below the pointer, or level with its control on its left, for the entries of a column that
    /// opens below the pointer and would lie under the tip.
    enum class Place { BELOW_POINTER, LEFT_OF_CONTROL };

    /// Milliseconds.
    static inline double showDelay = 500;

    static void init(const Ref<Sprite>& container, std::optional<Rect> edges = {});
    static void dispose();
    /// What the tips stay inside.
    static void setEdges(const Rect& edges);

    /// Plain text; a second call replaces it. Does nothing before `init`, or on a touch device.
    static void registerToolTip(const Ref<DisplayObject>& control, const std::string& label,
                                Place place = Place::BELOW_POINTER);
    static void removeToolTip(const Ref<DisplayObject>& control);
};

} // namespace qb
