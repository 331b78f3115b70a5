// The fixture of the call journeys: the real service, a client for each user, and a display that a leader's capture
// program can grab.
#pragma once

#include "base/digest.h"
#include "base/text.h"
#include "support/journey.h"
#include "support/net_probes.h"
#include "support/service_client.h"
#include "support/virtual_screen.h"
#include "wire/amf0.h"

namespace qb::test {

struct CallsJourney : OnVirtualScreen, Journey {
    static constexpr double FADE = 500;
    // A click on a contact row takes effect when its double-click window has passed.
    static constexpr double CLICK_WINDOW = 500;
    static constexpr int MOST_NOTCHES = 10;
    /// How long a conference is under way when the service looks for members who are offline.
    static constexpr double OFFLINE_CHECK = 10'000;

    static void openContacts(Client& client) {
        client.click(tip("Open Contacts"));
        client.advanceClock(FADE);
        client.sees("FRIENDS");
    }

    /// During a call the Video tab leaves the others less room: a row below their fold is scrolled to first.
    static void pick(Client& client, const std::string& name, const char* tab = "friendsTab") {
        const Target row = Target(name).in(tab);
        for (int notch = 0; notch < MOST_NOTCHES && !client.shows(row); ++notch)
            client.wheel(named(tab), 1);
        client.click(row);
        client.advanceClock(CLICK_WINDOW);
    }

    /// Ctrl-clicks Bob and Cat among the caller's friends, the members of the conference that he starts next.
    static void markBobAndCat(Client& caller) {
        for (const char* member : {"Bob", "Cat"}) {
            caller.click(Target(member).in("friendsTab").with("ctrl"));
            caller.advanceClock(CLICK_WINDOW);
        }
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

    /// The caller picks the callee among his friends and calls; the callee accepts.
    static void call(Client& caller, Client& callee, const std::string& calleeName) {
        openContacts(caller);
        pick(caller, calleeName);
        caller.click(tip("Call"));
        callee.sees(part("Incoming call from"));
        callee.click("Accept");
        callee.sees(icon("HANGUP_ICON_COLOR"));
    }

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
