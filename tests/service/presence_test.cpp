/*
 * Drives the service's live channel from several clients at once and checks who is told what, in
 * which order and how often. A client signs in for a session, then opens a channel with a proof
 * made from that session; from there it is greeted with those online, hears of arrivals and
 * departures, and can send messages and relays. Ann is connected before each fixture test begins,
 * so she is usually the witness of what the others do. Some tests cut the link, restart the
 * service or edit a session's row, and one reads the presence log.
 */
#include "base/digest.h"
#include "base/text.h"
#include "service/channel/channel_loop.h"
#include "service/store/database.h"
#include "service/system/time.h"
#include "support/blocking_channel.h"
#include "support/environment.h"
#include "support/port_gate.h"
#include "support/service_client.h"

#include <atomic>
#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <thread>

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// "2026-12-29 21:24:51.094 "
constexpr std::size_t TIME_WIDTH = 24;

class ServicePresence : public testing::Test {
protected:
    // The whole notice as acquaintances receive it, so that comparing with it also catches a
    // missing or surplus field. The peer name is sent for an arrival and left blank for a
    // departure.
    static Value status(const TestUser& user, bool online) {
        return Value::record({{"notification", "userStatusChanged"},
                              {"user", user.id},
                              {"status", online},
                              {"stratusId", online ? concat("peer", user.id) : ""}});
    }

    /// A user's entry in the list of those online that greets a new channel.
    static Value onlineEntry(const TestUser& user) {
        return Value::record({{"id", user.id}, {"stratusId", concat("peer", user.id)}});
    }

    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
};

TEST_F(ServicePresence, TheChannelNeedsTheUsersOwnProof) {
    // This proof is sound for Ann's session. The three attempts below spoil one thing each:
    // another user's id, the bare session id in place of its digest, and no proof at all.
    const std::string proof = sha256Hex("channel:" + ann.sessionId());
    ServiceClient intruder(service);
    EXPECT_FALSE(intruder.connect(team.b.id, "peer", proof));
    EXPECT_FALSE(intruder.connect(team.a.id, "peer", ann.sessionId()));
    EXPECT_FALSE(intruder.connect(team.a.id, "peer", ""));
}

TEST_F(ServicePresence, AcquaintancesSeeEachOtherComeAndGo) {
    // The stranger connects before Bob, so her absence from his greeting shows that she was left
    // out, not that she was late.
    ServiceClient stranger(service, eve), bob(service, team.b);
    // The greeting lists the newcomer himself first, then his acquaintance.
    EXPECT_EQ(bob.next("usersOnline")["users"], Value::list({onlineEntry(team.b), onlineEntry(team.a)}));
    EXPECT_EQ(ann.next("userStatusChanged"), status(team.b, true));
    EXPECT_EQ(ann.operate("getUserStatus", {concat(team.b.id)}).value()["status"], Value(true));
    EXPECT_FALSE(stranger.operate("getUserStatus", {concat(team.b.id)}));

    bob.data("Service_Auth.logoff");
    EXPECT_EQ(ann.next("userStatusChanged"), status(team.b, false));
    EXPECT_THAT(stranger.received("userStatusChanged"), IsEmpty());
}

