// The fixture of the call journeys: the real service, a client for each user, and a display that a leader's capture
// program can grab.
#pragma once

#include "base/digest.h"
#include "base/text.h"
#include "journeys/contact_steps.h"
#include "support/journey.h"
#include "support/net_probes.h"
#include "support/service_client.h"
#include "support/virtual_screen.h"
#include "wire/amf0.h"

namespace qb::test {

struct CallsJourney : OnVirtualScreen, Journey, ContactSteps {
    /// How long a conference is under way when the service looks for members who are offline.
    static constexpr double OFFLINE_CHECK = 10'000;

    /// Ctrl-clicks Bob and Cat among the caller's friends, the members of the conference that he starts next.
    static void markBobAndCat(Client& caller) {
        for (const char* member : {"Bob", "Cat"}) {
            caller.click(Target(member).in("friendsTab").with("ctrl"));
            caller.advanceClock(CLICK_WINDOW);
        }
    }

    /// The caller adds the member to the call, and adds the next one only once this one is in: the call's row is
    /// listed, and the column's tabs have slid to their new heights.
    static void addToConference(Client& caller, Client& member, const std::string& memberName) {
        ringIntoCall(caller, member, memberName);
        accept(member);
        caller.sees(Target("Conference").in("usersTab"));
        caller.advanceClock(FADE);
    }

    /// Ann starts the conference of the two that she has marked, and both accept. Bob's column is open, so he sees
    /// its grid; Cat's shows as the strip.
    static void startConferenceWithBobAndCat(Client& a, Client& b, Client& c) {
        a.click(tip("Start Conference"));
        for (Client* member : {&b, &c}) {
            member->sees(part("Incoming call from"));
            member->click("Accept");
        }
        b.sees(named("videoGrid"));
        c.sees(icon("HANGUP_ICON_COLOR"));
    }

    /// Ann marks Bob and Cat, Cat's client dies, and Ann starts the conference, which rings for Bob. The service finds
    /// Cat offline once it is `OFFLINE_CHECK` under way.
    static void callBobAndCatWhoseClientDied(Client& a, Client& b, Client& c) {
        openContacts(a);
        markBobAndCat(a);
        c.kill();
        a.sees(icon("USER_ICON_BW").near("Cat"));
        a.click(tip("Start Conference"));
        b.sees(part("Incoming call from"));
    }

    /// When the service hears that the link of Bob's dead client has gone: at once, as on this machine; only after his
    /// new client has signed in; while Ann's call rings for that one; or once they talk.
    enum class Noticed { AtOnce, AfterTheNewSignIn, WhileItRings, OnceTheyTalk };

    /// Bob's client dies, he signs in again on a new one, Ann calls him there and he accepts.
    void callBobWhoseClientDied(Noticed noticed);

    std::string screenApplication() const { return concat("rtmp://127.0.0.1:", service.port("rtmp"), "/screen"); }

    Ref<ConnectionProbe> watcher(const ServiceClient& client, Id user) const {
        const auto connection = make<ConnectionProbe>();
        connection->connect(screenApplication(),
                            {concat(user), concat("peer", user), sha256Hex("channel:" + client.sessionId())});
        EXPECT_TRUE(connection->hears(RtmpStatus::CONNECT_SUCCESS));
        return connection;
    }

    /// A connection to the channel's application, where the cameras are.
    Ref<ConnectionProbe> channelWatcher(const ServiceClient& client, Id user) const {
        const auto connection = make<ConnectionProbe>();
        connection->connect(concat("rtmp://127.0.0.1:", service.port("rtmp"), "/qb"),
                            {concat(user), concat("peer", user), sha256Hex("channel:" + client.sessionId())});
        EXPECT_TRUE(connection->hears(RtmpStatus::CONNECT_SUCCESS));
        return connection;
    }

    static Ref<StreamProbe> play(const Ref<ConnectionProbe>& connection, Id owner) {
        const auto stream = make<StreamProbe>(connection);
        stream->play(concat(owner));
        return stream;
    }

    static bool hasPicture(const StreamProbe& stream) {
        return std::ranges::any_of(stream.tags, [](const FlvTag& tag) { return tag.isKeyFrame(); }) &&
               std::ranges::any_of(stream.tags, [](const FlvTag& tag) { return tag.isCodecHeader(); });
    }

    // "onMetaData", then the fields.
    static Value metadataOf(const StreamProbe& stream) {
        const auto tag = std::ranges::find_if(stream.tags, [](const FlvTag& tag) { return tag.isMetadata(); });
        if (tag == stream.tags.end())
            return {};
        const std::vector<Value> values = decodeAmf0(tag->data);
        return values.empty() ? Value() : values.back();
    }

    Team team = service.addTeam();
};

} // namespace qb::test
