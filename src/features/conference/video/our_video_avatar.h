#pragma once

#include "features/conference/video/avatar_tile.h"

namespace qb {

class OurVideoOutput;

/// The signed-in user's tile in the full-screen view, with his own camera.
class OurVideoAvatar : public AvatarTile {
public:
    OurVideoAvatar();

    const Ref<OurVideoOutput>& videoDisplay() const { return _output; }
    void remove() override;

private:
    Ref<OurVideoOutput> _output;
};

} // namespace qb
