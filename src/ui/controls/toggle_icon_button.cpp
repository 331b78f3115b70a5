/*
 * Adds a lasting on or off state to the button and redraws through `showState` after each change
 * of state, press or glow shape.
 */
#include "ui/controls/toggle_icon_button.h"

namespace qb {

void ToggleIconButton::build() {
    IconButton::build();
    on(MouseEvent::CLICK, this, &ToggleIconButton::flip);
}

void ToggleIconButton::setToggled(bool toggled) {
    _toggled = toggled;
    showState();
}

void ToggleIconButton::setGlowShape(const Ref<DisplayObject>& shape) {
    removeChild(std::exchange(_glowShape, shape));
    if (_glowShape)
        addChildAt(_glowShape, 0);
    showState();
}

void ToggleIconButton::onPress() {
    _wasMouseDown = true;
    showState();
}

void ToggleIconButton::onRelease() {
    _wasMouseDown = false;
    showState();
}

void ToggleIconButton::flip() {
    toggle();
    dispatchEvent(Event::CHANGE);
}

void ToggleIconButton::showState() {
    const bool stateGlows = useGlow && _toggled;
    showPicture(_toggled);
    // A press makes the pictures glow whatever the state. The glow of the on state moves to the
    // glow shape if there is one, and otherwise falls to the pictures.
    setPicturesGlowing(_wasMouseDown || (stateGlows && !_glowShape));
    if (_glowShape)
        _glowShape->setFilters(glowFilters(stateGlows));
}

} // namespace qb
