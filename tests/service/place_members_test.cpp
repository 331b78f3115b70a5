/*
 * Checks that a member can be removed by someone above him and not by someone below, and what the
 * removal leaves behind.
 */
#include "service/store/database.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

struct PlaceMembers : testing::Test {
    ServiceProcess service;
    Team team = service.addTeam();
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};
};

TEST_F(PlaceMembers, AreRemovedOnlyByThoseAboveThem) {
    const Value company = ann.data("Service_User.deleteCompanyUser", {team.company, team.c.id, team.b.id});
    EXPECT_EQ(company["itemType"].text(), "company");
    EXPECT_EQ(bob.next("user")["userId"].toId(), team.c.id);
    // Cat was removed from the company, and her membership of the project inside it must go too.
    EXPECT_FALSE(
        service.db().exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ?", team.project, team.c.id));

    EXPECT_EQ(bob.status("Service_User.deleteProjectUser", {team.project, team.a.id, team.b.id}), 403);
    EXPECT_EQ(ann.data("Service_User.deleteProjectUser", {team.project, team.d.id, team.a.id})["itemType"].text(),
              "project");
    // The same removal again: David's place is already gone, so the call is refused as unsound,
    // not as forbidden.
    EXPECT_EQ(ann.status("Service_User.deleteProjectUser", {team.project, team.d.id, team.a.id}), 422);
}

} // namespace
} // namespace qb::test
