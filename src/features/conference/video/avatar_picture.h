#pragma once

#include "model/fwd.h"
#include "platform/display/sprite.h"

namespace qb {

class Loader;

/// A member's picture in a tile of the full-screen view, faded in once it has come; nothing without one.
class AvatarPicture : public Sprite {
public:
    static constexpr double SIDE = 114;

    explicit AvatarPicture(const Ref<User>& user);

    /// Drawn in grey while the member is offline.
    void setGrey(bool grey);
    void cancel();

private:
    void onLoaded();

    Ref<Loader> _loader;
};

} // namespace qb
