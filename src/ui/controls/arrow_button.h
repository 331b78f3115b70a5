#pragma once

#include "platform/display/sprite.h"
#include "ui/controls/pressable.h"

namespace qb {

/// The double arrow that collapses and expands a column. A `scaleX` of -1 points it the other way.
class ArrowButton : public Sprite, public Pressable {
public:
    static constexpr double SIDE = 30;

    ArrowButton();

    /// Also for an owner whose whole strip lights the arrow.
    void overHandler();
    void outHandler();

protected:
    void showHover(bool over) override;
    /// A pixel inside its square: the arrows stand at the edges of the columns, which clip what lies outside them.
    Rect focusRing() const override;

private:
    Ref<DisplayObject> _arrow;
};

} // namespace qb
