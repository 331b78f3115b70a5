/*
 * Draws one arrow from its record and lets the user move it, drag either end or remove it. Presses
 * on the body or a handle put move and release listeners on the stage, so a drag goes on when the
 * pointer leaves the arrow; the moves write straight into the shared record and redraw, and the
 * release tells the listeners. The handles show while the arrow is editable, focused and
 * paintable. Sizes are multiplied by the scale factors, but the record's coordinates are not.
 * After remove the tool has no record and draws nothing.
 */
#include "features/viewers/drawing/arrow_tool.h"

#include "features/viewers/drawing/arrow_tool_event.h"
#include "model/media/arrow_item_vo.h"
#include "platform/display/icon_image.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/app_colors.h"

#include <cmath>
#include <numbers>

namespace qb {
namespace {

constexpr double SHAFT_WIDTH = 4;
constexpr double GRAB_WIDTH = 20;
constexpr double HEAD_LENGTH = 20;
constexpr double HEAD_HALF_ANGLE = 35 * std::numbers::pi / 180;
/// The shaft stops short of the tip, which the head covers.
constexpr double SHAFT_SHORTENING = 5;
constexpr double HANDLE_SIDE = 20;
/// Handles sit beside the ends: the start's left of the tail, the end's right of the head.
constexpr double HANDLE_OFFSET = 23;
constexpr double HANDLE_GAP = 3;
constexpr double HALF_HANDLE = 10;
constexpr Color HANDLE_COLOR = AppColors::GRAY_14;

// `squareX` is the left edge of the square from the handle's origin, which lies on the arrow's
// end: -23 covers -23 to -3, left of the tail, and 3 covers 3 to 23, right of the tip. The
// children take no presses, so the handle itself is the event's target, as onHandlePress and
// onAnyPress expect.
Ref<Sprite> makeHandle(double squareX, const Icon& icon) {
    auto handle = make<Sprite>();
    const auto square = handle->add<Shape>();
    square->graphics().beginFill(HANDLE_COLOR).drawRect(squareX, -HALF_HANDLE, HANDLE_SIDE, HANDLE_SIDE);
    const auto picture = handle->add<IconImage>(icon);
    picture->setPosition(squareX + 1, -HALF_HANDLE + 1);
    picture->setMouseEnabled(false);
    handle->setMouseEnabled(true);
    handle->setMouseChildren(false);
    handle->setButtonMode(true);
    return handle;
}

} // namespace

ArrowTool::ArrowTool(Ref<ArrowItemVO> arrow) : _arrow(std::move(arrow)) {}

void ArrowTool::build() {
    _body = add<Shape>();
    _body->setMouseEnabled(true);
    _body->setButtonMode(true);
    _startHandle = addChild(makeHandle(-HANDLE_OFFSET, IconAssets::DRAG_ICON));
    _endHandle = addChild(makeHandle(HANDLE_GAP, IconAssets::DRAG_ICON));
    _removeButton = addChild(makeHandle(0, IconAssets::CLOSE_NOTE_ICON));
    // Child 0 is the square and child 1 the icon, in the order makeHandle adds them. The square
    // moves from -10..10 to 0..20, so the button hangs below its origin, as removeButtonPlace
    // reckons.
    _removeButton->getChildAt(0)->setY(HALF_HANDLE);
    _removeButton->getChildAt(1)->setY(1);
    _body->on(MouseEvent::MOUSE_DOWN, this, &ArrowTool::onBodyPress);
    for (const auto& handle : {_startHandle, _endHandle})
        handle->on(MouseEvent::MOUSE_DOWN, this, &ArrowTool::onHandlePress);
    _removeButton->on(MouseEvent::MOUSE_DOWN, this, &ArrowTool::onRemovePress);
    update();
}

void ArrowTool::setEditable(bool editable) {
    _editable = editable;
    showHandles();
}

// The early return keeps the stage listener from being added twice. It listens in the capture
// phase because a press on the body or a handle stops its event from travelling on.
void ArrowTool::setFocused(bool focused) {
    if (focused == _focused)
        return;
    _focused = focused;
    showHandles();
    if (focused)
        Stage::instance().on(MouseEvent::MOUSE_DOWN, this, &ArrowTool::onAnyPress, CAPTURE);
    else
        Stage::instance().off(MouseEvent::MOUSE_DOWN, this, &ArrowTool::onAnyPress, CAPTURE);
}

// May run before build, when there are no handles yet, hence the test of each one.
void ArrowTool::showHandles() {
    const bool shown = _editable && _focused && _arrow && _arrow->isPaintable();
    for (const auto& handle : {_startHandle, _endHandle, _removeButton})
        if (handle)
            handle->setVisible(shown);
}

// A zero or non-finite factor is ignored and the last good one stays, since it would make the
// sizes vanish or the coordinates invalid.
void ArrowTool::setScaleX(double scale) {
    if (!std::isfinite(scale) || scale == 0)
        return;
    _k = scale;
    update();
}

void ArrowTool::setScaleY(double scale) {
    if (!std::isfinite(scale) || scale == 0)
        return;
    _ky = scale;
    update();
}

// Starts from the end's column and the start's row, and steps aside where a handle is in the way.
// For an arrow from (100, 100) to (200, 100) with factors of 1, x is 203, far from the start
// handle's 77, and stays. y is 90, the same as the end handle's top, so it becomes 110, and the
// button lies right under that handle.
Point ArrowTool::removeButtonPlace(const ArrowItemVO& arrow, double k, double ky) {
    double x = arrow.x2 + HANDLE_GAP * k;
    if (std::abs(x - (arrow.x1 - HANDLE_OFFSET * k)) <= HANDLE_SIDE * k)
        x = arrow.x1 - HANDLE_GAP * k;
    double y = arrow.y1 - HALF_HANDLE * ky;
    if (std::abs(y - (arrow.y2 - HALF_HANDLE * ky)) <= HANDLE_SIDE * ky)
        y = arrow.y2 + HALF_HANDLE * ky;
    return {x, y};
}

// Before build there is no body and the call does nothing; build ends with an update of its own.
// The old drawing is cleared before the record is tested, so an arrow that cannot be painted
// leaves no trace.
void ArrowTool::update() {
    if (!_body)
        return;
    Graphics& graphics = _body->graphics();
    graphics.clear();
    showHandles();
    if (!_arrow || !_arrow->isPaintable())
        return;
    const ArrowItemVO& arrow = *_arrow;
    const Color color = arrow.color();
    // For an arrow from (0, 0) to (100, 0) with a factor of 1, the shaft ends at x = 95, the
    // head's tip is at 101 and its back corners are near (83.6, -11.5) and (83.6, 11.5).
    const double a = std::atan2(arrow.y2 - arrow.y1, arrow.x2 - arrow.x1);
    const Point end{arrow.x2 - SHAFT_SHORTENING * _k * std::cos(a), arrow.y2 - SHAFT_SHORTENING * _k * std::sin(a)};
    // A line with zero opacity, 20 wide against the 4 of the visible shaft, so that the thin arrow
    // is easy to catch with the pointer.
    graphics.lineStyle(GRAB_WIDTH * _k, color, 0).moveTo(arrow.x1, arrow.y1).lineTo(end.x, end.y);
    graphics.lineStyle(SHAFT_WIDTH * _k, color).moveTo(arrow.x1, arrow.y1).lineTo(end.x, end.y);
    const auto corner = [&](double angle) {
        return Point{arrow.x2 - HEAD_LENGTH * _k * std::cos(angle), arrow.y2 - HEAD_LENGTH * _k * std::sin(angle)};
    };
    graphics.noLine().beginFill(color).drawPolygon(
        {corner(a - HEAD_HALF_ANGLE), {arrow.x2 + std::cos(a), arrow.y2 + std::sin(a)}, corner(a + HEAD_HALF_ANGLE)});
    graphics.endFill();

    for (const auto& handle : {_startHandle, _endHandle, _removeButton}) {
        handle->setScaleX(_k);
        handle->setScaleY(_ky);
    }
    _startHandle->setPosition(arrow.x1, arrow.y1);
    _endHandle->setPosition(arrow.x2, arrow.y2);
    const Point button = removeButtonPlace(arrow, _k, _ky);
    _removeButton->setPosition(button.x, button.y);
}

// If the arrow already has the focus, onAnyPress has just taken it away in the capture phase;
// setFocused gives it back here.
void ArrowTool::onBodyPress(MouseEvent& event) {
    if (!_editable || !_arrow)
        return;
    event.stopPropagation();
    setFocused(true);
    _press = {_arrow->x1, _arrow->y1, _arrow->x2, _arrow->y2, {mouseX(), mouseY()}};
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &ArrowTool::onBodyMove);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &ArrowTool::onBodyRelease);
}

