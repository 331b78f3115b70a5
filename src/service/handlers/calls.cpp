// Running calls: the relays that set them up and end them, and who may publish and play cameras and screens.
#include "base/text.h"
#include "service/api/backend.h"
#include "service/channel/channel_rules.h"
#include "service/handlers/handlers.h"

#include <mutex>

namespace qb::service {
namespace {

constexpr const char* SCREEN_APPLICATION = "screen";
constexpr std::string_view CAMERA_PREFIX = "outgoing";

void reportRejection(Call& call, Id to) {
    call.invoke({to}, "userRejectConf", Value::record({{"rejected", call.user()}}));
}

void part(Call& call, Id one, Id other) {
    call.calls.dismiss(one, other);
    call.calls.dismiss(other, one);
    call.recheckPlayers();
}

void leaveCall(Call& call) {
    // Those who have not answered yet would ring for ever.
    for (const Id guest : call.calls.guestsOf(call.user()))
        if (!call.calls.hasAdmitted(guest, call.user()))
            reportRejection(call, guest);
    call.calls.leave(call.user());
    call.recheckPlayers();
}

void goOffline(Call& call) {
    if (!call.calls.guestsOf(call.user()).empty())
        leaveCall(call);
    for (const Id host : call.calls.hostsOf(call.user())) {
        call.calls.dismiss(host, call.user());
        reportRejection(call, host);
    }
    call.calls.revokeScreenToken(call.user());
}

// A client does not ring for a conference with a stranger in it, so each hears only of the members whom he knows.
Value invitation(Call& call, const Value& data, Id recipient) {
    call.calls.admit(call.user(), recipient);
    Value known = Value::list();
    for (const Value& member : data["members"].items())
        if (member.toId() == recipient || call.access.knows(recipient, member.toId()))
            known.push(member);
    return Value::record({{"id", data["id"]}, {"members", known}, {"sync", data["sync"]}});
}

Value withinCall(Call& call, const Value& data, Id recipient) {
    return call.calls.together(call.user(), recipient) ? data : Value();
}

Value entering(Call& call, const Value& data, Id recipient) {
    call.calls.admit(call.user(), recipient);
    return withinCall(call, data, recipient);
}

// Any member may bring another, and the recipient's client will expect him from now on. Nobody brings himself.
Value newMember(Call& call, const Value& data, Id recipient) {
    const Id added = data["newMember"].toId();
    if (added == call.user())
        throw Refusal::forbidden();
    if (!call.calls.together(call.user(), recipient) || !call.access.knows(recipient, added))
        return {};
    if (added != recipient)
        call.calls.admit(recipient, added);
    return data;
}

Value rejection(Call& call, const Value& data, Id recipient) {
    if (data["rejected"].toId() != call.user())
        return {};
    part(call, call.user(), recipient);
    return data;
}

// Only the inviter is told by the busy client, but all of his members are waiting for it.
Value busy(Call& call, const Value& data, Id inviter) {
    if (!call.calls.hasAdmitted(inviter, call.user()) || call.calls.hasAdmitted(call.user(), inviter))
        return data;
    call.calls.dismiss(inviter, call.user());
    for (const Id member : call.calls.guestsOf(inviter)) {
        if (!call.calls.hasAdmitted(call.user(), member)) {
            call.calls.dismiss(member, call.user());
            reportRejection(call, member);
        }
    }
    return data;
}

Value refusalOfInvitation(Call& call, const Value& data, Id inviter) {
    return call.calls.hasAdmitted(inviter, call.user()) ? data : Value();
}

// Stands for the relays above in a conference between peers.
void admitPeer(Call& call) {
    if (call.id(1) == call.user() || !call.access.knows(call.user(), call.id(1)))
        throw Refusal::forbidden();
    call.calls.admit(call.user(), call.id(1));
}

/// Combines the answers of several clients, which come on their own threads. Those who have not answered when the
/// poll ends count as no, and what comes after the answer is passed over, so that it is given once.
class Poll {
public:
    Poll(std::size_t voters, Api::Answer answer) : _outstanding(voters), _answer(std::move(answer)) {}

    void count(bool yes) {
        std::unique_lock lock(_mutex);
        _unanimous = _unanimous && yes;
        if (_answer && --_outstanding == 0)
            settle(std::move(lock));
    }

