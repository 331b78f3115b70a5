#include "ui/kit/toggle_menu_item.h"

#include "platform/system/platform.h"

namespace qb {

void ToggleMenuItem::build() {
    Sprite::build();
    addChild(_normalPicture);
    addChild(_activePicture);
    setMouseChildren(false);
    setButtonMode(true);
    showState();
    if (Platform::isMobile())
        return;
    on(MouseEvent::ROLL_OVER, this, [this] { setHighlighted(true); });
    on(MouseEvent::ROLL_OUT, this, [this] { setHighlighted(false); });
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
