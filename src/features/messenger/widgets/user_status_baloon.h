#pragma once

#include "base/clock.h"
#include "model/fwd.h"
#include "ui/windows/baloon.h"

#include <functional>

namespace qb {

class Loader;

/// Slides up at the bottom left to say that another user came online or went offline. Making it is all a caller does;
/// a stack of them is `UserStatusBaloonStack`'s.
class UserStatusBaloon : public Baloon {
public:
    enum Entrance { SLIDES_IN, AT_ONCE };
    static constexpr double DELAY = 3000;
    /// A picture that has not come by then counts as one that could not be loaded: the user icon takes its place.
    static constexpr double PICTURE_PATIENCE = DELAY;

    /// Tells of `online`, which may no longer be the user's; one that comes `AT_ONCE` stands in its place from the
    /// start, as one does that was behind a balloon that went, for what is left of its `delay`.
    UserStatusBaloon(const Ref<User>& user, bool online, Entrance entrance = SLIDES_IN, double delay = DELAY);
    /// Tells of the user's presence now.
    explicit UserStatusBaloon(const Ref<User>& user);

    void hide() override;

    /// Once one that waited for its picture is there.
    std::function<void()> cameIn;
    /// When it starts to go.
    std::function<void()> leaving;

protected:
    void build() override;
    void draw() override;
    void addedToStageHandler() override;
    void removedFromStageHandler() override;

private:
    void onPicture();
    void onPictureLate();
    void showPicture(const Ref<DisplayObject>& picture);
    void comeIn();

    Ref<User> _user;
    bool _online;
    Entrance _entrance;
    Ref<Loader> _loader;
    DelayedCall _patience;
    Ref<DisplayObject> _picture;
};

} // namespace qb