// An arrival may wait a moment to go to those online with the arrivals after it, but never behind what follows it,
// which takes it along at once: were it kept waiting too, the quickest of a few rounds would take most of the moment.
TEST_F(ServicePresence, AnArrivalReachesThoseOnlineBeforeWhatFollowsIt) {
    // Gives the position just past the last occurrence, or 0 if there is none: for the names a, b,
    // a, the result for a is 3. Taking the last one keeps names from earlier rounds from deciding
    // the comparison.
    const auto lastOf = [](const std::vector<std::string>& names, const std::string& name) {
        return std::ranges::find(names.rbegin(), names.rend(), name).base() - names.begin();
    };
    // The shortest of three rounds counts, so one slow round on a busy machine does not fail the
    // test.
    auto quickest = std::chrono::steady_clock::duration::max();
    for (int round = 0; round < 3; ++round) {
        ServiceClient bob(service, team.b);
        const auto sent = std::chrono::steady_clock::now();
        bob.operate("sendMessage", {"0", concat(team.a.id), "hello"});
        EXPECT_EQ(ann.next("incomingMessage")["msg"].text(), "hello");
        // The clock stops before the status notice is taken, so the time is that of the message
        // alone.
        quickest = std::min(quickest, std::chrono::steady_clock::now() - sent);
        EXPECT_EQ(ann.next("userStatusChanged"), status(team.b, true));
        // The calls to next above pick notices by name and prove nothing about order; this list
        // does.
        const std::vector<std::string> heard = ann.namesReceived();
        EXPECT_LT(lastOf(heard, "userStatusChanged"), lastOf(heard, "incomingMessage")) << join(heard, ", ");
        // Bob must be offline again before the next round, or his next arrival would not be news
        // to Ann.
        bob.data("Service_Auth.logoff");
        EXPECT_EQ(ann.next("userStatusChanged"), status(team.b, false));
    }
    EXPECT_LT(quickest, service::ChannelLoop::SOON / 2);
}

// A crowd that connects at once, as a studio does in the morning: each channel is greeted with those online before
// it and hears once of each who came after, so that every member learns of every other exactly once, and one who was
// online before hears of each of them.
TEST_F(ServicePresence, ACrowdThatConnectsAtOnceLearnsOfEachMemberOnce) {
    constexpr int CROWD = 40;
    std::vector<TestUser> users;
    std::vector<std::unique_ptr<ServiceClient>> clients;
    std::set<Id> crowd;
    for (int index = 0; index < CROWD; ++index) {
        users.push_back(service.addUser(concat("Member", index)));
        service.grant(users.back(), team.a.account, "user");
        service.befriend(users.back(), team.a);
        crowd.insert(users.back().id);
        // Clients are only signed in here. Their channels are opened together further down, which
        // is the crowd the test is about.
        clients.push_back(std::make_unique<ServiceClient>(service));
        clients.back()->signIn(users.back());
    }
    std::vector<std::thread> connecting;
    // Atomic because all the threads add to it; each successful connect counts as 1.
    std::atomic<int> connected = 0;
    for (const auto& client : clients)
        connecting.emplace_back([&] { connected += client->connect(); });
    for (std::thread& thread : connecting)
        thread.join();
    ASSERT_EQ(connected, CROWD);
    std::set<Id> heard;
    // Exactly 40 notices are taken and their users gathered in a set. If one member were announced
    // twice, the set would hold 39 ids at most and differ from the crowd.
    for (int arrival = 0; arrival < CROWD; ++arrival) {
        const Value told = ann.next("userStatusChanged");
        const auto member = std::ranges::find(users, told["user"].toId(), &TestUser::id);
        ASSERT_NE(member, users.end()) << told;
        EXPECT_EQ(told, status(*member, true));
        heard.insert(told["user"].toId());
    }
    EXPECT_EQ(heard, crowd);

    for (int index = 0; index < CROWD; ++index) {
        const std::vector<Value> greetings = clients[index]->received("usersOnline");
        ASSERT_EQ(greetings.size(), 1u);
        // A multiset keeps duplicates: a member who is both in the greeting and announced
        // afterwards would make 41 entries where the crowd has 40.
        std::multiset<Id> learnt;
        for (const Value& entry : greetings[0]["users"].items())
            learnt.insert(entry["id"].toId());
        EXPECT_TRUE(learnt.contains(team.a.id));
        // Ann was online before them all but is not one of the crowd, so she is taken out before
        // the comparison.
        learnt.erase(team.a.id);
        for (const Value& told : clients[index]->received("userStatusChanged")) {
            EXPECT_TRUE(told["status"].truthy()) << told;
            EXPECT_EQ(told["stratusId"], Value(concat("peer", told["user"].toId())));
            learnt.insert(told["user"].toId());
        }
        // Both containers iterate in ascending order, so the vectors match exactly when each id
        // was learnt once, the client's own included.
        EXPECT_EQ(std::vector(learnt.begin(), learnt.end()), std::vector(crowd.begin(), crowd.end()));
    }
}

