// The conference manager and the leader election of Ann's client in this process, on the real service; Bob and Cat
// are invited, and their clients are played by hand on channels of their own.
#include "base/messenger.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/channel.h"
#include "connections/hosts.h"
#include "connections/service_manager.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "model/events/service_status_event.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/deployment.h"
#include "support/port_gate.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr Id CONFERENCE = 305;

class ConferenceManagerTest : public test::UiFixture {
protected:
    ConferenceManagerTest() {
        Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        Deployment::setCurrent(deployment);
        Hosts::config(deployment);
        ServiceManager::initService(Services::AMF);
        const auto keepSession = [](const AMFResult& answer) { Hosts::setSessionId(answer.data["sessionId"].text()); };
        amfService().addRequest(AMFServiceMethod::LOGIN, keepSession, {}, team.a.email, team.a.password);
        EXPECT_TRUE(EventLoop::runUntil([] { return amfService().idle(); }));
        UserInfo::setUser(make<User>(Value::record({{"id", team.a.id}, {"name", "Ann"}})));
        ServiceManager::initService(Services::RTMP);
        EXPECT_TRUE(EventLoop::runUntil([] { return Channel::isUp(); }));
        // Relays reach her only once the service counts this channel as hers, which it tells her acquaintances.
        EXPECT_TRUE(bob.next("userStatusChanged")["status"].truthy());
        ConferenceManager::start();
        ConferenceLeaderActivityManager::initialize();
    }

    void TearDown() override {
        ConferenceLeaderActivityManager::dispose();
        ConferenceManager::stop();
        WindowManager::removeAllWindows();
        for (const Services connection : {Services::RTMP, Services::AMF})
            ServiceManager::closeService(connection);
        UserInfo::setUser(nullptr);
        UiFixture::TearDown();
    }

    static Ref<User> user(Id id, const std::string& name) {
        return make<User>(Value::record({{"id", id}, {"name", name}, {"color", 0x40C040}, {"online", true}}));
    }

    /// Ann calls Bob and Cat; Bob answers, Cat does not.
    Ref<AbstractConference> callBobAndCat() {
        ConferenceManager::startConference({bobUser, catUser}, CONFERENCE);
        const Ref<AbstractConference> conference = ConferenceManager::conference();
        EXPECT_TRUE(conference && conference->running());
        nextRelay(bob, "startConference");
        tell(bob, team.b.id, "joinConference", Value::record({{"id", CONFERENCE}}));
        EXPECT_TRUE(EventLoop::runUntil([&] { return !conference->activeMembers().empty(); }));
        return conference;
    }

    /// The next relay of that type, past those of others. The client in this process sends only while its loop runs.
    static Value nextRelay(test::ServiceClient& client, const std::string& type) {
        Value found;
        EXPECT_TRUE(EventLoop::runUntil([&] {
            for (const Value& relay : client.received("relay"))
                if (found.isUndefined() && relay["type"].text() == type)
                    found = relay;
            return !found.isUndefined();
        })) << type;
        return found;
    }

    void tell(test::ServiceClient& client, Id from, const std::string& type, Value data) {
        client.operate("notifyOthers", {from, type, Value::list({team.a.id}), std::move(data)});
    }

    /// A leader record from Bob, as his conference object relays it.
    void bobTellsLeader(const std::string& type, Value record) {
        tell(bob, team.b.id, type, Value::record({{"id", CONFERENCE}, {"data", std::move(record)}}));
    }

    test::SyntheticDevices devices{{0xE04040}, {440}};
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::ServiceClient bob{service, team.b};
    test::ServiceClient cat{service, team.c};
    Ref<User> bobUser = user(team.b.id, "Bob");
    Ref<User> catUser = user(team.c.id, "Cat");
};

TEST_F(ConferenceManagerTest, ABusyInviteeLeavesTheOthersInTheCallAndABusyOnlyOneEndsIt) {
    const Ref<AbstractConference> conference = callBobAndCat();
    tell(cat, team.c.id, "joinConference", Value::record({{"id", CONFERENCE}}));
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
