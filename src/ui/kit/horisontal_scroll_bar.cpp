/*
 * Moves the target by an offset, by a thumb position or by a drag; `moveTarget` and the drag
 * announce the change.
 */
#include "ui/kit/horisontal_scroll_bar.h"

namespace qb {

void HorisontalScrollBar::moveTarget(double offset) {
    shiftTarget(offset);
    dispatchEvent(Event::CHANGE);
}

void HorisontalScrollBar::setPimpX(double x) {
    setPimpPosition(x);
    setTargetPosition(positionAtPimp());
}

void HorisontalScrollBar::onPimpMoved() {
    ScrollBar::onPimpMoved();
    dispatchEvent(Event::CHANGE);
}

} // namespace qb