TEST_F(ServicePresence, ABrokenLinkTakesItsUserOffline) {
    ServiceClient bob(service);
    // Bob signs in without opening a channel, since the one under test has to run through the
    // gate.
    bob.signIn(team.b);
    // The same three parts that connect takes: user, peer name and proof. The session outlives the
    // broken link, so the second round can use the same proof.
    const std::vector<Value> login{team.b.id, concat("peer", team.b.id), sha256Hex("channel:" + bob.sessionId())};
    PortGate gate(service.port("rtmp"));
    for (int round = 0; round < 2; ++round) {
        BlockingChannel channel(gate.port());
        ASSERT_TRUE(channel.connect("qb", login));
        EXPECT_EQ(ann.next("userStatusChanged"), status(team.b, true));
        // Bob neither logs off nor hangs up; the loss of the link alone must take him offline.
        gate.close();
        EXPECT_EQ(ann.next("userStatusChanged"), status(team.b, false));
        // Shows that the gate really refuses connections while closed, so the link was cut and not
        // merely idle.
        EXPECT_THROW(BlockingChannel{gate.port()}, std::runtime_error);
        gate.open();
    }
}

TEST_F(ServicePresence, AReconnectionIsSilentAndCatchesUp) {
    ServiceClient bob(service, team.b);
    // The constructor has already connected Bob, so this is a second channel for the same session.
    // It must not count as another client, and Ann must not see him leave in between.
    ASSERT_TRUE(bob.connect());
    EXPECT_THAT(bob.received("anotherClient"), IsEmpty());
    EXPECT_THAT(ann.received("userStatusChanged"), testing::Each(status(team.b, true)));

    service.kill();
    service.start();
    // Only Ann comes back after the restart. She must be told once that Bob is gone, and her
    // greeting must list nobody but herself.
    ASSERT_TRUE(ann.connect());
    EXPECT_THAT(ann.received("userStatusChanged"), testing::ElementsAre(status(team.b, false)));
    EXPECT_EQ(ann.next("usersOnline")["users"], Value::list({onlineEntry(team.a)}));
}

TEST_F(ServicePresence, TheOlderClientGivesWayEvenWhenItReconnects) {
    // A second sign-in of the same user has a session of its own, unlike the reconnection in the
    // test above, so the older client is displaced.
    ServiceClient second(service, team.a);
    ann.next("anotherClient");
    EXPECT_FALSE(ann.operate("getUserStatus", {team.b.id}));
    // The older client may connect again, but it is sent away again; otherwise the two would keep
    // displacing each other.
    ASSERT_TRUE(ann.connect());
    ann.next("anotherClient");
    ann.disconnect();
    EXPECT_THAT(second.received("anotherClient"), IsEmpty());
    // The older channel's end must not mark the user offline while the newer one is still open.
    EXPECT_EQ(second.operate("getUserStatus", {team.a.id}).value()["status"], Value(true));
}

// A session runs out on the service's clock, with nobody signing in or out: its channel is closed, its user's
// acquaintances hear that he has gone, and it hears no more of them.
TEST(ServiceSessionEnds, TheChannelOfASessionThatRunsOutCloses) {
    // Not a fixture test, because the service needs an argument of its own at the start.
    ServiceProcess service({"--session-sweep", "1"});
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const struct {
        const char* end;
        // Two ways for a session to run out: its end has come, or it has gone unused too long,
        // here for 31 days.
        std::int64_t at;
    } ends[] = {{"ends_at", service::nowMs()}, {"last_used", service::nowMs() - 31 * service::DAY_MS}};
    for (const auto& [end, at] : ends) {
        SCOPED_TRACE(end);
        // Each round needs a fresh client, since the previous round's session has run out.
        ServiceClient bob(service, team.b);
        EXPECT_EQ(ann.nextStatusOf(team.b.id)["status"], Value(true));
        // The column name is joined into the statement because a placeholder can stand only for a
        // value. The row is found by the digest of the session id, here without the prefix that
        // the channel's proof uses.
        service.db().run(concat("UPDATE sessions SET ", end, " = ? WHERE cookie_digest = ?"), at,
                         sha256Hex(bob.sessionId()));
        EXPECT_EQ(ann.nextStatusOf(team.b.id)["status"], Value(false));
        // The message matters: it tells a closed channel from a wait that merely found nothing.
        EXPECT_THAT([&] { bob.next("userStatusChanged"); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("channel ended")));
    }
}

