/*
 * Turns wheel, arrow, track, bar and finger input into one scroll position, the y that the target
 * is to reach. That position passes through setScrollPosition, which clamps it, places the bar and
 * wakes the frame handler if the target is elsewhere. In each frame onFrame applies a held arrow,
 * the finger or the speed it left behind, then moveTarget shifts the target. The bar, track and up
 * button must be set before update runs, as it measures them.
 */
#include "ui/controls/lists/base_scroller.h"

#include "base/numbers.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"

#include <cmath>

namespace qb {

namespace {

constexpr double MOVE_SECONDS = 0.4;
constexpr double FRICTION = 0.85;

} // namespace

void BaseScroller::setPart(Part part, const Ref<DisplayObject>& picture) {
    const auto old = std::exchange(this->*part, picture);
    // Added at the old picture's index before that one goes, so the part keeps its depth.
    addChildAt(picture, old ? getChildIndex(old) : numChildren());
    removeChild(old);
    picture->setMouseEnabled(true);
    picture->setButtonMode(part != &BaseScroller::_trackBtn);
    picture->on(MouseEvent::MOUSE_DOWN, this, [this, part] { onPartPress(part); });
    // Measured before update stretches the bar, since update returns to this height when there is
    // no page size or no span.
    if (part == &BaseScroller::_barBtn)
        _naturalBarHeight = picture->height();
}

void BaseScroller::setScrollProperties(double minScrollPosition, double maxScrollPosition, double pageSize) {
    _minScrollPosition = std::min(minScrollPosition, maxScrollPosition);
    _maxScrollPosition = std::max(minScrollPosition, maxScrollPosition);
    _pageSize = pageSize;
    update();
}

void BaseScroller::setScrollTarget(const Ref<DisplayObject>& target) {
    if (_scrollTarget != target) {
        if (_scrollTarget)
            _scrollTarget->off(MouseEvent::MOUSE_WHEEL, this);
        _scrollTarget = target;
        // Without a remembered y, update takes over the new target's own.
        _targetY.reset();
        if (target)
            target->on(MouseEvent::MOUSE_WHEEL, this, &BaseScroller::onWheel);
    }
    update();
}

void BaseScroller::setTouchTarget(const Ref<DisplayObject>& target) {
    if (_touchTarget)
        _touchTarget->off(MouseEvent::MOUSE_DOWN, this);
    _touch.reset();
    _speed = 0;
    _touchTarget = target;
    if (target)
        target->on(MouseEvent::MOUSE_DOWN, this, &BaseScroller::onTouch);
}

void BaseScroller::setScrollPosition(double position) {
    _scrollPosition = clamped(position, _minScrollPosition, _maxScrollPosition);
    // The bar runs against the content: with a maximum of 0 and a ratio of 0.5, position -100 puts
    // it at 50.
    _barBtn->setY((_maxScrollPosition - _scrollPosition) * _ratio);
    if (_scrollTarget && _scrollTarget->y() != roundHalfUp(_scrollPosition))
        wake();
    dispatchEvent(Event::CHANGE);
}

void BaseScroller::shiftHold(double offset) {
    if (_touch)
        _touch->pressPosition += offset;
}

void BaseScroller::moveToPosition(double position) {
    _move.kill();
    _moveEnd = position;
    _move = Tween::to(this, MOVE_SECONDS)
                .property(&BaseScroller::scrollPosition, &BaseScroller::setScrollPosition, position)
                .ease(Ease::QUAD_IN_OUT);
}

void BaseScroller::setMinBarHeight(double height) {
    _minBarHeight = height;
    update();
}

void BaseScroller::update() {
    const double span = _maxScrollPosition - _minScrollPosition;
    const bool proportional = _pageSize > 0 && span > 0;
    // A page of 100, a span of 300 and a track of 200 give a bar of 100 * 200 / 400 = 50.
    _barBtn->setHeight(proportional
                           ? std::max(_minBarHeight, roundHalfUp(_pageSize * _trackBtn->height() / (span + _pageSize)))
                           : _naturalBarHeight);
    // With the up button at 200, that bar of 50 can travel 150, and the ratio is 150 / 300 = 0.5.
    _maxBarPosition = std::max(0.0, _upBtn->y() - _barBtn->height());
    _ratio = span > 0 ? _maxBarPosition / span : 0;
    if (!_scrollTarget)
        return setScrollPosition(_minScrollPosition);
    const double y = _scrollTarget->y();
    // A y other than the one moveTarget left is the owner's and becomes the position. Otherwise
    // the goal stays, even while the target is still on its way.
    setScrollPosition(std::exchange(_targetY, y) == y ? _scrollPosition : y);
}

double BaseScroller::positionForBar(double y) const {
    return _ratio > 0 ? _maxScrollPosition - y / _ratio : _maxScrollPosition;
}

void BaseScroller::onPartPress(Part part) {
    if (part == &BaseScroller::_upBtn || part == &BaseScroller::_downBtn) {
        _heldArrow = part == &BaseScroller::_upBtn ? 1 : -1;
        return awaitRelease();
    }
    if (!_scrollTarget || _ratio == 0)
        return;
    if (part == &BaseScroller::_trackBtn)
        return moveBarToPosition(mouseY() - _barBtn->height() / 2);
    _move.kill();
    // Keeps the bar from jumping to the pointer. Listening on the stage lets the drag go on
    // outside the bar.
    const double grip = mouseY() - barPosition();
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, [this, grip] { setBarPosition(mouseY() - grip); });
    awaitRelease();
}

