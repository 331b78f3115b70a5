#include "service/api/presence.h"

#include "base/text.h"
#include "service/api/backend.h"
#include "service/channel/channel_connection.h"
#include "service/system/log.h"
#include "service/system/time.h"

#include <algorithm>
#include <array>

namespace qb::service {
namespace {

// How long a broken link may have gone unnoticed.
constexpr std::int64_t UNNOTICED_MS = 120 * SECOND_MS;
// Spreads the bits in which aligned addresses differ into the high half of the product.
constexpr std::uint64_t SPREAD = 0x9E3779B97F4A7C15;
// Enough of a peer identity to tell one client from the next.
constexpr std::size_t PEER_DIGITS = 8;

void note(const Call& call, const std::string& line) {
    appendToLog(call.site.folder.presenceLog(), line);
}

std::string described(Id user, const Presence::Channel& channel, Id session) {
    return concat("user ", user, ", channel ", channel->id(), ", session ", session);
}

void dismiss(Call& call, const Presence::Channel& channel, Id session, const char* why) {
    note(call, concat("anotherClient: ", described(channel->userId(), channel, session), " (", why, ")"));
    call.afterCommit(
        [channel] { channel->invoke(Presence::PUSH_OPERATION, {Presence::notification("anotherClient", {})}); });
}

void hangUp(Call& call, const Presence::Channel& channel, Id session, const char* why) {
    note(call, concat("hang up: ", described(channel->userId(), channel, session), " (", why, ")"));
    call.afterCommit([channel] { channel->close(); });
}

} // namespace

Value Presence::notification(std::string_view name, const Value& fields) {
    Value record = Value::record({{"notification", name}});
    for (const auto& [key, value] : fields.fields())
        record.set(key, value);
    return record;
}

const std::vector<Id>& Presence::Acquaintances::of(Id user) {
    if (const auto found = _known.find(user); found != _known.end())
        return found->second;
    std::vector<Id> known = _db.ids("SELECT friend_id FROM friends WHERE user_id = ?1 "
                                    "UNION SELECT user_id FROM friends WHERE friend_id = ?1",
                                    user);
    for (const Id account : _db.ids("SELECT place_id FROM members JOIN accounts ON accounts.id = members.place_id "
                                    "WHERE members.user_id = ?",
                                    user)) {
        auto [members, fresh] = _members.try_emplace(account);
        if (fresh)
            members->second = _db.ids("SELECT user_id FROM members WHERE place_id = ?", account);
        known.insert(known.end(), members->second.begin(), members->second.end());
    }
    std::ranges::sort(known);
    known.erase(std::ranges::unique(known).begin(), known.end());
    std::erase(known, user);
    return _known.emplace(user, std::move(known)).first->second;
}

void Presence::begin() {
    const std::scoped_lock lock(_lock);
    _staged.clear();
    _writer = std::this_thread::get_id();
}

void Presence::commit() {
    const std::scoped_lock lock(_lock);
    for (auto& [user, attendance] : _staged) {
        if (attendance)
            _online[user] = std::move(*attendance);
        else
            _online.erase(user);
    }
    _staged.clear();
    _writer = {};
}

void Presence::discard() {
    const std::scoped_lock lock(_lock);
    _staged.clear();
    _writer = {};
}

void Presence::arrive(Call& call, const Channel& channel, Acquaintances& known) {
    const bool returning = isReconnection(call.db, call.session.id, channel->login().peerId);
    note(call, concat("arrive: ", described(call.user(), channel, call.session.id), ", peer ",
                      channel->login().peerId.substr(0, PEER_DIGITS), returning ? ", again" : ""));
    ChangeWatch::noteChange();
    const Attendance attendance = attendanceOf(call.user());
    const bool fromAnotherSession = attendance.channel && attendance.session != call.session.id;
    // A client that was cut off while its user signed in elsewhere is the older one, although it connects last.
    if (fromAnotherSession && returning && call.session.id < attendance.session)
        return dismiss(call, channel, call.session.id, "an older session came back");
    if (fromAnotherSession)
        dismiss(call, attendance.channel, attendance.session, "another session came");
    else if (attendance.channel)
        hangUp(call, attendance.channel, attendance.session, "the same session came again");

    attend(call.user(), {channel, channel->encoding() == ObjectEncoding::AMF3, call.session.id,
                         Value::record({{"id", call.user()}, {"stratusId", channel->login().peerId}})});
    if (returning)
        reportDepartures(call);
    call.db.run("UPDATE users SET last_online = NULL WHERE id = ?", call.user());
    const std::vector<Id>& acquaintances = known.of(call.user());
    greet(call, acquaintances);
    // Each of those online hears of every arrival, one push each: in a crowd's sign-in, those of the arrivals that
    // follow within a moment go to each of them in one send, where each took the kernel's TCP some 12 µs on its own.
    announce(call, call.user(), acquaintances, true);
    for (const Api::Step& step : call.backend.api().onlineSteps())
        step(call);
}

// "usersOnline" sets nobody offline, so a client that was cut off hears of each who has left meanwhile.
void Presence::reportDepartures(Call& call) const {
    for (const Id user : call.db.ids("SELECT id FROM users WHERE last_online > "
                                     "(SELECT coalesce(last_online, ?) - ? FROM users WHERE id = ?)",
                                     nowMs(), UNNOTICED_MS, call.user())) {
        if (!isOnline(user) && call.access.knows(call.user(), user))
            call.push({call.user()}, "userStatusChanged", statusOf(user));
    }
}

// The caller is on his own list, so that his row in the contact list shows him online too.
void Presence::greet(Call& call, const std::vector<Id>& acquaintances) const {
    std::vector<Id> users{call.user()};
    users.insert(users.end(), acquaintances.begin(), acquaintances.end());
    call.pushOwn({call.user()}, "usersOnline", Value::record({{"users", greetingsOf(users)}}));
}

// Only those online hear it: the others learn who is online when they sign in.
void Presence::announce(Call& call, Id user, const std::vector<Id>& acquaintances, bool mayWait) const {
    const std::vector<Channel> channels = channelsOf(acquaintances);
    std::vector<Id> online;
    for (std::size_t index = 0; index < acquaintances.size(); ++index) {
        if (channels[index])
            online.push_back(acquaintances[index]);
    }
    if (mayWait)
        call.pushSoon(online, "userStatusChanged", statusOf(user));
    else
        call.push(online, "userStatusChanged", statusOf(user));
}

void Presence::leave(Call& call, const Channel& channel) {
    ChangeWatch::noteChange();
    const Channel counting = channelOf(channel->userId());
    std::string line = concat("leave: user ", channel->userId(), ", channel ", channel->id());
    if (counting != channel)
        line += concat(", not the one that counts (", counting ? concat("channel ", counting->id()) : "none", ")");
    note(call, line);
    if (counting == channel)
        goOffline(call, channel->userId());
}

void Presence::dropClosedSession(Call& call, Id user) {
    const Attendance attendance = attendanceOf(user);
    if (!attendance.channel || isOpen(call.db, attendance.session))
        return;
    ChangeWatch::noteChange();
    note(call, concat("dropClosedSessions: ", described(user, attendance.channel, attendance.session)));
    hangUp(call, attendance.channel, attendance.session, "its session was closed");
    goOffline(call, user);
}

void Presence::dropRunOutSessions(Call& call) {
    std::vector<Id> users = closeRunOutSessions(call.db);
    std::ranges::sort(users);
    users.erase(std::ranges::unique(users).begin(), users.end());
    for (const Id user : users) {
        if (user)
            dropClosedSession(call, user);
    }
}

void Presence::goOffline(Call& call, Id user) {
    ChangeWatch::noteChange();
    if (const Attendance attended = attendanceOf(user); attended.channel)
        note(call, concat("offline: ", described(user, attended.channel, attended.session)));
    std::unique_lock lock(_lock);
    _staged[user] = std::nullopt;
    lock.unlock();
    call.db.run("UPDATE users SET last_online = ? WHERE id = ?", nowMs(), user);
    announce(call, user, call.access.acquaintances(user));
    const Session caller = std::exchange(call.session, {.user = user});
    for (const Api::Step& step : call.backend.api().offlineSteps())
        step(call);
    call.session = caller;
}

bool Presence::isOnline(Id user) const {
    const std::scoped_lock lock(_lock);
    return find(user) != nullptr;
}

Presence::Attendance Presence::attendanceOf(Id user) const {
    const std::scoped_lock lock(_lock);
    const Attendance* found = find(user);
    return found ? *found : Attendance{};
}

void Presence::attend(Id user, Attendance attendance) {
    const std::scoped_lock lock(_lock);
    _staged[user] = std::move(attendance);
}

const Presence::Attendance* Presence::find(Id user) const {
    if (!_staged.empty() && _writer == std::this_thread::get_id()) {
        if (const auto staged = _staged.find(user); staged != _staged.end())
            return staged->second ? &*staged->second : nullptr;
    }
    const auto found = _online.find(user);
    return found == _online.end() ? nullptr : &found->second;
}

std::vector<Presence::Channel> Presence::channelsOf(const std::vector<Id>& users) const {
    std::vector<Channel> channels;
    channels.reserve(users.size());
    const std::scoped_lock lock(_lock);
    for (const Id user : users) {
        const Attendance* found = find(user);
        channels.push_back(found ? found->channel : nullptr);
    }
    return channels;
}

Value Presence::greetingsOf(const std::vector<Id>& users) const {
    Value greetings = Value::list();
    const std::scoped_lock lock(_lock);
    for (const Id user : users) {
        if (const Attendance* found = find(user))
            greetings.push(found->greeting);
    }
    return greetings;
}

Presence::Channel Presence::channelOf(Id user) const {
    return attendanceOf(user).channel;
}

Value Presence::statusOf(Id user) const {
    const Channel channel = channelOf(user);
    return Value::record(
        {{"user", user}, {"status", channel != nullptr}, {"stratusId", channel ? channel->login().peerId : ""}});
}

// The arrivals of a crowd are each told to everybody online: a channel gets them all at once rather than one after the
// other, and each push is encoded once for each encoding and queued as those same bytes on every channel. The
// recipients of all the pushes are looked up under one hold of the lock, each connection is kept once for the step
// rather than copied for every push that reaches it, and the pieces of each are laid out in one list, where a map and a
// list of its own for every recipient took more of a push to 200 members than its queuing did.
void Presence::invoke(const std::vector<Push>& pushes) const {
    struct Output {
        Channel channel;
        bool amf3 = true;
        std::size_t pieces = 0;
        /// Where its pieces begin in `pieces`.
        std::size_t first = 0;
        bool mayWait = true;
    };
    std::vector<Output> output;
    // For each push in turn, the output of each of its recipients online, and where those of the next one begin.
    std::vector<std::size_t> recipients;
    std::vector<std::size_t> ends;
    ends.reserve(pushes.size());
    {
        std::size_t users = 0;
        for (const Push& push : pushes)
            users += push.users.size();
        recipients.reserve(users);
        // Open addressing by the connection's address, at most half full, growing with the connections met rather than
        // with the recipients named: a crowd's arrivals name the same members over and over.
        std::vector<std::pair<const ChannelConnection*, std::size_t>> outputOf(64);
        const auto slotOf = [&](const ChannelConnection* channel) {
            const std::size_t mask = outputOf.size() - 1;
            std::size_t at =
                static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(channel) * SPREAD) >> 32) & mask;
            while (outputOf[at].first && outputOf[at].first != channel)
                at = (at + 1) & mask;
            return at;
        };
        const std::scoped_lock lock(_lock);
        for (const Push& push : pushes) {
            for (const Id user : push.users) {
                const Attendance* found = find(user);
                if (!found || !found->channel)
                    continue;
                std::size_t at = slotOf(found->channel.get());
                if (!outputOf[at].first) {
                    if (2 * (output.size() + 1) > outputOf.size()) {
                        outputOf.assign(outputOf.size() * 2, {});
                        for (std::size_t index = 0; index < output.size(); ++index)
                            outputOf[slotOf(output[index].channel.get())] = {output[index].channel.get(), index};
                        at = slotOf(found->channel.get());
                    }
                    outputOf[at] = {found->channel.get(), output.size()};
                    output.push_back({found->channel, found->amf3});
                }
                Output& piece = output[outputOf[at].second];
                recipients.push_back(outputOf[at].second);
                ++piece.pieces;
                piece.mayWait = piece.mayWait && push.mayWait;
            }
            ends.push_back(recipients.size());
        }
    }
    std::size_t laid = 0;
    for (Output& piece : output)
        piece.first = std::exchange(laid, laid + piece.pieces);
    // One for each push and each of the two object encodings, made when a recipient first needs it, and queued by
    // its address.
    std::vector<std::array<ChannelConnection::Invocation, 2>> encoded(pushes.size());
    std::vector<const ChannelConnection::Invocation*> pieces(laid);
    std::vector<std::size_t> filled(output.size());
    std::size_t next = 0;
    for (std::size_t push = 0; push < pushes.size(); ++push) {
        for (; next < ends[push]; ++next) {
            const std::size_t index = recipients[next];
            const bool amf3 = output[index].amf3;
            ChannelConnection::Invocation& bytes = encoded[push][amf3 ? 1 : 0];
            if (!bytes)
                bytes = ChannelConnection::invocation(pushes[push].operation, {pushes[push].argument},
                                                      amf3 ? ObjectEncoding::AMF3 : ObjectEncoding::AMF0);
            pieces[output[index].first + filled[index]++] = &bytes;
        }
    }
    for (const Output& piece : output)
        piece.channel->sendInvocations(std::span(pieces).subspan(piece.first, piece.pieces), piece.mayWait);
}

} // namespace qb::service