void ArrowTool::onBodyMove() {
    // The shift is counted from the press, not from the last move, so an arrow held at an edge
    // rejoins the pointer when it returns. In a viewport 100 wide, ends at 20 and 80 allow a shift
    // of 20; at 30 the second would reach 110, and both keep their last x, while y can still move.
    const double dx = mouseX() - _press.pointer.x;
    const double dy = mouseY() - _press.pointer.y;
    const auto within = [](double value, double low, double high) { return low <= value && value <= high; };
    // Each direction moves only while both ends stay inside.
    if (within(_press.x1 + dx, 0, _viewport.width) && within(_press.x2 + dx, 0, _viewport.width)) {
        _arrow->x1 = _press.x1 + dx;
        _arrow->x2 = _press.x2 + dx;
    }
    const double top = HALF_HANDLE * _ky;
    const double bottom = _viewport.height - HALF_HANDLE * _ky;
    if (within(_press.y1 + dy, top, bottom) && within(_press.y2 + dy, top, bottom)) {
        _arrow->y1 = _press.y1 + dy;
        _arrow->y2 = _press.y2 + dy;
    }
    update();
}

// A press that moves nothing just gives the focus and sends no change.
void ArrowTool::onBodyRelease() {
    stopListening();
    const bool moved =
        _arrow->x1 != _press.x1 || _arrow->y1 != _press.y1 || _arrow->x2 != _press.x2 || _arrow->y2 != _press.y2;
    if (moved)
        dispatchEvent(ArrowToolEvent::CHANGE);
}

