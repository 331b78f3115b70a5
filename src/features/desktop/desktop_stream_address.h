#pragma once

#include "model/fwd.h"

#include <string>

namespace qb {

/// Where the shared screens are: the "screen" application beside the notification channel on the same server.
class DesktopStreamAddress {
public:
    DesktopStreamAddress() = delete;

    /// "rtmp://host:port/screen"; empty while the channel's address is unknown.
    static std::string application();
    /// The stream of that user's screen under `application()`.
    static std::string streamName(Id user);
    /// The whole address of that user's screen: "rtmp://host:port/screen/ID", or on iOS its playlist
    /// "http://host:port/screen/ID/playlist.m3u8".
    static std::string of(Id user);
};

} // namespace qb