/// The log's lines without their times, each channel and session numbered in the order of its first mention.
std::vector<std::string> presenceLog(const ServiceProcess& service) {
    std::vector<std::string> lines;
    // Keyed by kind and id together, such as "channel 57", while the counts are kept per kind.
    // Channels and sessions are therefore numbered independently, and both begin at 1.
    std::map<std::string, int> numbers;
    std::map<std::string, int> counts;
    const std::regex mention(R"((channel|session) (\d+))");
    for (const std::string& line : split(readFile(service.stateFolder() + "/presence.log"), "\n")) {
        // Also skips the empty piece after the last line break, for which substr would throw.
        if (line.size() <= TIME_WIDTH)
            continue;
        // The matches and the rest iterator point into this string, so it must stay unchanged
        // until the line is finished.
        std::string text = line.substr(TIME_WIDTH);
        std::string renumbered;
        auto rest = text.cbegin();
        for (std::sregex_iterator found(text.cbegin(), text.cend(), mention), end; found != end; ++found) {
            const std::string kind = (*found)[1];
            // A first mention takes the next number and raises the count; a repeat keeps its
            // number and adds 0. Channels 57, 63, 57 become #1, #2, #1.
            const auto [known, added] = numbers.try_emplace(found->str(), counts[kind] + 1);
            counts[kind] += added;
            const int number = known->second;
            // Copies the text between the previous mention and this one, then the mention with its
            // new number.
            renumbered += concat(std::string(rest, (*found)[0].first), kind, " #", number);
            rest = (*found)[0].second;
        }
        lines.push_back(renumbered + std::string(rest, text.cend()));
    }
    return lines;
}

TEST_F(ServicePresence, ThePresenceLogTellsWhoseChannelCameAndWhyItWent) {
    ServiceClient bob(service, team.b);
    // Waiting for Ann's notice after each step settles the order of the log lines before the next
    // step begins.
    ann.next("userStatusChanged");
    bob.disconnect();
    ann.next("userStatusChanged");
    ServiceClient second(service, team.a);
    ann.next("anotherClient");
    second.data("Service_Auth.logoff");

    const std::string a = concat("user ", team.a.id), b = concat("user ", team.b.id);
    const std::vector<std::string> told = presenceLog(service);
    // Guards the range of nine lines taken below. Lines after the ninth are not compared.
    ASSERT_GE(told.size(), 9u) << join(told, "\n");
    EXPECT_THAT(std::vector(told.begin(), told.begin() + 9),
                ElementsAre(concat("arrive: ", a, ", channel #1, session #1, peer peer", team.a.id),
                            concat("arrive: ", b, ", channel #2, session #2, peer peer", team.b.id),
                            concat("leave: ", b, ", channel #2"), concat("offline: ", b, ", channel #2, session #2"),
                            concat("arrive: ", a, ", channel #3, session #3, peer peer", team.a.id),
                            concat("anotherClient: ", a, ", channel #1, session #1 (another session came)"),
                            concat("dropClosedSessions: ", a, ", channel #3, session #3"),
                            concat("hang up: ", a, ", channel #3, session #3 (its session was closed)"),
                            concat("offline: ", a, ", channel #3, session #3")))
        << join(told, "\n");
}

TEST_F(ServicePresence, RelaysAreStampedAndReachOnlyListedAcquaintancesOnce) {
    ServiceClient bob(service, team.b), cat(service, team.c), stranger(service, eve);
    // Ann herself, Bob twice, and Eve, who is no acquaintance: of these four entries, one delivery
    // to Bob should remain.
    const Value recipients = Value::list({team.a.id, team.b.id, team.b.id, eve.id});
    const Value data = Value::record({{"userName", "Ann"}});
    // The first argument names Cat, yet the relay must say it is from Ann, and Cat, who is not in
    // the list, must get nothing.
    ann.operate("notifyOthers", {team.c.id, "userBusy", recipients, data});
    EXPECT_FALSE(ann.operate("notifyOthers", {team.a.id, "unheardOf", recipients, data}));

    EXPECT_THAT(bob.received("relay"),
                testing::ElementsAre(Value::record({{"type", "userBusy"}, {"from", team.a.id}, {"data", data}})));
    for (ServiceClient* other : {&ann, &cat, &stranger})
        EXPECT_THAT(other->received("relay"), IsEmpty());
}

