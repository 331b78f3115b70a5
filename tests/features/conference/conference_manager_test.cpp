// The conference manager and the leader election, with members played by hand.
#include "base/digest.h"
#include "base/messenger.h"
#include "connections/connection_type.h"
#include "connections/hosts.h"
#include "connections/rtmfp_service.h"
#include "features/conference/service_conference_fixture.h"
#include "model/data_base.h"
#include "model/events/service_status_event.h"
#include "platform/system/deployment.h"
#include "support/net_probes.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using ConferenceManagerTest = test::ServiceConferenceFixture;

/// Bob calls Ann over the channel while her conference manager is not started yet, as when her channel connects before
/// her messenger is built; when he gives up, he leaves again before it starts.
class EarlyCallTest : public ConferenceManagerTest {
protected:
    void listenToRelays() {
        Channel::on(ServiceStatusEvent::NOTIFICATION_FROM, &scene(),
                    [this](const RTMPRelayMessage& message) { _relayed.push_back(message.type); });
    }

    void callBeforeTheManagerStarts(bool givenUp) {
        ConferenceManager::stop();
        ConferenceManager::listen();
        tell(bob, team.b.id, "startConference",
             Value::record({{"id", 0}, {"members", Value::list({team.a.id, team.b.id})}, {"sync", false}}));
        ASSERT_TRUE(relayedAtLast("startConference"));
        if (!givenUp)
            return;
        bob.operate("userLeftConf", {team.b.id, "0"});
        // Ann ignores this without a call; it only shows that the service's word came before it.
        tell(bob, team.b.id, "userBusy", Value::record({{"userName", "Bob"}, {"userColor", 0x40C040}}));
        ASSERT_TRUE(relayedAtLast("userBusy"));
    }

    /// Starts Ann's peer service and waits until it is up.
    void startPeers() {
        ServiceManager::initService(Services::RTMFP, {&scene(), [this] { _peersUp = true; }});
        ASSERT_TRUE(EventLoop::runUntil([this] { return _peersUp; }));
    }

    /// A peer link of `who`, signed in as `client`; Ann's store knows him by it.
    static Ref<test::ConnectionProbe> linkPeer(const Ref<User>& who, test::ServiceClient& client) {
        const auto link = make<test::ConnectionProbe>();
        link->connect(Hosts::rtmfp(), {Deployment::current().developerKey, concat(who->id),
                                       sha256Hex("channel:" + client.sessionId())});
        EXPECT_TRUE(link->hears(RtmpStatus::CONNECT_SUCCESS));
        who->stratusId = link->nearID();
        DataBase::users().push_back(who);
        return link;
    }

    /// Rings Ann over a peer link, as a caller's client does.
    Ref<test::StreamProbe> ring(const Ref<test::ConnectionProbe>& link) const {
        const auto ringing = make<test::StreamProbe>(link, ServiceManager::rtmfpService()->id());
        ringing->play(concat("control", team.a.id));
        return ringing;
    }

private:
    bool relayedAtLast(const char* type) {
        return EventLoop::runUntil([&] { return !_relayed.empty() && _relayed.back() == type; });
    }

    std::vector<std::string> _relayed;
    bool _peersUp = false;
};

TEST_F(ConferenceManagerTest, ABusyInviteeLeavesTheOthersInTheCallAndABusyOnlyOneEndsIt) {
    const Ref<AbstractConference> conference = callBobAndCat();
    tell(cat, team.c.id, "joinConference", Value::record({{"id", conferenceId}}));
    ASSERT_TRUE(EventLoop::runUntil([&] { return conference->activeMembers().size() == 2; }));

    // Cat is called again by someone else meanwhile, and answers that she is busy.
    tell(cat, team.c.id, "userBusy", Value::record({{"userName", "Cat"}, {"userColor", 0x40C040}}));
    ASSERT_TRUE(EventLoop::runUntil([&] { return conference->members().size() == 1; }));
    EXPECT_EQ(ConferenceManager::conference(), conference);
    EXPECT_TRUE(conference->running());
    EXPECT_THAT(conference->members(), ElementsAre(bobUser));
    EXPECT_THAT(shownTexts(), Contains("Cat is on a call"));

    tell(bob, team.b.id, "userBusy", Value::record({{"userName", "Bob"}, {"userColor", 0x40C040}}));
    ASSERT_TRUE(EventLoop::runUntil([] { return !ConferenceManager::conference(); }));
    EXPECT_FALSE(conference->running());
    EXPECT_THAT(shownTexts(), Contains("Bob is on a call"));
}

