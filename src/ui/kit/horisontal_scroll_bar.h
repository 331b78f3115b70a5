#pragma once

#include "ui/kit/scroll_bar.h"

namespace qb {

/// Scrolls its target sideways. It announces `Event::CHANGE` when it has moved the target, and leaves a mask that the
/// target already has in place.
class HorisontalScrollBar : public ScrollBar {
public:
    HorisontalScrollBar(Ref<DisplayObject> target, const Rect& scrollRect, const Skin& skin = {.background = 0xFFFFFF})
        : ScrollBar(Direction::HORIZONTAL, std::move(target), scrollRect, skin) {}

    /// Moves the target within its range, redraws and announces; with 0, after the owner has placed it.
    void moveTarget(double offset);

    double pimpX() const { return pimpPosition(); }
    /// The target follows, unannounced.
    void setPimpX(double x);

    const Ref<ScrollBarArrowBtn>& leftArrow() const { return _firstArrow; }
    const Ref<ScrollBarArrowBtn>& rightArrow() const { return _secondArrow; }

protected:
    void onPimpMoved() override;
    void onArrowStep(int towardsStart) override { moveTarget(towardsStart * ARROW_STEP); }
};

} // namespace qb
