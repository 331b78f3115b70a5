#include "ui/kit/scroll_bar_button.h"

#include "platform/display/stage.h"
#include "platform/system/platform.h"

namespace qb {

void ScrollBarButton::build() {
    NoScaleSprite::build();
    setMouseChildren(false);
    setButtonMode(true);
    on(MouseEvent::MOUSE_DOWN, this, &ScrollBarButton::onPress);
    if (Platform::isMobile())
        return;
    on(MouseEvent::MOUSE_OVER, this, [this] { replaceState(State::UP, State::OVER); });
    on(MouseEvent::MOUSE_OUT, this, [this] { replaceState(State::OVER, State::UP); });
}

void ScrollBarButton::setState(State state) {
    _state = state;
    update();
}

void ScrollBarButton::replaceState(State from, State to) {
    if (_state == from)
        setState(to);
}

void ScrollBarButton::onPress() {
    setState(State::DOWN);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &ScrollBarButton::onRelease);
}

void ScrollBarButton::onRelease(const MouseEvent& event) {
    Stage::instance().off(this);
    const Point point = globalToLocal({event.stageX, event.stageY});
    const bool inside = Rect{0, 0, _width, _height}.contains(Rect{point.x, point.y, 0, 0});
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
