/*
 * Adds scrolling by finger on mobile and by wheel elsewhere, both through `shiftTarget`, which
 * keeps the target in range and redraws the bar.
 */
#include "ui/kit/calendar_vertical_scroll_bar.h"

#include "platform/system/platform.h"

namespace qb {

constexpr double PIXELS_PER_WHEEL_UNIT = 10;

void CalendarVerticalScrollBar::build() {
    ScrollBar::build();
    if (Platform::isMobile())
        target()->on(MouseEvent::MOUSE_DOWN, this, &CalendarVerticalScrollBar::onTouch);
    else
        target()->on(MouseEvent::MOUSE_WHEEL, this, &CalendarVerticalScrollBar::onWheel);
}

void CalendarVerticalScrollBar::onWheel(const MouseEvent& event) {
    if (!enabled())
        return;
    shiftTarget(event.delta * PIXELS_PER_WHEEL_UNIT);
    announce();
}

void CalendarVerticalScrollBar::onTouch(const MouseEvent& event) {
    if (!enabled() || event.stageY == 0)
        return;
    // Keeps the last pointer height between calls, so each move counts only the difference: from
    // 100 to 94 shifts the target by -6.
    const auto follow = [this, lastY = event.stageY](const MouseEvent& move) mutable {
        shiftTarget(move.stageY - std::exchange(lastY, move.stageY));
    };
    followPointer({this, follow}, {this, &CalendarVerticalScrollBar::announce});
}

} // namespace qb
