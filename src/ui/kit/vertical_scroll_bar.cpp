/*
 * Moves the target for thumb drags, arrow steps, wheel turns and touch drags, and announces what
 * it did. Thumb and arrows set the thumb first and derive the content's position from it; wheel
 * and touch shift the content through moveTarget().
 */
#include "ui/kit/vertical_scroll_bar.h"

#include "platform/system/platform.h"

namespace qb {

void VerticalScrollBar::build() {
    ScrollBar::build();
    if (!Platform::isMobile())
        target()->on(MouseEvent::MOUSE_WHEEL, this, &VerticalScrollBar::onMouseWhell);
}

void VerticalScrollBar::onPimpMoved() {
    const double position = positionAtPimp();
    // A skinned bar's thumb at either end is exempt, so that the last small remainder still brings
    // the content fully to its end.
    if (std::abs(position - targetPosition()) < minStep && !(skinned() && pimpAtEitherEnd()))
        return;
    setTargetPosition(position);
    dispatchEvent(Event::CHANGE);
}

void VerticalScrollBar::onArrowStep(int towardsStart) {
    setPimpPosition(pimpPosition() - towardsStart * ARROW_STEP);
    onPimpMoved();
}

void VerticalScrollBar::onMouseWhell(const MouseEvent& event) {
    if (enabled())
        moveTarget(event.delta * mouseWheelStep / MouseEvent::WHEEL_NOTCH);
}

void VerticalScrollBar::onMobileMouseDown(const MouseEvent& event) {
    _lastTouchY = event.stageY;
    if (stage())
        followPointer({this, &VerticalScrollBar::onTouchMove});
}

void VerticalScrollBar::onTouchMove(const MouseEvent& event) {
    // The last position advances only with an applied move, so slow drags add up: with a minStep
    // of 1, going from 100 to 100.6 does nothing, then 101.2 moves the content by 1.2.
    if (std::abs(event.stageY - _lastTouchY) > minStep)
        moveTarget(event.stageY - std::exchange(_lastTouchY, event.stageY));
}

void VerticalScrollBar::moveTarget(double offset) {
    shiftTarget(offset);
    dispatchEvent(Event::CHANGE);
}

} // namespace qb
