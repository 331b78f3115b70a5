// Who is online. Each user has at most one channel that counts; only that one gets pushes and may call operations.
#pragma once

#include "base/value.h"

#include <map>
#include <memory>

namespace qb::service {

class Call;
class ChannelConnection;

/// Used only from inside a `Call`.
class Presence {
public:
    using Channel = std::shared_ptr<ChannelConnection>;

    static constexpr const char* PUSH_OPERATION = "serverNotifier";
    static Value notification(std::string_view name, const Value& fields);

    /// The caller has connected, or a channel of his has ended.
    void arrive(Call& call, const Channel& channel);
    void leave(Call& call, const Channel& channel);
    /// Ends the channels whose sessions no longer exist.
    void dropClosedSessions(Call& call);

    bool isOnline(Id user) const { return _online.contains(user); }
    /// Empty for a user who is offline.
    Channel channelOf(Id user) const;
    /// `user`, `status` and `stratusId`.
    Value statusOf(Id user) const;
    /// Sends at once; handlers use `Call::push` and `Call::invoke`.
    void invoke(Id user, const std::string& operation, const Value& argument) const;

private:
    struct Attendance {
        Channel channel;
        Id session = 0;
    };

    void reportDepartures(Call& call) const;
    void greet(Call& call) const;
    void announce(Call& call, Id user) const;
    void goOffline(Call& call, Id user);

    std::map<Id, Attendance> _online;
};

} // namespace qb::service
