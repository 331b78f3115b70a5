#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::IsEmpty;

struct PlaceAdditions : testing::Test {
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};
    ServiceClient stranger{service, eve};
};

TEST_F(PlaceAdditions, ReachTheOtherMembersButNeverTheCreator) {
    const Value project = ann.data("Service_Admin.addProject", {team.company, " Trailer ", false, true, false});
    EXPECT_EQ(project["name"].text(), "Trailer");
    const Id id = project["id"].toId();
    for (ServiceClient* member : {&bob, &cat}) {
        const Value added = member->next("project");
        EXPECT_EQ(added["action"].text(), "add");
        EXPECT_EQ(added["companyId"].toId(), team.company);
        EXPECT_EQ(added["projectId"].toId(), id);
    }
    EXPECT_EQ(cat.data("Service_Project.getProject", {id})["name"].text(), "Trailer");

    // A new workspace has the account's managers and its creator as members, and only they hear of it.
    const TestUser gil = service.addUser("Gil");
    service.grant(gil, team.a.account, "tier1Admin");
    ServiceClient admin{service, gil};
    const Value company = ann.data("Service_Admin.addCompany", {"Backlot", team.a.account, false, true, false});
    EXPECT_EQ(admin.next("company")["companyId"].toId(), company["id"].toId());
    EXPECT_EQ(cat.status("Service_Company.getCompany", {company["id"]}), 403);
    EXPECT_EQ(admin.data("Service_Company.getCompany", {company["id"]})["name"].text(), "Backlot");

    ann.data("Service_Admin.updateProject", {id, "Teaser"});
    cat.next("project");
    for (ServiceClient* client : {&ann, &cat, &stranger})
        EXPECT_THAT(client->received("company"), IsEmpty());
    EXPECT_THAT(ann.received("project"), IsEmpty());
    EXPECT_THAT(bob.received("company"), IsEmpty());
    EXPECT_THAT(stranger.received("project"), IsEmpty());
}

TEST_F(PlaceAdditions, NeedTheRightRoleAndSoundValues) {
    EXPECT_EQ(bob.status("Service_Admin.addCompany", {"Backlot", team.a.account, false, true, false}), 403);
    EXPECT_EQ(cat.status("Service_Admin.addProject", {team.company, "Trailer", false, true, false}), 403);
    EXPECT_EQ(stranger.status("Service_Admin.addProject", {team.company, "Trailer", false, true, false}), 403);
    EXPECT_EQ(ann.status("Service_Admin.addProject", {team.project, "Trailer", false, true, false}), 403);
    EXPECT_EQ(ann.status("Service_Admin.addProject", {team.company, "  ", false, true, false}), 422);
    EXPECT_EQ(ann.status("Service_Admin.addCompany", {"Backlot", team.a.account, false, false, false}), 422);
    EXPECT_EQ(stranger.status("Service_Project.getProject", {team.project}), 403);
    EXPECT_EQ(stranger.status("Service_Company.getCompany", {team.company}), 403);
}

} // namespace
} // namespace qb::test