// Cat, found offline, keeps her place in the call, but the caller does not wait for her alone once Bob turns it down,
// whether he rejects it or answers that he is on another call, and before or after she is found offline.
TEST_F(ConferenceManagerTest, ACallLeftWithOnlyMembersFoundOfflineEndsWithTheLastRefusal) {
    struct Case {
        const char* type;
        Value data;
        bool foundOfflineFirst;
    };
    const Case cases[] = {
        {"userRejectConf", Value::record({{"rejected", team.b.id}}), true},
        {"userBusy", Value::record({{"userName", "Bob"}, {"userColor", 0x40C040}}), true},
        {"userRejectConf", Value::record({{"rejected", team.b.id}}), false},
        {"userBusy", Value::record({{"userName", "Bob"}, {"userColor", 0x40C040}}), false},
    };
    for (const auto& [type, data, foundOfflineFirst] : cases) {
        SCOPED_TRACE(concat(type, foundOfflineFirst ? ", Cat found offline first" : ", Bob first"));
        ConferenceManager::startConference({bobUser, catUser}, conferenceId);
        const Ref<AbstractConference> conference = ConferenceManager::conference();
        nextRelay(bob, "startConference");
        if (foundOfflineFirst)
            conference->dropOffline(catUser);
        tell(bob, team.b.id, type, data);
        ASSERT_TRUE(EventLoop::runUntil([&] { return !conference->member(team.b.id); }));
        if (!foundOfflineFirst) {
            EXPECT_EQ(ConferenceManager::conference(), conference) << "it still rings for Cat";
            conference->dropOffline(catUser);
        }
        ASSERT_TRUE(EventLoop::runUntil([] { return !ConferenceManager::conference(); }));
        EXPECT_FALSE(conference->running());
        WindowManager::removeAllWindows();
    }
}

// The service counts Ann online, and Bob calls her, as soon as her channel connects; her messenger, which starts the
// conference manager, is built only after that. Bob's call rings for her once it is, and if he has given up
// meanwhile she is told of a missed call and nothing rings.
TEST_F(EarlyCallTest, ACallThatCameBeforeTheMessengerWasBuiltRingsOnceItIs) {
    DataBase::users().push_back(bobUser);
    listenToRelays();
    for (const bool givenUp : {false, true}) {
        SCOPED_TRACE(givenUp ? "Bob gave up" : "Bob waits");
        ASSERT_NO_FATAL_FAILURE(callBeforeTheManagerStarts(givenUp));
        ConferenceManager::start();
        if (givenUp) {
            EXPECT_FALSE(ConferenceManager::conference());
            EXPECT_THAT(shownTexts(), Contains("Missed call from Bob"));
        } else {
            const Ref<AbstractConference> ringing = ConferenceManager::conference();
            ASSERT_TRUE(ringing);
            EXPECT_FALSE(ringing->running());
            EXPECT_EQ(ringing->member(team.b.id), bobUser);
            ConferenceManager::stopConference();
        }
        WindowManager::removeAllWindows();
    }
    DataBase::clear();
}

