#pragma once

#include "ui/kit/scroll_bar.h"

namespace qb {

/// Scrolls its target up and down, also by the wheel. It announces `Event::CHANGE` when it has moved the target.
class VerticalScrollBar : public ScrollBar {
public:
    VerticalScrollBar(Ref<DisplayObject> target, const Rect& scrollRect, const Skin& skin = {})
        : ScrollBar(Direction::VERTICAL, std::move(target), scrollRect, skin) {}

    /// For owners to pass on wheel turns over other objects.
    void onMouseWhell(const MouseEvent& event);
    /// For owners to pass on a press that starts a touch drag.
    void onMobileMouseDown(const MouseEvent& event);

    /// Drags that would move the content by less are not applied.
    double minStep = 1;
    /// Pixels for one notch of the wheel.
    double mouseWheelStep = 20;

protected:
    void build() override;
    void onPimpMoved() override;
    void onArrowStep(int towardsStart) override;
    void onTargetResize() override { moveTarget(0); }

private:
    void onTouchMove(const MouseEvent& event);
    void moveTarget(double offset);

    double _lastTouchY = 0;
};

} // namespace qb
