/*
 * Joins a member's video display to a tile and follows his "online" state: the handler recolours
 * the name and greys the picture until remove() takes it off.
 */
#include "features/conference/video/video_avatar.h"

#include "features/conference/video/avatar_picture.h"
#include "features/conference/video/video_display.h"
#include "model/users/user.h"
#include "platform/display/shape.h"

namespace qb {

namespace {
constexpr double INACTIVE_ALPHA = 0.5;
}

VideoAvatar::VideoAvatar(const Ref<User>& member) : AvatarTile(member), _display(make<VideoDisplay>()) {
    setVideo(_display);
    member->addHandler(this, &VideoAvatar::showOnline, "online");
    // Applies the state he has now, without waiting for a change.
    showOnline();
}

void VideoAvatar::setActive(bool active) {
    _active = active;
    setAlpha(active ? 1 : INACTIVE_ALPHA);
}

void VideoAvatar::showOnline() {
    const bool online = user()->online();
    setNameColor(online ? user()->color() : AppColors::TEXT);
    _picture->setGrey(!online);
}

void VideoAvatar::showSelection(bool selected) {
    AvatarTile::showSelection(selected);
    // At alpha 0 the background keeps its place but lets what lies behind it show.
    _videoBackground->setAlpha(selected ? 0 : 1);
}

void VideoAvatar::remove() {
    user()->removeHandlers(this);
    _display->remove();
    AvatarTile::remove();
}

} // namespace qb
