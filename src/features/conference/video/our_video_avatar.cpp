/*
 * Fills the tile with an output for the user's own video, which `remove` lets go before the base
 * class drops the children.
 */
#include "features/conference/video/our_video_avatar.h"

#include "features/conference/video/our_video_output.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

OurVideoAvatar::OurVideoAvatar() : AvatarTile(UserInfo::user()), _output(make<OurVideoOutput>(false)) {
    setVideo(_output);
    if (user())
        setNameColor(user()->color());
}

void OurVideoAvatar::remove() {
    _output->remove();
    AvatarTile::remove();
}

} // namespace qb
