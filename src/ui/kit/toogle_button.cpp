#include "ui/kit/toogle_button.h"

namespace qb {

ToogleButton::ToogleButton(Ref<DisplayObject> down, Ref<DisplayObject> up)
    : NoScaleSprite(down->width(), down->height()), downState(std::move(down)), upState(std::move(up)) {}

void ToogleButton::build() {
    NoScaleSprite::build();
    setMouseChildren(false);
    setButtonMode(true);
    addChild(upState);
}

void ToogleButton::setState(State state) {
    if (std::exchange(_state, state) == state)
        return;
    removeChildren();
    addChild(state == STATE_DOWN ? downState : upState);
}

void ToogleButton::update() {
    for (const auto& picture : {downState, upState}) {
        picture->setWidth(_width);
        picture->setHeight(_height);
    }
}

} // namespace qb
