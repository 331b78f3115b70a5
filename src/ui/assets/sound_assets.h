#pragma once

#include "base/ref.h"

#include <string_view>

namespace qb {

class Sound;

/// The chat alert and the five sounds of a call.
class SoundAssets {
public:
    SoundAssets() = delete;

    static constexpr const char* NEW_MESSAGE = "newMessage";
    static constexpr const char* PHONE_RING = "phoneRing";
    static constexpr const char* OUTGOING_PHONE_RING = "outgoingPhoneRing";
    static constexpr const char* USER_BUSY = "userBusy";
    static constexpr const char* USER_HUGNUP = "userHungUp";
    static constexpr const char* HUNGNUP = "hungUp";

    /// A new object on every call; empty for an unknown name.
    static Ref<Sound> getSound(std::string_view name);
};

} // namespace qb
