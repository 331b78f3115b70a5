#pragma once

#include "ui/kit/calendar_vertical_scroll_bar.h"

namespace qb {

/// The calendar's bar in the dark theme.
class QbCalendarVerticalScrollBar : public CalendarVerticalScrollBar {
public:
    QbCalendarVerticalScrollBar(Ref<DisplayObject> target, const Rect& scrollRect)
        : CalendarVerticalScrollBar(std::move(target), scrollRect,
                                    {.skinned = true, .background = SKIN_BACKGROUND, .arrowShadeAlpha = 0.15}) {}
};

} // namespace qb
