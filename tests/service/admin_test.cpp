/*
 * Tests who may create companies and projects and remove their members, and who is told of it.
 * Three clients of one team act and listen: a call's answer goes to its caller, and the others
 * learn of the change from pushes.
 */
#include "service/store/database.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::IsEmpty;

struct PlaceCreation : testing::Test {
    // The clients need a running service and existing users, so this order of fields matters.
    ServiceProcess service;
    Team team = service.addTeam();
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};
};

TEST_F(PlaceCreation, ReachesTheOtherMembersButNotTheCreator) {
    service.grant(team.c, team.a.account, "tier1Admin");
    // The spaces around the name are there to be trimmed.
    const Value company = ann.data("Service_Admin.addCompany", {" Props ", team.a.account, true, true, false});
    EXPECT_EQ(company["name"].text(), "Props");
    // Cat hears of the company because of the account role granted above.
    EXPECT_EQ(cat.next("company")["companyId"].toId(), company["id"].toId());

    const Value project =
        ann.data("Service_Admin.addProject", {team.company, "Chairs", false, true, false, 0xDCDCDC, 0});
    const Value pushed = bob.next("project");
    EXPECT_EQ(pushed["projectId"].toId(), project["id"].toId());
    EXPECT_EQ(pushed["name"].text(), "Chairs");
    EXPECT_THAT(ann.received("company"), IsEmpty());
    EXPECT_THAT(ann.received("project"), IsEmpty());
}

TEST_F(PlaceCreation, NeedsTheRightRoleAndAListing) {
    EXPECT_EQ(bob.status("Service_Admin.addCompany", {"Props", team.a.account, true, true, false}), 403);
    EXPECT_EQ(cat.status("Service_Admin.addProject", {team.company, "Chairs", true, true, false}), 403);
    EXPECT_EQ(ann.status("Service_Admin.addProject", {team.company, "Chairs", true, false, false}), 422);
    // Trimming leaves nothing of this name, so it counts as missing.
    EXPECT_EQ(ann.status("Service_Admin.addProject", {team.company, "  ", true, true, false}), 422);
}

TEST_F(PlaceCreation, MembersAreRemovedOnlyByThoseAboveThem) {
    const Value company = ann.data("Service_User.deleteCompanyUser", {team.company, team.c.id, team.b.id});
    EXPECT_EQ(company["itemType"].text(), "company");
    EXPECT_EQ(bob.next("user")["userId"].toId(), team.c.id);
    // Removal from the company takes her out of the project inside it too.
    EXPECT_FALSE(
        service.db().exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ?", team.project, team.c.id));

    EXPECT_EQ(bob.status("Service_User.deleteProjectUser", {team.project, team.a.id, team.b.id}), 403);
    EXPECT_EQ(ann.data("Service_User.deleteProjectUser", {team.project, team.d.id, team.a.id})["itemType"].text(),
              "project");
    // Dan was removed by the call before, so repeating it finds no member and gives 422.
    EXPECT_EQ(ann.status("Service_User.deleteProjectUser", {team.project, team.d.id, team.a.id}), 422);
}

} // namespace
} // namespace qb::test
