#pragma once

#include "ui/kit/scroll_bar.h"

namespace qb {

/// The calendar's vertical bar: it follows the wheel or a finger on its target, and applies every move at once.
class CalendarVerticalScrollBar : public ScrollBar {
public:
    /// After a turn of the wheel, and at the end of a drag.
    static constexpr EventName<> SCROLL_BAR_EVENT{"scroll_bar_event"};

    CalendarVerticalScrollBar(Ref<DisplayObject> target, const Rect& scrollRect, const Skin& skin = {})
        : ScrollBar(Direction::VERTICAL, std::move(target), scrollRect, skin) {}

protected:
    void build() override;
    void onPimpReleased() override { announce(); }

private:
    void onWheel(const MouseEvent& event);
    void onTouch(const MouseEvent& event);
    void announce() { dispatchEvent(SCROLL_BAR_EVENT); }
};

} // namespace qb
