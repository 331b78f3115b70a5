// A conference without a transport, whose members' streams and comings and goings a test sets by hand.
#pragma once

#include "base/lists.h"
#include "base/text.h"
#include "connections/user_stream.h"
#include "features/conference/abstract_conference.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/net/net_connection.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"

namespace qb::test {

// Changes the base class's lists directly and dispatches the event last, so a listener that looks
// at the conference finds it already up to date.
class HandConference : public AbstractConference {
public:
    using AbstractConference::AbstractConference;

    // Adds a fresh stream at each call, so a member who comes back after leave gets a new one, not
    // the one he had before.
    Ref<UserStream> join(const Ref<User>& member) {
        if (!contains(_members, member))
            _members.push_back(member);
        addOnce(_activeMembers, member);
        removeFirst(_offlineMembers, member);
        const auto stream = _incomingStreams.emplace_back(make<UserStream>(make<NetConnection>(), member));
        dispatchEvent(ConferenceEvent::USER_JOIN, member);
        return stream;
    }

    // The member goes from the member list too, not just from the active ones, and his stream is
    // dropped before listeners hear of it.
    void leave(const Ref<User>& member) {
        removeFirst(_incomingStreams, streamOf(member));
        removeFirst(_activeMembers, member);
        removeFirst(_members, member);
        dispatchEvent(ConferenceEvent::USER_LEAVE, member);
    }

    // Nothing is stored here: the mode travels in the event, beside the stream that tells whose it
    // is.
    void changeRemoteMode(const Ref<User>& member, const std::string& mode) {
        dispatchEvent(ConferenceEvent::REMOTE_MODE_CHANGE, {streamOf(member), mode});
    }
};

class ConferenceFixture : public UiFixture {
protected:
    // Runs after the fields are initialised, so Ann exists by then; the destructor clears her as
    // the current user before the fields are released.
    ConferenceFixture() { UserInfo::setUser(ann); }
    ~ConferenceFixture() override { UserInfo::setUser(nullptr); }

    static Ref<User> user(Id id, const std::string& name) {
        return make<User>(Value::record({{"id", id}, {"name", name}, {"color", 0x40C040}, {"online", true}}));
    }

    /// Bob and Cat are in the call; Dan is invited and has not answered.
    Ref<HandConference> runningConference() {
        const auto conference = make<HandConference>(Users{bob, cat, dan});
        conference->start();
        conference->join(bob);
        conference->join(cat);
        return conference;
    }

    SyntheticDevices devices{{0xE04040}, {440}};
    Ref<User> ann = user(1, "Ann");
    Ref<User> bob = user(2, "Bob");
    Ref<User> cat = user(3, "Cat");
    Ref<User> dan = user(4, "Dan");
};

} // namespace qb::test
