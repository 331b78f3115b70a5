#include "base/text.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <thread>

namespace qb::test {
namespace {

constexpr unsigned NEW_COLOR = 0x336699;

// Each push goes to every member who is online, and only once the change is committed: whoever reads as soon as it
// comes finds what it tells of.
TEST(ServicePushes, AChangeReachesEveryMemberAfterItIsCommitted) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann{service, team.a};
    std::vector<std::unique_ptr<ServiceClient>> others;
    for (const TestUser& member : {team.b, team.c, team.d})
        others.push_back(std::make_unique<ServiceClient>(service, member));

    ann.data("Service_Auth.changeColor", {NEW_COLOR});
    for (const auto& other : others) {
        const Value change = other->next("user");
        EXPECT_EQ(change["userId"].toId(), team.a.id);
        EXPECT_EQ(other->data("Service_User.getUser", {team.a.id})["color"].toUint(), NEW_COLOR);
        EXPECT_THAT(other->received("user"), testing::IsEmpty());
    }
    EXPECT_THAT(ann.received("user"), testing::IsEmpty());
}

// Members change while others of them come and go at once: each push reaches every member who stays online exactly
// once, and those who come and go meanwhile are let in and answered each time, whatever reached their channels.
TEST(ServicePushes, MembersWhoStayHearEveryChangeOnceWhileOthersComeAndGo) {
    constexpr int CHANGES = 60;
    constexpr int COMINGS = 15;
    ServiceProcess service;
    const Team team = service.addTeam();
    const std::vector<TestUser> senders{team.a, team.b};
    std::vector<TestUser> stayers{team.c, team.d}, movers;
    for (int index = 0; index < 4; ++index) {
        for (std::vector<TestUser>* group : {&stayers, &movers}) {
            group->push_back(service.addUser(concat(group == &movers ? "Mover" : "Stayer", index)));
            service.grant(group->back(), team.a.account, "user");
        }
    }
    std::vector<std::unique_ptr<ServiceClient>> staying;
    for (const TestUser& user : stayers)
        staying.push_back(std::make_unique<ServiceClient>(service, user));

    std::vector<std::thread> threads;
    for (const TestUser& sender : senders) {
        threads.emplace_back([&service, sender] {
            ServiceClient client(service, sender);
            for (int change = 0; change < CHANGES; ++change)
                client.data("Service_Auth.changeColor", {change});
        });
    }
    std::atomic<int> failed = 0;
    for (const TestUser& mover : movers) {
        threads.emplace_back([&service, &failed, mover] {
            ServiceClient client(service);
            client.signIn(mover);
            for (int coming = 0; coming < COMINGS; ++coming) {
                failed += !client.connect() || !client.operate("getUserStatus", {concat(mover.id)});
                client.disconnect();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failed, 0);

    for (const auto& client : staying) {
        std::map<Id, int> heard;
        for (int change = 0; change < CHANGES * static_cast<int>(senders.size()); ++change)
            ++heard[client->next("user")["userId"].toId()];
        EXPECT_EQ(heard, (std::map<Id, int>{{team.a.id, CHANGES}, {team.b.id, CHANGES}}));
        EXPECT_THAT(client->received("user"), testing::IsEmpty());
    }
}

// The members of a place are read once for each state of them, for all the pushes about what lies in it: a stroke on a
// file reaches its project's members as they are at that stroke, whether they changed through a call or by another
// program that writes to the store.
TEST(ServicePushes, AStrokeReachesTheMembersOfItsProjectAsTheyAreThen) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    service.grant(eve, team.a.account, "user");
    TemporaryFolder folder;
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    ServiceClient ann{service, team.a};
    std::map<Id, std::unique_ptr<ServiceClient>> others;
    for (const TestUser& member : {team.b, team.c, team.d, eve})
        others[member.id] = std::make_unique<ServiceClient>(service, member);
    int strokes = 0;
    const auto heardBy = [&] {
        const std::string points = concat(++strokes, ":1/2:2");
        EXPECT_TRUE(ann.operate("sendFrameDrawing",
                                {concat(team.a.id), concat(file.task), concat(team.project), concat(file.media), "0",
                                 concat("1|255|2|", team.a.id, "|curve|0|", points)}));
        // The caller's own question comes back after her stroke's pushes have gone.
        EXPECT_TRUE(ann.operate("getUserStatus", {concat(team.a.id)}));
        std::set<Id> heard;
        for (const auto& [id, client] : others) {
            EXPECT_TRUE(client->operate("getUserStatus", {concat(id)}));
            for (const Value& push : client->received("incomingFrameDrawing")) {
                EXPECT_TRUE(push["data"].text().ends_with(points));
                heard.insert(id);
            }
        }
        EXPECT_THAT(ann.received("incomingFrameDrawing"), testing::IsEmpty());
        return heard;
    };

    EXPECT_EQ(heardBy(), (std::set<Id>{team.b.id, team.c.id, team.d.id}));
    EXPECT_EQ(heardBy(), (std::set<Id>{team.b.id, team.c.id, team.d.id}));
    ann.data("Service_User.deleteProjectUser", {team.project, team.c.id});
    EXPECT_EQ(heardBy(), (std::set<Id>{team.b.id, team.d.id}));
    service.grant(eve, team.project, "user");
    EXPECT_EQ(heardBy(), (std::set<Id>{team.b.id, team.d.id, eve.id}));
    // Another project's members changing leaves this one's as they were.
    const Id other = service.addProject(team.company, "Other");
    service.grant(team.c, other, "user");
    EXPECT_EQ(heardBy(), (std::set<Id>{team.b.id, team.d.id, eve.id}));
}

} // namespace
} // namespace qb::test