void BaseScroller::onTouch(MouseEvent& event) {
    if (!Platform::isMobile() || event.target<DisplayObject>()->isTouchScrollingBlocked())
        return;
    const double y = _touchTarget->mouseY();
    _touch = Touch{y, y, _scrollPosition};
    awaitRelease();
}

void BaseScroller::onWheel(MouseEvent& event) {
    // During a glide a notch counts from its end: on the way to -200, one notch down aims at -215.
    const double base = _move.running() ? _moveEnd : _scrollPosition;
    _move.kill();
    setScrollPosition(base + (event.delta > 0 ? wheelScrollPositionOffset : -wheelScrollPositionOffset));
}

void BaseScroller::awaitRelease() {
    // Both phases, since the release may be stopped on its way up, or hit the bare stage.
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &BaseScroller::onRelease, CAPTURE);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &BaseScroller::onRelease);
    wake();
}

void BaseScroller::onRelease() {
    Stage::instance().off(this);
    _heldArrow = 0;
    // The speed stays, so coast carries on from the finger's last movement.
    _touch.reset();
}

void BaseScroller::wake() {
    on(DisplayEvent::ENTER_FRAME, this, &BaseScroller::onFrame);
}

void BaseScroller::onFrame() {
    if (_heldArrow != 0)
        setScrollPosition(_scrollPosition + _heldArrow * btnScrollPositionOffset);
    else if (_touch && _touchTarget)
        followFinger();
    else
        coast();
    if (!moveTarget() && _heldArrow == 0 && !_touch && _speed == 0)
        off(DisplayEvent::ENTER_FRAME, this, &BaseScroller::onFrame);
}

void BaseScroller::followFinger() {
    const double y = _touchTarget->mouseY();
    _speed = y - std::exchange(_touch->lastY, y);
    // Reckoned from the press, not summed up: a finger that pulled 50 past a bound must come back
    // those 50 before the content moves.
    const double position = _touch->pressPosition + y - _touch->pressY;
    if (_speed != 0)
        dispatchEvent(CHANGE_SCROLL);
    setScrollPosition(position);
}

void BaseScroller::coast() {
    if (std::abs(_speed) <= 1) {
        _speed = 0;
        return;
    }
    // A speed of 20 gives steps of 20, 17, 14.45 and so on, 19 in all, until it is 1 or less.
    setScrollPosition(_scrollPosition + _speed);
    _speed *= FRICTION;
}

bool BaseScroller::moveTarget() {
    if (!_scrollTarget)
        return false;
    const double start = roundHalfUp(_scrollTarget->y());
    const double next = roundHalfUp(start + (_scrollPosition - start) / _delay);
    if (next == start)
        return false;
    // Noted before the move is announced, so that a listener that calls update does not take it
    // for the owner's.
    _targetY = next;
    _scrollTarget->setY(next);
    if (stage())
        stage()->dispatchEvent(CHANGE_Y);
    return true;
}

} // namespace qb
