#pragma once

#include <string_view>

namespace qb {

/// The kinds of channel, as a conference names the one that it runs over.
struct ConnectionType {
    ConnectionType() = delete;

    static constexpr std::string_view HTTP = "http";
    static constexpr std::string_view RTMP = "rtmp";
    static constexpr std::string_view RTMFP = "rtmfp";
};

} // namespace qb
