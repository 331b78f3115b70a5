#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::IsEmpty;

TEST(MembershipPushes, TheOthersKeepTheRemovedMemberInTheAccountAndHeLosesThePlace) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};

    ann.data("Service_User.deleteProjectUser", {team.project, team.c.id});
    const Value removal = bob.next("user");
    EXPECT_EQ(removal["userId"].toId(), team.c.id);
    EXPECT_EQ(removal["projectId"].text(), std::to_string(team.project));
    EXPECT_TRUE(removal["accountId"].text().empty());
    const Value gone = cat.next("project");
    EXPECT_EQ(gone["action"].text(), "remove");
    EXPECT_EQ(gone["projectId"].toId(), team.project);

    ann.data("Service_User.deleteCompanyUser", {team.company, team.c.id});
    EXPECT_TRUE(bob.next("user")["accountId"].text().empty());
    EXPECT_EQ(cat.next("company")["companyId"].toId(), team.company);
    EXPECT_THAT(cat.received("user"), IsEmpty());
    EXPECT_THAT(ann.received("user"), IsEmpty());
}

} // namespace
} // namespace qb::test
