#pragma once

#include "base/event.h"

namespace qb {

/// What a stream tells of its playing.
struct PlayStatusEvent {
    /// A play status came in; whether playing has ended is the stream's to judge.
    static constexpr EventName<> PLAY_COMPLETE{"playComplete"};
    /// A download restarted elsewhere, and the picture it brings shows.
    static constexpr EventName<> SEEKING_START{"seekingStart"};
    static constexpr EventName<> SEEKING_COMPLETE{"seekingComplete"};
    /// The address has no media, or it cannot be played; the stream has closed itself first.
    static constexpr EventName<> VIDEO_NOT_FOUND{"videoNotFound"};
    static constexpr EventName<> VIDEO_PLAY_FAILED{"videoPlayFailed"};
};

} // namespace qb