    void end() {
        std::unique_lock lock(_mutex);
        _unanimous = false;
        if (_answer)
            settle(std::move(lock));
    }

private:
    // The answer is let go once given, so that a client who never answers holds nothing of the asker's.
    void settle(std::unique_lock<std::mutex> lock) {
        const Api::Answer answer = std::exchange(_answer, {});
        const bool unanimous = _unanimous;
        lock.unlock();
        answer(unanimous);
    }

    std::mutex _mutex;
    std::size_t _outstanding;
    bool _unanimous = true;
    Api::Answer _answer;
};

// The asker's client waits 5 s for the answer, and adds the member even when the answer comes after that, so the poll
// ends well within it, counting those who have not answered as no; a client answers from what it knows, at once. Each
// asked client is sent the whole list, so that a question costs the square of its length, and a conference whose
// members all play each other's cameras never has hundreds.
constexpr auto POLL_TIME = std::chrono::seconds(3);
constexpr std::size_t MOST_NAMED = 256;

void canConnectRTMFP(Call& call, const Api::Answer& answer) {
    std::set<Id> users{call.user()};
    for (const Value& id : call[1].items())
        users.insert(id.toId());
    if (users.size() > MOST_NAMED)
        throw Refusal::invalid(concat("A question names at most ", MOST_NAMED, " users."));
    const auto poll = std::make_shared<Poll>(users.size(), answer);
    const Value request = Value::record({{"users", std::vector(users.begin(), users.end())}});
    std::vector<Presence::Channel> asked;
    for (const Id user : users) {
        const bool mayAsk = user == call.user() || call.access.knows(call.user(), user);
        asked.push_back(mayAsk ? call.presence.channelOf(user) : nullptr);
    }
    // Asked as every push is sent, once the work is committed and in its order, and not by a run that is undone.
    call.afterCommit([poll, request, asked = std::move(asked), &alarms = call.backend.alarms()] {
        alarms.after(POLL_TIME, [poll = std::weak_ptr(poll)] {
            if (const auto open = poll.lock())
                open->end();
        });
        for (const Presence::Channel& channel : asked) {
            if (channel)
                channel->invoke("canConnectRTMFP", {request},
                                [poll](const std::optional<Value>& result) { poll->count(result && result->isSet()); });
            else
                poll->count(false);
        }
    });
}

// "outgoing17_305" is user 17's camera in conference 305.
Id ownerOfCamera(const std::string& name) {
    const std::size_t end = name.find('_');
    if (!name.starts_with(CAMERA_PREFIX) || end == std::string::npos)
        return 0;
    return Value(name.substr(CAMERA_PREFIX.size(), end - CAMERA_PREFIX.size())).toId();
}

// A client that came with a screen token has no session, and may do nothing but publish that screen.
bool mayWatch(const Call& call, Id owner) {
    return call.session.id && (owner == call.user() || call.calls.together(call.user(), owner));
}

void addStreamRules(Api& api) {
    api.streams(std::string(CHANNEL_APPLICATION),
                {.mayPublish = [](Call& call,
                                  const auto& name) { return call.session.id && ownerOfCamera(name) == call.user(); },
                 .mayPlay = [](Call& call, const auto& name) { return mayWatch(call, ownerOfCamera(name)); },
                 .onUnpublish = leaveCall});
    api.streams(SCREEN_APPLICATION,
                {.mayPublish = [](Call& call, const auto& name) { return name == concat(call.user()); },
                 .mayPlay = [](Call& call, const auto& name) { return mayWatch(call, Value(name).toId()); }});
    api.question("getScreenToken", [](Call& call) { return call.calls.screenToken(call.user()); });
    api.streamTokens([](Call& call, const std::string& token) { return call.calls.userOfScreenToken(token); });
}

} // namespace

void addCallHandlers(Api& api) {
    api.relay("startConference", invitation);
    api.relay("publishStream", entering);
    api.relay("joinConference", entering);
    api.relay("addNewUserToConference", newMember);
    api.relay("userRejectConf", rejection);
    api.relay("userBusy", busy);
    api.relay("rejectCall", refusalOfInvitation);
    for (const char* type : {"acceptCall", "conferenceModeChange", "customEvent", "leaderActivity", "leaderVoting",
                             "conferenceLeaderChanged", "laserPositionDesktop"})
        api.relay(type, withinCall);

    api.operation("userAddToConf", admitPeer);
    api.operation("userLeftConf", leaveCall);
    api.deferredQuestion("canConnectRTMFP", canConnectRTMFP);
    api.onOffline(goOffline);
    addStreamRules(api);
}

} // namespace qb::service
