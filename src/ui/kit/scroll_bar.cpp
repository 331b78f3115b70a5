/*
 * Ties a thumb, two arrows and a mask to a target, and keeps the thumb's place on its track in
 * proportion to how far the target is scrolled. `update` does the whole of it: it redraws the
 * mask, lays out the buttons, brings the target into its range and then places the thumb. A held
 * arrow calls `onArrowStep` on each frame and a drag calls `onPimpMoved` on each move, both until
 * the mouse button is released. After `kill` there is no target, and `update` and `shiftTarget` do
 * nothing.
 */
#include "ui/kit/scroll_bar.h"

#include "base/numbers.h"
#include "platform/display/stage.h"
#include "ui/kit/qb_scroll_bar_arrow_btn.h"
#include "ui/kit/qb_scrollbar_pimp.h"

namespace qb {

namespace {

constexpr double SKINNED_PIMP_LENGTH = 50;
constexpr double SHORTEST_PIMP = 5;
constexpr double PIMP_INSET = 2;
/// The arrows of a skinned horizontal bar are this much wider than their pictures, and stand out by as much.
constexpr double ARROW_OVERHANG = 2;

} // namespace

ScrollBar::ScrollBar(Direction direction, Ref<DisplayObject> target, const Rect& scrollRect, const Skin& skin)
    : _direction(direction), _skin(skin), _target(std::move(target)), _scrollRect(scrollRect) {}

void ScrollBar::build() {
    NoScaleSprite::build();
    buildButtons();
    // A vertical bar brings its own mask in any case; a horizontal one does so only for a target
    // that has none.
    if (vertical() || !_target->mask())
        buildMask();
    _target->on(Event::RESIZE, this, &ScrollBar::onTargetResize);
    update();
}

void ScrollBar::buildButtons() {
    const auto addArrow = [this](ScrollBarArrowBtn::Type type, int towardsStart) {
        Ref<ScrollBarArrowBtn> arrow;
        if (skinned())
            arrow = add<QbScrollBarArrowBtn>(type, _skin.arrowShadeAlpha);
        else
            arrow = add<ScrollBarArrowBtn>(type);
        if (skinned() && !vertical())
            arrow->setWidth(arrow->width() + ARROW_OVERHANG);
        arrow->on(MouseEvent::MOUSE_DOWN, this, [this, towardsStart] { holdArrow(towardsStart); });
        return arrow;
    };
    if (skinned())
        _pimp = add<QbScrollbarPimp>(vertical() ? Point{PIMP_INSET, 0} : Point{0, PIMP_INSET});
    else
        _pimp = add<ScrollBarButton>();
    _pimp->on(MouseEvent::MOUSE_DOWN, this, &ScrollBar::onPimpDown);
    // The sign is that of the target's motion: 1 moves it down or right, which shows what lies
    // nearer its start, and -1 the other way.
    _firstArrow = addArrow(vertical() ? ScrollBarArrowBtn::TYPE_UP : ScrollBarArrowBtn::TYPE_LEFT, 1);
    _secondArrow = addArrow(vertical() ? ScrollBarArrowBtn::TYPE_DOWN : ScrollBarArrowBtn::TYPE_RIGHT, -1);
}

void ScrollBar::buildMask() {
    _mask = make<Shape>();
    _target->setMask(_mask);
    attachMask();
    _target->on(DisplayEvent::ADDED_TO_STAGE, this, &ScrollBar::attachMask);
    _target->on(DisplayEvent::REMOVED_FROM_STAGE, this, [this] { _mask->removeFromParent(); });
}

// The mask goes into the target's parent, so the scroll rectangle is in that parent's coordinates
// and the mask stays still while the target moves. Without a parent nothing happens until the
// target reaches the stage.
void ScrollBar::attachMask() {
    if (Sprite* parent = _target->parent())
        parent->addChildAt(_mask, 0);
}

// Takes the listeners off the target, the stage and the buttons, and the mask off the target. A
// second call finds no target and returns.
void ScrollBar::kill() {
    if (!_target)
        return;
    stopFollowing();
    _target->off(this);
    std::exchange(_target, nullptr)->setMask(nullptr);
    if (_mask)
        std::exchange(_mask, nullptr)->removeFromParent();
    for (const auto& button : children())
        button->off(this);
}

void ScrollBar::setScrollRect(const Rect& rect) {
    _scrollRect = rect;
    update();
}

void ScrollBar::setAutoVisible(bool autoVisible) {
    if (std::exchange(_autoVisible, autoVisible) != autoVisible)
        update();
}

void ScrollBar::update() {
    if (!_target)
        return;
    // A mask that another bar has replaced shows as a shape, and is the backdrop of a skinned view.
    if (_mask)
        _mask->graphics().clear().beginFill(0x000000, vertical() || skinned() ? 1 : 0).drawRect(_scrollRect);
    graphics().clear().beginFill(_skin.background, _skin.backgroundAlpha).drawRect(0, 0, _width, _height);
    // Comes before the thumb is placed, since the track's length follows from the sizes of the
    // buttons.
    layOutButtons();

    const double overflow = range();
    // How far the target has moved past the view's start: with `viewStart()` 20 and the target at
    // -80 it is 100. Clamping brings the target back when it has become shorter.
    const double scrolled = clamped(viewStart() - targetPosition(), 0, overflow);
    setTargetPosition(viewStart() - scrolled);
    // The thumb has covered the same share of its track: 100 of an overflow of 400, on a track of
    // 200, puts it 50 past the start.
    setPimpPosition(trackStart() + (overflow > 0 ? scrolled * trackLength() / overflow : 0));

    // Acts only when the need for a bar has changed, and leaves `_enabled` alone while
    // `_autoVisible` is off.
    if (_autoVisible && _enabled != (overflow > 0)) {
        _enabled = !_enabled;
        setVisible(_enabled);
    }
}

void ScrollBar::layOutButtons() {
    const double length = lengthOf(*this);
    const double thickness = vertical() ? _width : _height;
    const bool arrowsKeepTheirSize = skinned() && !vertical();
    if (!arrowsKeepTheirSize) {
        resize(*_firstArrow, thickness, thickness);
        resize(*_secondArrow, thickness, thickness);
    }
    const double second = length - lengthOf(*_secondArrow) + (arrowsKeepTheirSize ? ARROW_OVERHANG : 0);
    setOffset(*_secondArrow, second);
    // A plain bar has an arrow at either end, a skinned one has both at the far end: for a
    // vertical bar 300 long and 16 thick, the second is at 284 and the first at 268.
    setOffset(*_firstArrow, skinned() ? second - lengthOf(*_firstArrow) : 0);

    const double room = length - lengthOf(*_firstArrow) - lengthOf(*_secondArrow);
    // A plain thumb is to the room as the room is to the target: a room of 200 and a target of 800
    // give 50.
    resize(*_pimp, skinned() ? SKINNED_PIMP_LENGTH : std::max(SHORTEST_PIMP, room * room / lengthOf(*_target)),
           thickness);
}

void ScrollBar::resize(DisplayObject& object, double length, double thickness) const {
    object.setWidth(vertical() ? thickness : length);
    object.setHeight(vertical() ? length : thickness);
}

double ScrollBar::range() const {
    return std::max(0.0, lengthOf(*_target) - (vertical() ? _scrollRect.height : _scrollRect.width));
}

double ScrollBar::trackStart() const {
    return skinned() ? 0 : lengthOf(*_firstArrow);
}

double ScrollBar::trackLength() const {
    // Is 0 when the thumb and the arrows leave no space, as with a target shorter than the room.
    return std::max(0.0, lengthOf(*this) - lengthOf(*_pimp) - lengthOf(*_firstArrow) - lengthOf(*_secondArrow));
}

double ScrollBar::pimpPosition() const {
    return offsetOf(*_pimp);
}

void ScrollBar::setPimpPosition(double position) {
    setOffset(*_pimp, clamped(position, trackStart(), trackStart() + trackLength()));
}

bool ScrollBar::pimpAtEitherEnd() const {
    return pimpPosition() == trackStart() || pimpPosition() == trackStart() + trackLength();
}

double ScrollBar::positionAtPimp() const {
    // There is no track to divide by, so the target stays where it is.
    if (trackLength() == 0)
        return targetPosition();
    // The reverse of the sum in `update`: 50 along a track of 200, with a range of 400, puts the
    // target 100 before `viewStart()`.
    return viewStart() - (pimpPosition() - trackStart()) / trackLength() * range();
}

void ScrollBar::shiftTarget(double offset) {
    if (!_target)
        return;
    // At `viewStart()` the target shows its beginning, and at `viewStart() - range()` its end.
    setTargetPosition(clamped(targetPosition() + offset, viewStart() - range(), viewStart()));
    update();
}

void ScrollBar::onPimpDown() {
    if (!_enabled)
        return;
    const auto pointer = [this] { return vertical() ? mouseY() : mouseX(); };
    // `grip` is where on the thumb the press fell, which keeps the thumb from jumping: pressed at
    // 60 with the thumb at 50, a pointer at 75 puts it at 65.
    const auto drag = [this, pointer, grip = pointer() - pimpPosition()] {
        setPimpPosition(pointer() - grip);
        onPimpMoved();
    };
    followPointer({this, drag}, {this, &ScrollBar::onPimpReleased});
}

void ScrollBar::holdArrow(int towardsStart) {
    if (!_enabled)
        return;
    // Needed for the release, which also ends the steps per frame. It must come before the frame
    // listener is added, as it starts with `stopFollowing`, which would remove that listener.
    followPointer({});
    on(DisplayEvent::ENTER_FRAME, this, [this, towardsStart] { onArrowStep(towardsStart); });
    // The first step is taken at once, so even a press shorter than a frame scrolls.
    onArrowStep(towardsStart);
}

void ScrollBar::followPointer(Callback<const MouseEvent&> onMove, Callback<> onRelease) {
    // Ends a drag or a held arrow that is still under way, so that one at a time drives the bar.
    stopFollowing();
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, [onMove](const MouseEvent& event) { onMove(event); });
    Stage::instance().on(MouseEvent::MOUSE_UP, this, [this, onRelease] {
        stopFollowing();
        onRelease();
    });
}

void ScrollBar::stopFollowing() {
    Stage::instance().off(this);
    off(DisplayEvent::ENTER_FRAME, this);
}

void ScrollBar::useBigArrows() {
    // Needs a skinned bar that has been built, as `buildButtons` makes arrows of this type only
    // for a skin. The new pictures change the arrows' sizes, so the layout is done again.
    for (const auto& arrow : {_firstArrow, _secondArrow})
        arrow.as<QbScrollBarArrowBtn>()->setBIGicons();
    update();
}

} // namespace qb
