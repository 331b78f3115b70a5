/*
 * Draws a scroll bar's button from its state, and redraws it whenever setState() runs. The pointer
 * reaches that state by two ways: showHover() swaps only between UP and OVER, while showPressed()
 * sets DOWN and, on release, picks the state to go back to.
 */
#include "ui/kit/scroll_bar_button.h"

#include "platform/display/stage.h"
#include "platform/system/platform.h"

namespace qb {

ScrollBarButton::ScrollBarButton() : Pressable(static_cast<Sprite&>(*this)) {
    setTabEnabled(false);
}

void ScrollBarButton::build() {
    NoScaleSprite::build();
    setMouseChildren(false);
    setButtonMode(true);
}

void ScrollBarButton::showHover(bool over) {
    if (Platform::isMobile())
        return;
    if (over)
        replaceState(State::UP, State::OVER);
    else
        replaceState(State::OVER, State::UP);
}

void ScrollBarButton::setState(State state) {
    _state = state;
    update();
}

// Changes nothing unless the button is in the expected state, so a held button stays DOWN when the
// pointer slides off it and back.
void ScrollBarButton::replaceState(State from, State to) {
    if (_state == from)
        setState(to);
}

// The release, wherever it happens, shows the pointer over it or not.
void ScrollBarButton::showPressed(bool down) {
    if (down)
        return setState(State::DOWN);
    const Point point{mouseX(), mouseY()};
    const bool inside = Rect{0, 0, _width, _height}.contains(Rect{point.x, point.y, 0, 0});
    // On mobile showHover() does nothing, so an OVER set here would not be undone when the pointer
    // leaves.
    setState(inside && stage() && !Platform::isMobile() ? State::OVER : State::UP);
}

void ScrollBarButton::update() {
    graphics().clear().lineStyle(1);
    const Color shade = _state == State::OVER ? COLOR_OVER_STATE : COLOR_DOWN_STATE;
    if (_state == State::UP)
        graphics().beginFill(COLOR_UP_STATE);
    else
        graphics().beginGradientFill(Gradient::horizontal({0, 0, _width, _height}, {{shade, 0.4, 0}, {shade, 1, 127}}));
    graphics().drawRect(0, 0, _width - 1, _height).endFill();
}

} // namespace qb