// Bob's client rings Ann's straight, over their peer link, before her messenger has started the conference manager:
// she lets it ring rather than take her for busy, and reads his offer once the manager has started.
TEST_F(EarlyCallTest, APeerCallThatCameBeforeTheMessengerWasBuiltRingsOnceItIs) {
    ASSERT_NO_FATAL_FAILURE(startPeers());
    const auto bobsPeer = linkPeer(bobUser, bob);
    const auto offer = make<test::StreamProbe>(bobsPeer, NetStream::DIRECT_CONNECTIONS);
    offer->publish(concat("info", team.b.id));

    ConferenceManager::stop();
    ConferenceManager::listen();
    const auto ringing = ring(bobsPeer);
    ASSERT_TRUE(ringing->hears(RtmpStatus::PLAY_START)) << "Bob's call is let ring";
    EXPECT_FALSE(ConferenceManager::conference());

    ConferenceManager::start();
    ASSERT_TRUE(offer->hears(RtmpStatus::PLAY_START)) << "his offer is read";
    offer->send("onInfo", {Value::list({team.a.id, team.b.id}), 0, false});
    ASSERT_TRUE(EventLoop::runUntil([] { return bool(ConferenceManager::conference()); }));
    const Ref<AbstractConference> offered = ConferenceManager::conference();
    EXPECT_EQ(offered->connectionType(), ConnectionType::RTMFP);
    EXPECT_FALSE(offered->running());
    EXPECT_EQ(offered->member(team.b.id), bobUser);

    ConferenceManager::stopConference();
}

// Bob rings Ann over their peer link before her manager has started, and gives up; Cat rings after him. Bob's
// offer is not read, and Cat's ring is let through as Bob's was, since nobody else's is held any more.
TEST_F(EarlyCallTest, APeerCallerWhoGaveUpBeforeTheMessengerWasBuiltMakesWayForTheNext) {
    ASSERT_NO_FATAL_FAILURE(startPeers());
    const Ref<User> catsUser = user(team.c.id, "Cat");
    struct Peer {
        Ref<test::ConnectionProbe> link;
        Ref<test::StreamProbe> offer;
    };
    const auto peerOf = [&](const Ref<User>& who, test::ServiceClient& client) {
        Peer peer{linkPeer(who, client), nullptr};
        peer.offer = make<test::StreamProbe>(peer.link, NetStream::DIRECT_CONNECTIONS);
        peer.offer->publish(concat("info", who->id));
        return peer;
    };
    const Peer bobs = peerOf(bobUser, bob);
    const Peer cats = peerOf(catsUser, cat);
    const auto rings = [&](const Peer& peer) { return ring(peer.link); };

    ConferenceManager::stop();
    ConferenceManager::listen();
    const auto bobRings = rings(bobs);
    ASSERT_TRUE(bobRings->hears(RtmpStatus::PLAY_START));
    std::vector<std::string> relayed;
    Channel::on(ServiceStatusEvent::NOTIFICATION_FROM, &scene(),
                [&](const RTMPRelayMessage& message) { relayed.push_back(message.type); });
    tell(bob, team.b.id, "userRejectConf", Value::record({{"rejected", team.b.id}}));
    ASSERT_TRUE(EventLoop::runUntil([&] { return !relayed.empty(); })) << "Bob's word that he gave up came";
    const auto catRings = rings(cats);
    ASSERT_TRUE(catRings->hears(RtmpStatus::PLAY_START)) << "Cat's call is let ring";

    ConferenceManager::start();
    ASSERT_TRUE(cats.offer->hears(RtmpStatus::PLAY_START)) << "her offer is read";
    EXPECT_THAT(bobs.offer->codes, Not(Contains(RtmpStatus::PLAY_START))) << "his is not";
    cats.offer->send("onInfo", {Value::list({team.a.id, team.c.id}), 0, false});
    ASSERT_TRUE(EventLoop::runUntil([] { return bool(ConferenceManager::conference()); }));
    EXPECT_EQ(ConferenceManager::conference()->member(team.c.id), catsUser);
    ConferenceManager::stopConference();
}

