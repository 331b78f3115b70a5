#pragma once

#include "ui/kit/vertical_scroll_bar.h"

namespace qb {

/// The vertical bar in the dark theme.
class QbVerticalScrollBar : public VerticalScrollBar {
public:
    QbVerticalScrollBar(Ref<DisplayObject> target, const Rect& scrollRect)
        : VerticalScrollBar(std::move(target), scrollRect,
                            {.skinned = true, .background = SKIN_BACKGROUND, .backgroundAlpha = 0.5}) {}

    void setBIGicons() { useBigArrows(); }
};

} // namespace qb