// Nobody calls or brings himself into a call, whatever his client sends: a relay never reaches its sender, and his
// own admission, addition or conference of one is refused.
TEST_F(ServicePresence, NobodyCallsOrAddsHimself) {
    ServiceClient bob(service, team.b);
    const std::string annId = concat(team.a.id);
    EXPECT_FALSE(ann.operate("userAddToConf", {annId, team.a.id}));
    EXPECT_NE(ann.status("Service_Chat.startConference", {Value::list({team.a.id})}), 200);
    // The answer is not checked here; the last line of the test shows that nothing came back to
    // Ann.
    ann.operate("notifyOthers", {annId, "startConference", Value::list({team.a.id}),
                                 Value::record({{"id", 0}, {"members", Value::list({team.a.id})}, {"sync", false}})});

    ASSERT_TRUE(ann.operate("userAddToConf", {annId, team.b.id}));
    ASSERT_TRUE(bob.operate("userAddToConf", {concat(team.b.id), team.a.id}));
    // This relay and the next differ only in the new member: Ann herself is refused, Cat is
    // accepted. Bob must therefore receive one relay, not two.
    EXPECT_FALSE(ann.operate("notifyOthers", {annId, "addNewUserToConference", Value::list({team.b.id}),
                                              Value::record({{"id", 0}, {"newMember", team.a.id}})}));
    EXPECT_TRUE(ann.operate("notifyOthers", {annId, "addNewUserToConference", Value::list({team.b.id}),
                                             Value::record({{"id", 0}, {"newMember", team.c.id}})}));
    EXPECT_THAT(bob.received("relay"),
                ElementsAre(Value::record({{"type", "addNewUserToConference"},
                                           {"from", team.a.id},
                                           {"data", Value::record({{"id", 0}, {"newMember", team.c.id}})}})));
    EXPECT_THAT(ann.received("relay"), IsEmpty());
}

TEST_F(ServicePresence, MembershipRelaysComeFromManagersAndTellTheTruth) {
    ServiceClient bob(service, team.b), cat(service, team.c);
    const Id hidden = service.addCompany(team.a, "Hidden");
    const Value toBob = Value::list({team.b.id});
    // Untrue on purpose: David is still a member, so "remove" must reach Bob as "add", and the
    // hidden company's id must be dropped from the pair.
    const Value added = Value::record({{"action", "remove"},
                                       {"userId", team.d.id},
                                       {"companyId", concat(team.company, ",", hidden)},
                                       {"projectId", concat(team.project)}});
    // Cat's role is really "user"; the claim that she is an owner must not get through.
    const Value roles =
        Value::record({{"accountId", team.a.account}, {"user", Value::record({{"id", team.c.id}, {"role", "owner"}})}});
    // Cat sends first and has no right to, so two relays in all, the first from Ann, show that
    // both of Cat's were dropped.
    for (ServiceClient* sender : {&cat, &ann}) {
        sender->operate("notifyOthers", {0, "addNewUser", toBob, added});
        sender->operate("notifyOthers", {0, "updatedUserRoles", toBob, roles});
    }

    const std::vector<Value> relays = bob.received("relay");
    ASSERT_EQ(relays.size(), 2u);
    EXPECT_EQ(relays[0]["from"].toId(), team.a.id);
    EXPECT_EQ(relays[0]["data"]["action"].text(), "add");
    EXPECT_EQ(relays[0]["data"]["companyId"].text(), concat(team.company));
    EXPECT_EQ(relays[1]["data"]["user"]["role"].text(), "user");
    // The sender gave no companies; the service fills in the places itself.
    EXPECT_EQ(relays[1]["data"]["user"]["companies"][0]["projects"][0]["id"].toId(), team.project);
}

} // namespace
} // namespace qb::test
