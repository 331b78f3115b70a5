// A conference straight between two clients: Ann's runs here, and Bob's client is played by hand on a peer
// connection of his own.
#include "base/date.h"
#include "base/digest.h"
#include "base/text.h"
#include "connections/hosts.h"
#include "connections/rtmfp_service.h"
#include "connections/service_manager.h"
#include "features/conference/engine/rtmfp_call.h"
#include "features/conference/engine/rtmfp_conference.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/deployment.h"
#include "support/net_probes.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Goes into both sides' stream names for the group conference; the one-to-one calls below use
// callId of the two users instead.
constexpr Id CONFERENCE = 305;

// Starts each test with both peers connected. Ann's side is the code under test; on Bob's side
// something happens only when a test publishes, plays, sends or closes a stream for him, so the
// tests decide the order of events.
class PeerConferenceTest : public test::UiFixture {
protected:
    PeerConferenceTest() {
        const Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        test::signInHere(deployment, team.a, test::UserData::SKIP);
        UserInfo::setUser(make<User>(Value::record({{"id", team.a.id}, {"name", "Ann"}})));
        bool up = false;
        ServiceManager::initService(Services::RTMFP, {&scene(), [&up] { up = true; }});
        EXPECT_TRUE(EventLoop::runUntil([&up] { return up; }));

        // The third credential is a hash over Bob's channel session id, so bobsClient has to be
        // signed in before this peer connects.
        bobsPeer->connect(Hosts::rtmfp(),
                          {deployment.developerKey, concat(team.b.id), sha256Hex("channel:" + bobsClient.sessionId())});
        EXPECT_TRUE(bobsPeer->hears(RtmpStatus::CONNECT_SUCCESS));
        // The peer id is known only after the connect has succeeded, hence the wait above. Ann's
        // side finds the streams Bob publishes through this id on his User.
        bob->stratusId = bobsPeer->nearID();
    }

    // The services and the signed-in user are static, so they are let go here or they would carry
    // over into the next test.
    void TearDown() override {
        for (const Services connection : {Services::RTMFP, Services::AMF})
            ServiceManager::closeService(connection);
        UserInfo::setUser(nullptr);
        UiFixture::TearDown();
    }

    // Direct mode means that a peer fetches the stream from Bob's own connection. The tests use
    // two kinds of name: for user 7 and conference 305 they would be control7 and outgoing7_305.
    Ref<test::StreamProbe> bobPublishes(const std::string& name) const {
        const auto stream = make<test::StreamProbe>(bobsPeer, NetStream::DIRECT_CONNECTIONS);
        stream->publish(name);
        return stream;
    }

    /// Bob plays Ann's stream of that conference, straight from her.
    Ref<test::StreamProbe> bobPlaysAnn(Id conference = CONFERENCE) const {
        // Ann's peer id in place of DIRECT_CONNECTIONS makes this a playing stream, fed from her
        // connection.
        const auto stream = make<test::StreamProbe>(bobsPeer, ServiceManager::rtmfpService()->id());
        stream->play(concat("outgoing", team.a.id, "_", conference));
        return stream;
    }

    // Writes each event as one entry in heard, in order of arrival, so a test can compare the
    // whole sequence and an event that comes twice shows up as an extra entry. Call it before
    // start(), or early events go unrecorded.
    void listen(AbstractConference& conference) {
        conference.on(ConferenceEvent::USER_JOIN, &scene(),
                      [this](const Ref<User>& user) { heard.push_back("join " + user->name()); });
        conference.on(ConferenceEvent::USER_LEAVE, &scene(), [this](const Ref<User>& user) {
            // The leader flag is read while the event is being delivered, so the entry tells
            // whether he still led at that moment.
            heard.push_back(concat("leave ", user->name(), user->isConferenceLeader() ? " leading" : ""));
        });
        conference.on(ConferenceEvent::INCOMING_MESSAGE, &scene(),
                      [this](const Ref<Message>& message) { heard.push_back("says " + message->text); });
        conference.on(ConferenceEvent::USER_BUSY, &scene(), [this] { heard.push_back("busy"); });
        conference.on(ConferenceEvent::USER_ACCEPT, &scene(), [this](const Ref<User>&) { heard.push_back("accept"); });
        conference.on(ConferenceEvent::USER_HANGUP, &scene(), [this] { heard.push_back("hang up"); });
    }

    /// A sync between Ann and Bob that Bob ends by closing his stream; Ann called it and Bob took it, or Bob called.
    void endSync(bool annCalls) {
        // The call under test works out its id from the same two users, so Bob's stream name must
        // use callId too or Ann would never find his stream.
        const Id id = callId(team.a.id, team.b.id);
        const auto control = bobPublishes(concat("control", team.b.id));
        const auto bobsStream = bobPublishes(concat("outgoing", team.b.id, "_", id));
        const auto call = make<RTMFPCall>(bob);
        // The second argument makes this a sync; the calls that ring pass false.
        call->start(annCalls, true);
        ASSERT_TRUE(bobsStream->hears(RtmpStatus::PLAY_START));
        if (annCalls) {
            bobsStream->send("onCallAccepted", {team.b.id});
            // The acceptance has to arrive before Bob closes his stream, or the sync would end as
            // one never taken and show the missed text instead of the left one.
            ASSERT_TRUE(EventLoop::runUntil([&] { return call->accepted(); }));
            EXPECT_EQ(call->mode(), ConferenceMode::NONE) << "a sync carries no sound or picture";
        }
        bobsStream->close();
        ASSERT_TRUE(EventLoop::runUntil([&] { return !call->running(); }));
        call->remove();
    }