// Bob's call over the channel waits for Ann's manager to start, and Cat rings her over their peer link meanwhile: Cat
// takes her for busy, as she would once Bob's call rang, unless Bob has given up by then.
TEST_F(EarlyCallTest, APeerWhoRingsWhileACallOverTheChannelWaitsTakesHerForBusy) {
    ASSERT_NO_FATAL_FAILURE(startPeers());
    DataBase::users().push_back(bobUser);
    const auto catsPeer = linkPeer(user(team.c.id, "Cat"), cat);
    listenToRelays();
    for (const bool givenUp : {false, true}) {
        SCOPED_TRACE(givenUp ? "Bob gave up" : "Bob waits");
        ASSERT_NO_FATAL_FAILURE(callBeforeTheManagerStarts(givenUp));
        const auto ringing = ring(catsPeer);
        EXPECT_TRUE(ringing->hears(givenUp ? RtmpStatus::PLAY_START : RtmpStatus::PLAY_FAILED));
        ConferenceManager::start();
        if (!givenUp) {
            ASSERT_TRUE(ConferenceManager::conference());
            EXPECT_EQ(ConferenceManager::conference()->member(team.b.id), bobUser) << "Bob's call rings";
        }
        ConferenceManager::stopConference();
        WindowManager::removeAllWindows();
    }
}

TEST_F(ConferenceManagerTest, TheVoteCountsOnlyWhoJoinedAndTheLeaderIsForgottenWithTheConference) {
    const Ref<AbstractConference> conference = callBobAndCat();
    ConferenceLeaderActivityManager::askToLead();
    EXPECT_EQ(nextRelay(bob, "leaderVoting")["data"]["data"]["type"], "leaderVoting");

    // Cat, who never answered the call, is not waited for.
    bobTellsLeader(
        "leaderVoting",
        Value::record({{"type", "votingResult"}, {"from", team.b.id}, {"candidateId", team.a.id}, {"allow", true}}));
    ASSERT_TRUE(EventLoop::runUntil([] { return ConferenceLeaderActivityManager::isLeading(); }));
    EXPECT_EQ(ConferenceLeaderActivityManager::conferenceLeader(), UserInfo::user());

    ConferenceManager::stopConference();
    EXPECT_FALSE(ConferenceLeaderActivityManager::conferenceLeader());
    EXPECT_FALSE(UserInfo::user()->isConferenceLeader());
}

TEST_F(ConferenceManagerTest, LeaderRecordsCountOnlyFromAMemberAboutHimselfAndActivityOnlyFromTheLeader) {
    callBobAndCat();
    std::vector<std::string> heard;
    const auto note = [&](const char* what, const char* about) {
        return [&heard, what, about](const Value& message) {
            heard.push_back(concat(what, " ", message["data"][about].toId()));
        };
    };
    Messenger::addEventListener(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, &scene(), note("activity", "from"));
    Messenger::addEventListener(ServiceStatusEvent::INCOMING_CONFRENCE_LEADER_CHANGED, &scene(),
                                note("leader", "itemID"));
    Messenger::addEventListener(ServiceStatusEvent::INCOMING_CONFERENCE_LEADER_VOTING, &scene(), note("vote", "from"));

    // Bob leads nothing yet, and speaks for nobody but himself.
    bobTellsLeader("leaderActivity", Value::record({{"from", team.b.id}, {"action", "switchView"}}));
    bobTellsLeader("conferenceLeaderChanged", Value::record({{"itemID", team.a.id}, {"isConfLeader", true}}));
    bobTellsLeader("conferenceLeaderChanged", Value::record({{"itemID", team.c.id}, {"isConfLeader", true}}));
    bobTellsLeader("leaderVoting",
                   Value::record({{"type", "leaderVoting"}, {"from", team.c.id}, {"userId", team.c.id}}));
    bobTellsLeader("leaderVoting",
                   Value::record({{"type", "leaderVoting"}, {"from", team.b.id}, {"userId", team.c.id}}));
    bobTellsLeader("conferenceLeaderChanged", Value::record({{"itemID", team.b.id}, {"isConfLeader", true}}));
    ASSERT_TRUE(EventLoop::runUntil([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre(concat("leader ", team.b.id)));
    EXPECT_FALSE(UserInfo::user()->isConferenceLeader()) << "nobody is made leader without having asked";
    EXPECT_TRUE(bobUser->isConferenceLeader());
    EXPECT_TRUE(ConferenceLeaderActivityManager::isContentLocked());

    bobTellsLeader("leaderActivity", Value::record({{"from", team.b.id}, {"action", "switchView"}}));
    ASSERT_TRUE(EventLoop::runUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard.back(), concat("activity ", team.b.id));
}

} // namespace
} // namespace qb
