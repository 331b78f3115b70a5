// Who is online. Each user has at most one channel that counts; only that one gets pushes and may call operations.
#pragma once

#include "base/value.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace qb::service {

class Call;
class ChannelConnection;
class Database;

/// Used only from inside a `Call`. Its changes come from work on the writer alone, one at a time; reads may ask it
/// anything meanwhile, under a lock of its own that is held only for a look at the list.
///
/// What the work on the writer changes is held aside until that work is committed, and seen meanwhile by that work
/// alone: nobody learns that a user is online, or hears a push that depends on it, before the store says so, and work
/// that is undone leaves the list as it was.
class Presence {
public:
    using Channel = std::shared_ptr<ChannelConnection>;

    /// The acquaintances of the users of a crowd that arrives at once, read with one query for each account among
    /// them where each arrival used to read every member of his accounts anew. For the work of one write.
    class Acquaintances {
    public:
        explicit Acquaintances(Database& db) : _db(db) {}
        /// As `Access::acquaintances`.
        const std::vector<Id>& of(Id user);

    private:
        Database& _db;
        std::map<Id, std::vector<Id>> _members;
        std::map<Id, std::vector<Id>> _known;
    };

    /// For `Backend`, around each write: the changes of the work on this thread are held aside from `begin` until
    /// they are committed, or forgotten.
    void begin();
    void commit();
    void discard();

    static constexpr const char* PUSH_OPERATION = "serverNotifier";
    /// An operation that the clients of these users are to run, and not answer.
    struct Push {
        std::vector<Id> users;
        std::string operation;
        Value argument;
        /// Leaves a moment (`ChannelLoop::SOON`) after it is due, with what comes for the channel meanwhile.
        bool mayWait = false;
    };
    static Value notification(std::string_view name, const Value& fields);

    /// The caller has connected, or a channel of his has ended. The arrivals of one write share `known`.
    void arrive(Call& call, const Channel& channel, Acquaintances& known);
    void leave(Call& call, const Channel& channel);
    /// Ends the user's channel if its session no longer exists. Whoever ends sessions names their user, where every
    /// sign-in used to look up the session of everybody online, on the writer.
    void dropClosedSession(Call& call, Id user);
    /// Closes the sessions that have run out by time, and ends their channels; the service does it every so often.
    void dropRunOutSessions(Call& call);

    bool isOnline(Id user) const;
    /// Empty for a user who is offline.
    Channel channelOf(Id user) const;
    /// `user`, `status` and `stratusId`.
    Value statusOf(Id user) const;
    /// Sends at once, to those of the users who are online, each encoded once and all that go to one channel in one
    /// piece, in their order; handlers use `Call::push` and `Call::invoke`.
    void invoke(const std::vector<Push>& pushes) const;

private:
    struct Attendance {
        Channel channel;
        /// The channel's object encoding, here so that a push to many finds it beside the channel rather than in
        /// each connection, whose memory a push would otherwise touch for it alone.
        bool amf3 = true;
        Id session = 0;
        /// The user's entry in the list that greets each of his acquaintances' arrivals, made once: a crowd's
        /// arrivals are each greeted with all the others.
        Value greeting;
    };

    void reportDepartures(Call& call) const;
    /// Both are given the user's acquaintances, which an arrival reads once for the two.
    void greet(Call& call, const std::vector<Id>& acquaintances) const;
    void announce(Call& call, Id user, const std::vector<Id>& acquaintances, bool mayWait = false) const;
    void goOffline(Call& call, Id user);

    /// What the work on the writer finds, under the lock, before it changes it.
    Attendance attendanceOf(Id user) const;
    void attend(Id user, Attendance attendance);
    /// For each of the users, his channel or none, under one hold of the lock.
    std::vector<Channel> channelsOf(const std::vector<Id>& users) const;
    /// The greeting entries of those of the users who are online, in their order.
    Value greetingsOf(const std::vector<Id>& users) const;
    /// The user's attendance as this thread may see it, or none. Needs the lock.
    const Attendance* find(Id user) const;

    mutable std::mutex _lock;
    std::unordered_map<Id, Attendance> _online;
    /// What the work on the writer has changed and not yet committed: none for a user who went offline.
    std::map<Id, std::optional<Attendance>> _staged;
    /// The thread of that work, while there is one.
    std::thread::id _writer;
};

} // namespace qb::service
