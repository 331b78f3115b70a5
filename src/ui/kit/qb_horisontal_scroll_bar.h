#pragma once

#include "ui/kit/horisontal_scroll_bar.h"

namespace qb {

/// The horizontal bar in the dark theme.
class QbHorisontalScrollBar : public HorisontalScrollBar {
public:
    QbHorisontalScrollBar(Ref<DisplayObject> target, const Rect& scrollRect)
        : HorisontalScrollBar(std::move(target), scrollRect,
                              {.skinned = true, .background = SKIN_BACKGROUND, .backgroundAlpha = 0.8}) {}

    void setBIGicons() { useBigArrows(); }
};

} // namespace qb
