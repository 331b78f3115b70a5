/*
 * Holds both pictures as children and shows exactly one, chosen from the active and highlighted
 * flags. Both setters end in showState(), so the picture follows the flags at once.
 */
#include "ui/kit/toggle_menu_item.h"

#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"

namespace qb {

void ToggleMenuItem::build() {
    Sprite::build();
    addChild(_normalPicture);
    addChild(_activePicture);
    setMouseChildren(false);
    setButtonMode(true);
    showState();
}

void ToggleMenuItem::showHover(bool over) {
    if (!Platform::isMobile())
        setHighlighted(over);
}

// Sends the same event as a pointer press, so the menu's one listener serves keys as well.
void ToggleMenuItem::activateByKey() {
    MouseEvent press = pointerAtMiddle();
    dispatchEvent(MouseEvent::MOUSE_DOWN, press);
}

void ToggleMenuItem::setActive(bool active) {
    _active = active;
    showState();
}

void ToggleMenuItem::setHighlighted(bool highlighted) {
    _highlighted = highlighted;
    showState();
}

void ToggleMenuItem::showState() {
    _activePicture->setVisible(_active || _highlighted);
    _normalPicture->setVisible(!_activePicture->visible());
}

} // namespace qb