void ArrowTool::onHandlePress(MouseEvent& event) {
    event.stopImmediatePropagation();
    _dragged = event.target<Sprite>();
    if (!_dragged)
        return;
    // Keeps the distance from the pointer to the handle's origin, so the arrow's end does not jump
    // to the pointer on the first move.
    _grip = {mouseX() - _dragged->x(), mouseY() - _dragged->y()};
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &ArrowTool::onHandleMove);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &ArrowTool::onHandleRelease);
}

void ArrowTool::onHandleMove() {
    if (!_dragged || !_arrow)
        return;
    const bool isEnd = _dragged == _endHandle.get();
    // Leaves room for the handle beside the end: with a width of 100 and a factor of 1, the start
    // may go from 23 to 100 and the end from 0 to 77. In a viewport too small for that, `std::max`
    // keeps the upper bound from falling below the lower one, which `std::clamp` requires.
    const double left = isEnd ? 0 : HANDLE_OFFSET * _k;
    const double right = isEnd ? _viewport.width - HANDLE_OFFSET * _k : _viewport.width;
    const double x = std::clamp(mouseX() - _grip.x, left, std::max(left, right));
    const double y = std::clamp(mouseY() - _grip.y, HALF_HANDLE * _ky,
                                std::max(HALF_HANDLE * _ky, _viewport.height - HALF_HANDLE * _ky));
    (isEnd ? _arrow->x2 : _arrow->x1) = x;
    (isEnd ? _arrow->y2 : _arrow->y1) = y;
    update();
}

void ArrowTool::onHandleRelease() {
    stopListening();
    _dragged = nullptr;
    dispatchEvent(ArrowToolEvent::CHANGE);
}

void ArrowTool::onRemovePress(MouseEvent& event) {
    event.stopImmediatePropagation();
    // Sent before remove, so that listeners can still read the record, which remove lets go.
    dispatchEvent(Event::REMOVE);
    remove();
}

void ArrowTool::onAnyPress(MouseEvent& event) {
    DisplayObject* target = event.target<DisplayObject>();
    const bool onHandle =
        target && (_startHandle->contains(target) || _endHandle->contains(target) || _removeButton->contains(target));
    if (!onHandle)
        setFocused(false);
}

// Leaves the stage's press listener in place, so the arrow keeps its focus after a drag.
void ArrowTool::stopListening() {
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
}

void ArrowTool::remove() {
    stopListening();
    _dragged = nullptr;
    // Also takes the capture listener off the stage, which would otherwise go on calling this
    // tool.
    setFocused(false);
    if (_body)
        _body->off(MouseEvent::MOUSE_DOWN, this);
    for (const auto& handle : {_startHandle, _endHandle, _removeButton})
        if (handle)
            handle->off(MouseEvent::MOUSE_DOWN, this);
    _arrow = nullptr;
    _viewport = {};
}

} // namespace qb
