/*
 * Loads a user's picture, if he has one, and fades it in; `_loader` is set only while a load is
 * under way, and completion, error and `cancel` each empty it.
 */
#include "features/conference/video/avatar_picture.h"

#include "connections/hosts.h"
#include "model/users/user.h"
#include "platform/display/filters.h"
#include "platform/media/loader.h"
#include "platform/tween/tween.h"
#include "ui/core/app_times.h"

namespace qb {

AvatarPicture::AvatarPicture(const Ref<User>& user) {
    if (!user || user->userpic().empty())
        return;
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &AvatarPicture::onLoaded);
    _loader->on(Loader::IO_ERROR, this, &AvatarPicture::cancel);
    _loader->load(Hosts::mediumUserpicUrl(user->userpic()));
}

void AvatarPicture::setGrey(bool grey) {
    setFilters(grey ? Filters{ColorMatrixFilter::grey()} : Filters{});
}

void AvatarPicture::cancel() {
    // Emptied before `close`, so that a second call finds nothing to do.
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
}

void AvatarPicture::onLoaded() {
    const Ref<DisplayObject> picture = std::exchange(_loader, nullptr)->content();
    if (!picture)
        return;
    addChild(picture);
    // Forced into a square whatever its proportions: 200 by 100 becomes 114 by 114.
    picture->setWidth(SIDE);
    picture->setHeight(SIDE);
    picture->setAlpha(0);
    Tween::to(picture, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
}

} // namespace qb
