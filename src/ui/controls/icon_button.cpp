/*
 * Lays two pictures over each other and swaps them by alpha as presses come and go. `Pressable`
 * reports through `showPressed`, which leads to `onPress` or `onRelease`.
 */
#include "ui/controls/icon_button.h"

#include "platform/display/icon_image.h"
#include "ui/controls/enabled_look.h"

namespace qb {

IconButton::IconButton(const Icon& icon, const Icon& iconActive)
    : IconButton(make<IconImage>(icon), make<IconImage>(iconActive)) {}

IconButton::IconButton(const Ref<DisplayObject>& icon, const Ref<DisplayObject>& iconActive)
    : Pressable(static_cast<Sprite&>(*this)), _icon(addChild(icon)), _iconActive(addChild(iconActive)) {
    _width = _icon->width();
    _height = _icon->height();
    showPicture(false);
    setButtonMode(true);
    setMouseChildren(false);
}

void IconButton::setEnabled(bool enabled) {
    setPressEnabled(enabled);
    // `disableAlpha` is read here, so a later change shows at the next call.
    applyEnabledPictureLook(*this, enabled, disableAlpha);
}

void IconButton::onPress() {
    if (!useGlow)
        return;
    showPicture(true);
    setPicturesGlowing(true);
}

// Runs whatever `useGlow` says, so turning it off during a press cannot leave the active picture
// showing.
void IconButton::onRelease() {
    showPicture(false);
    setPicturesGlowing(false);
}

void IconButton::showPicture(bool active) {
    _icon->setAlpha(active ? 0 : 1);
    _iconActive->setAlpha(active ? 1 : 0);
}

void IconButton::setPicturesGlowing(bool glowing) {
    _icon->setFilters(glowFilters(glowing));
    _iconActive->setFilters(glowFilters(glowing));
}

Filters IconButton::glowFilters(bool glowing) const {
    // Looked up at each press, so a new `customGlow` or `defaultGlow` takes effect from the next
    // one.
    return glowing ? Filters{customGlow.value_or(defaultGlow)} : Filters{};
}

} // namespace qb
