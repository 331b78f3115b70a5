#include "ui/windows/pop_up_manager.h"

#include "platform/display/stage.h"
#include "platform/input/stage_input.h"

namespace qb {

namespace {
Weak<Sprite> popUpLayer;
}

void PopUpManager::initialize(Sprite& parent) {
    popUpLayer = parent.add<Sprite>();
}

void PopUpManager::dispose() {
    if (popUpLayer)
        popUpLayer->removeFromParent();
    popUpLayer = nullptr;
}

Ref<Sprite> PopUpManager::layer() {
    return popUpLayer.lock();
}

void PopUpManager::showPopUp(const Ref<DisplayObject>& popUp, const Ref<DisplayObject>& parent) {
    // A menu or a list opened by a press or click may drop under the pointer, where the rest of that double click
    // would pick from it.
    if (popUp->parent() != popUpLayer.get())
        Stage::instance().input().absorbDoubleClickIn(popUp);
    popUpLayer->addChild(popUp);
    if (!parent)
        return;
    const Point corner = parent->localToGlobal({});
    popUp->setWidth(parent->width());
    popUp->setPosition(corner.x, corner.y + parent->height());
}

void PopUpManager::removePopUp(const Ref<DisplayObject>& popUp) {
    if (popUpLayer)
        popUpLayer->removeChild(popUp);
}

} // namespace qb
