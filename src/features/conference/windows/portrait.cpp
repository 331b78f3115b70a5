/*
 * Loads a user's picture and fades in either that or the icon. `_loader` is set only while a load
 * runs: `cancel` and `onSettled` both take it out, so a load is settled at most once.
 */
#include "features/conference/windows/portrait.h"

#include "connections/hosts.h"
#include "model/users/user.h"
#include "platform/display/icon_image.h"
#include "platform/media/loader.h"
#include "platform/tween/tween.h"
#include "ui/core/app_times.h"

namespace qb {

Portrait::Portrait(const Ref<User>& user, const Icon& icon) {
    const auto image = add<IconImage>(icon);
    image->scaleToWidth(SIDE);
    _icon = image;
    if (!user || user->userpic().empty())
        return;
    _icon->setVisible(false);
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &Portrait::onSettled);
    _loader->on(Loader::IO_ERROR, this, &Portrait::onSettled);
    _loader->load(Hosts::mediumUserpicUrl(user->userpic()));
}

// Announces nothing itself and leaves the icon as it is, unlike `settleWithoutPicture`.
void Portrait::cancel() {
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
}

void Portrait::settleWithoutPicture() {
    if (!_loader)
        return;
    _loader->close();
    onSettled();
}

void Portrait::onSettled() {
    // Emptied before `COMPLETE` goes out, so listeners already find `loading()` false.
    Ref<DisplayObject> arrived = std::exchange(_loader, nullptr)->content();
    if (arrived) {
        addChild(arrived);
        arrived->setWidth(SIDE);
        arrived->setHeight(SIDE);
    } else if (!_icon->visible()) {
        // The icon fades in only if it was hidden; one already shown by `showIcon` does not blink.
        arrived = _icon;
        showIcon();
    }
    if (arrived) {
        arrived->setAlpha(0);
        Tween::to(arrived, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    }
    dispatchEvent(Event::COMPLETE);
}

} // namespace qb
