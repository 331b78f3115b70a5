#pragma once

#include "features/conference/video/avatar_tile.h"

namespace qb {

class VideoDisplay;

/// A member's tile in the full-screen view: half transparent while he is not in the call, grey while he is offline.
class VideoAvatar : public AvatarTile {
public:
    explicit VideoAvatar(const Ref<User>& member);

    const Ref<VideoDisplay>& videoDisplay() const { return _display; }
    bool active() const { return _active; }
    void setActive(bool active);
    void remove() override;

protected:
    void showSelection(bool selected) override;

private:
    void showOnline();

    Ref<VideoDisplay> _display;
    bool _active = true;
};

} // namespace qb
