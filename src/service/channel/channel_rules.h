#pragma once

#include "service/channel/channel_connection.h"

namespace qb::service {

/// The application whose clients call operations and get pushes.
inline constexpr std::string_view CHANNEL_APPLICATION = "qb";
/// The application that introduces peers. Any other one only publishes and plays.
inline constexpr std::string_view INTRODUCTION_APPLICATION = "peers";

/// What the RTMP server asks and tells the rest of the service. A question that is left empty is answered with no.
///
/// These run on the server's workers, several at once but one at a time for each connection, with no lock of the server
/// held.
struct ChannelRules {
    /// The user whom the proof or the token belongs to; nothing refuses the client.
    std::function<std::optional<Id>(const ChannelLogin&)> authenticate;

    /// For clients of `CHANNEL_APPLICATION` with a proof. `channelsOf` lists a client in the first, but not in the
    /// second.
    std::function<void(const ChannelClient&)> connected;
    std::function<void(const ChannelClient&)> disconnected;

    /// A stream's name comes without its query. Each application has names of its own.
    std::function<bool(const ChannelClient&, const std::string& name)> mayPublish;
    std::function<bool(const ChannelClient&, const std::string& name)> mayPlay;
    /// Told before the publisher hears that it has started, and after the players have heard that it has ended.
    std::function<void(const ChannelClient&, const std::string& name, bool live)> publishChanged;
    /// Whether the introduction tells the asker where that peer is.
    std::function<bool(const ChannelClient& asker, const ChannelClient& peer)> mayLocate;
};

} // namespace qb::service
