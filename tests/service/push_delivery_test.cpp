#include "support/service_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

} // namespace
} // namespace qb::test
