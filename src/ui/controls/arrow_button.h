#pragma once

#include "platform/display/sprite.h"

namespace qb {

/// The double arrow that collapses and expands a column. A `scaleX` of -1 points it the other way.
class ArrowButton : public Sprite {
public:
    static constexpr double SIDE = 30;

    ArrowButton();

    /// Also for an owner whose whole strip lights the arrow.
    void overHandler();
    void outHandler();

private:
    Ref<DisplayObject> _arrow;
};

} // namespace qb
