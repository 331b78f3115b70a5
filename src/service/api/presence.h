// Who is online. Each user has at most one channel that counts; only that one gets pushes and may call operations.
#pragma once

#include "base/value.h"

#include <map>
#include <memory>
#include <mutex>

namespace qb::service {

class Call;
class ChannelConnection;

/// Used only from inside a `Call`. Its changes come from work on the writer alone, one at a time; reads may ask it
/// anything meanwhile, under a lock of its own that is held only for a look at the list.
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

    bool isOnline(Id user) const;
    /// Empty for a user who is offline.
    Channel channelOf(Id user) const;
    /// `user`, `status` and `stratusId`.
    Value statusOf(Id user) const;
    /// Sends at once, to those of the users who are online, encoded once; handlers use `Call::push` and
    /// `Call::invoke`.
    void invoke(const std::vector<Id>& users, const std::string& operation, const Value& argument) const;

private:
    struct Attendance {
        Channel channel;
        Id session = 0;
    };

    void reportDepartures(Call& call) const;
    /// Both are given the user's acquaintances, which an arrival reads once for the two.
    void greet(Call& call, std::vector<Id> acquaintances) const;
    void announce(Call& call, Id user, std::vector<Id> acquaintances) const;
    void goOffline(Call& call, Id user);

    /// What the work on the writer finds, under the lock, before it changes it.
    Attendance attendanceOf(Id user) const;
    void attend(Id user, Attendance attendance);
    /// For each of the users, his channel or none, under one hold of the lock.
    std::vector<Channel> channelsOf(const std::vector<Id>& users) const;

    mutable std::mutex _lock;
    std::map<Id, Attendance> _online;
};

} // namespace qb::service