    // Members are built in this order and destroyed in reverse: the service comes first, the team
    // is added to it, and Bob's client signs in as a member of that team.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::ServiceClient bobsClient{service, team.b};
    Ref<test::ConnectionProbe> bobsPeer = make<test::ConnectionProbe>();
    Ref<User> bob = make<User>(Value::record({{"id", team.b.id}, {"name", "Bob"}, {"online", true}}));
    std::vector<std::string> heard;
};

TEST_F(PeerConferenceTest, AMemberJoinsByPlayingOurStreamSpeaksOnlyForHimselfAndLeavesOnce) {
    const auto control = bobPublishes(concat("control", team.b.id));
    const auto bobsStream = bobPublishes(concat("outgoing", team.b.id, "_", CONFERENCE));
    const auto conference = make<RTMFPConference>(Users{bob}, CONFERENCE);
    listen(*conference);
    conference->start(true, false);
    ASSERT_TRUE(conference->running());

    // Ann plays Bob's control stream, which rings him, and his conference stream; he has joined once he plays hers.
    ASSERT_TRUE(control->hears(RtmpStatus::PLAY_START));
    ASSERT_TRUE(bobsStream->hears(RtmpStatus::PLAY_START));
    EXPECT_THAT(heard, IsEmpty());
    const auto bobHearsAnn = bobPlaysAnn();
    ASSERT_TRUE(EventLoop::runUntil([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre("join Bob"));
    EXPECT_THAT(conference->activeMembers(), ElementsAre(bob));
    EXPECT_TRUE(bob->call());

    // Both messages travel down Bob's stream in order, so once hello has been heard the one under
    // Cat's id has been dealt with. It was dropped, since heard holds only the join and hello.
    bobsStream->send("onMessage", {team.c.id, "in Cat's name"});
    bobsStream->send("onMessage", {team.b.id, "hello"});
    ASSERT_TRUE(EventLoop::runUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard.back(), "says hello");

    conference->sendMessage(make<Message>(UserInfo::user(), "hi", Date::now()));
    EXPECT_TRUE(bobHearsAnn->receives(FlvTag::script("onMessage", {team.a.id, "hi"})));
    // One message received and one sent; the one under Cat's id would make it three.
    EXPECT_EQ(conference->history().size(), 2u);

    // Those who hear of the leaving still see that he led; afterwards he leads nothing.
    bob->setIsConferenceLeader(true);
    bobsStream->close();
    ASSERT_TRUE(EventLoop::runUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard.back(), "leave Bob leading");
    EXPECT_FALSE(bob->isConferenceLeader());
    // Leaving takes Bob out of the members altogether, not just out of the active ones, and lets
    // go of his incoming stream.
    EXPECT_THAT(conference->members(), IsEmpty());
    EXPECT_THAT(conference->incomingStreams(), IsEmpty());
    conference->remove();
}

TEST_F(PeerConferenceTest, ACallThatTheOtherClientWillNotLetRingIsBusy) {
    const auto control = bobPublishes(concat("control", team.b.id));
    // Answering false turns away the peer that asks to play this stream, so Ann's ring never gets
    // through and the call ends as busy without any join.
    control->onPeerConnect(control.get(), [](const std::string&) { return false; });
    const auto call = make<RTMFPCall>(bob);
    listen(*call);
    call->start(true, false);
    ASSERT_TRUE(call->running());

    ASSERT_TRUE(EventLoop::runUntil([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre("busy"));
    EXPECT_THAT(shownTexts(), Contains("Bob busy."));
    EXPECT_FALSE(call->running());
    EXPECT_FALSE(bob->call());
    call->remove();
}

TEST_F(PeerConferenceTest, AnAcceptedCallEndsWhenTheOtherSideHangsUp) {
    const Id id = callId(team.a.id, team.b.id);
    const auto control = bobPublishes(concat("control", team.b.id));
    const auto bobsStream = bobPublishes(concat("outgoing", team.b.id, "_", id));
    const auto call = make<RTMFPCall>(bob);
    listen(*call);
    call->start(true, false);
    ASSERT_TRUE(control->hears(RtmpStatus::PLAY_START));
    const auto bobHearsAnn = bobPlaysAnn(id);
    ASSERT_TRUE(EventLoop::runUntil([&] { return !heard.empty(); }));
    // Bob has joined by playing Ann's stream but has not accepted yet, so no sound or picture may
    // flow. Only onCallAccepted raises the mode, to one that sends audio alone.
    EXPECT_EQ(call->mode(), ConferenceMode::NONE);

    bobsStream->send("onCallAccepted", {team.b.id});
    ASSERT_TRUE(EventLoop::runUntil([&] { return heard.size() == 2; }));
    EXPECT_TRUE(call->accepted());
    EXPECT_EQ(call->mode(), ConferenceMode::IN_ALL_OUT_AUDIO);

    bobsStream->close();
    ASSERT_TRUE(EventLoop::runUntil([&] { return !call->running(); }));
    // The leave must be heard before the hang up: losing its one other member is what ends the
    // call.
    EXPECT_THAT(heard, ElementsAre("join Bob", "accept", "leave Bob", "hang up"));
    EXPECT_THAT(shownTexts(), Contains("Bob left the call."));
    EXPECT_FALSE(bob->call());
    call->remove();
}

// A sync call is one that another client opened; its endings say so.
TEST_F(PeerConferenceTest, ASyncThatIsNotTakenIsAMissedSync) {
    // Bob is the caller here and Ann never takes the sync, so his closing stream leaves it missed.
    endSync(false);
    EXPECT_THAT(shownTexts(), Contains("Missed sync from Bob"));
}

TEST_F(PeerConferenceTest, ATakenSyncCarriesNothingAndEndsWithALeftSync) {
    endSync(true);
    EXPECT_THAT(shownTexts(), Contains("Bob left the sync."));
}

} // namespace
} // namespace qb
