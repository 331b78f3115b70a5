#pragma once

#include "ui/assets/sound_assets.h"

namespace qb {

/// Plays the sounds of calls and chat, named in `SoundAssets`, and stops them singly or all together.
class SoundManager {
public:
    SoundManager() = delete;

    /// The handle for `stop`; empty for an unknown name.
    static Ref<Sound> play(std::string_view name, bool loop = false);
    /// The position in milliseconds at which it stopped; 0 when it was not playing.
    static double stop(const Ref<Sound>& sound);
    static void stopAllSounds();
};

} // namespace qb
