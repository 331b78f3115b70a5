#pragma once

#include "ui/kit/scroll_bar_button.h"

namespace qb {

/// The flat grey thumb of the dark theme, the same in every state.
class QbScrollbarPimp : public ScrollBarButton {
public:
    /// `inset` is how far the face keeps from the sides, and from the top and bottom.
    explicit QbScrollbarPimp(Point inset) : _inset(inset) {}

    void update() override;

private:
    Point _inset;
};

} // namespace qb
