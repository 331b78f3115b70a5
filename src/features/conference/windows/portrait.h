#pragma once

#include "platform/display/sprite.h"

namespace qb {

class Loader;
class User;
struct Icon;

/// A user's picture, or an icon in its place. It announces `Event::COMPLETE` when a load has ended either way.
class Portrait : public Sprite {
public:
    static constexpr double SIDE = 100;

    /// The icon stands at once for an empty user, or one without a picture.
    Portrait(const Ref<User>& user, const Icon& icon);

    bool loading() const { return bool(_loader); }
    /// Shows the icon also while the picture is on its way.
    void showIcon() { _icon->setVisible(true); }
    void cancel();
    /// Ends a load still on its way as one that failed: the icon takes the picture's place, and the announcement
    /// follows.
    void settleWithoutPicture();

private:
    void onSettled();

    Ref<DisplayObject> _icon;
    Ref<Loader> _loader;
};

} // namespace qb
