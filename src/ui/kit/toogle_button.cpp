#include "ui/kit/toogle_button.h"

#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"

namespace qb {

ToogleButton::ToogleButton(Ref<DisplayObject> down, Ref<DisplayObject> up)
    : NoScaleSprite(down->width(), down->height()), Pressable(static_cast<Sprite&>(*this)), downState(std::move(down)),
      upState(std::move(up)) {}

void ToogleButton::build() {
    NoScaleSprite::build();
    setMouseChildren(false);
    setButtonMode(true);
    if (!_shown)
        _shown = addChild(_state == STATE_DOWN ? downState : upState);
}

void ToogleButton::setState(State state) {
    if (std::exchange(_state, state) == state)
        return;
    // Only the picture changes: what lies above it, as the focus ring does, stays.
    removeChild(std::exchange(_shown, state == STATE_DOWN ? downState : upState));
    addChildAt(_shown, 0);
}

void ToogleButton::activateByKey() {
    MouseEvent press = pointerAtMiddle();
    dispatchEvent(MouseEvent::MOUSE_DOWN, press);
}

// Its owners wait for the pointer to go up anywhere before they let go of it.
void ToogleButton::finishKeyPress() {
    Stage::instance().dispatchEvent(MouseEvent::MOUSE_UP, MouseEvent{});
}

void ToogleButton::update() {
    for (const auto& picture : {downState, upState}) {
        picture->setWidth(_width);
        picture->setHeight(_height);
    }
}

} // namespace qb
