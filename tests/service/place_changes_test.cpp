/*
 * Runs a service with three signed-in clients and checks changes to companies and projects three
 * ways: by the answer to the caller, by the notice that reaches another member, and by the rows
 * left in the store. Ann makes the changes, Cat is the member who should hear of them, and the
 * stranger belongs to nothing here. The remaining tests pin down who is refused, and with which
 * status.
 */
#include "service/store/database.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::IsEmpty;

struct PlaceChanges : testing::Test {
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
    ServiceClient cat{service, team.c};
    ServiceClient stranger{service, eve};
};

TEST_F(PlaceChanges, AreStoredAndReachTheOtherMembersOnly) {
    EXPECT_EQ(ann.data("Service_Admin.updateProject", {team.project, " Teaser "})["name"].text(), "Teaser");
    const Value renamed = cat.next("project");
    EXPECT_EQ(renamed["name"].text(), "Teaser");
    EXPECT_EQ(renamed["companyId"].toId(), team.company);
    EXPECT_EQ(renamed["projectId"].toId(), team.project);

    const Value company = ann.data("Service_Admin.updateCompanyLevels", {team.company, "show", "scenes", "shots"});
    EXPECT_EQ(company["levels"][1].text(), "scenes");
    EXPECT_EQ(cat.next("company")["levels"][2].text(), "shots");

    // The two flags are isFile and isCalendar, in that order: false, true leaves a calendar
    // without files.
    EXPECT_FALSE(ann.data("Service_Admin.changeCompanyShowState", {team.company, false, true})["isFile"].isSet());
    EXPECT_TRUE(cat.next("company")["isCalendar"].isSet());

    ann.data("Service_Admin.deleteCompany", {team.company});
    EXPECT_EQ(cat.next("company")["action"].text(), "remove");
    // Deleting the company must take the project inside it along.
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM items WHERE id = ?", team.project));

    // Checked last, so that it covers all four changes above: neither their author nor an outsider
    // got a notice.
    for (ServiceClient* client : {&ann, &stranger})
        for (const char* type : {"company", "project"})
            EXPECT_THAT(client->received(type), IsEmpty());
}

TEST_F(PlaceChanges, NeedTheRightRoleAndSoundValues) {
    ServiceClient projectManager{service, team.b};
    // One argument list serves methods of different shapes, since the role alone should decide the
    // answer here.
    for (const char* method : {"Service_Admin.updateCompany", "Service_Admin.updateCompanyLevels",
                               "Service_Admin.changeCompanyShowState", "Service_Admin.deleteCompany"})
        EXPECT_EQ(projectManager.status(method, {team.company, "a", "b", "c"}), 403) << method;
    for (const char* method :
         {"Service_Admin.updateProject", "Service_Admin.changeProjectShowState", "Service_Admin.deleteProject"}) {
        EXPECT_EQ(cat.status(method, {team.project, "a", "b"}), 403) << method;
        // Ann may change the company, but its id must not pass where a project's is expected.
        EXPECT_EQ(ann.status(method, {team.company, "a", "b"}), 403) << method;
    }
    EXPECT_EQ(ann.status("Service_Admin.updateCompanyLevels", {team.company, "a", " ", "c"}), 422);
    EXPECT_EQ(ann.status("Service_Admin.changeProjectShowState", {team.project, false, false}), 422);
    // Bob, refused for the company above, may delete the project. This comes last because the
    // project is gone afterwards.
    EXPECT_EQ(projectManager.status("Service_Admin.deleteProject", {team.project}), 200);
}

TEST_F(PlaceChanges, APlaceIsFetchedOnlyByThoseWhoMaySeeIt) {
    const struct {
        const char* method;
        Id place;
    } fetches[] = {{"Service_Company.getCompany", team.company}, {"Service_Project.getProject", team.project}};
    for (const auto& fetch : fetches) {
        EXPECT_EQ(cat.status(fetch.method, {fetch.place}), 200) << fetch.method;
        EXPECT_EQ(stranger.status(fetch.method, {fetch.place}), 403) << fetch.method;
        // An id of another kind is no way round it.
        EXPECT_NE(cat.status(fetch.method, {team.a.account}), 200) << fetch.method;
    }
    EXPECT_NE(stranger.status("Service_Blog.getTask", {team.project}), 200);
}

TEST_F(PlaceChanges, OnlyTheCallersOwnStartDirectoryIsRemoved) {
    // Every user gets a directory first, so the query below finds just the rows that the call
    // cleared. Cat passes Ann's id, yet the row that changes must be Cat's own.
    service.db().run("UPDATE users SET start_directory = 'account:1'");
    cat.data("Service_Account.removeStartDirectory", {team.a.id});
    EXPECT_THAT(service.db().ids("SELECT id FROM users WHERE start_directory = ''"), testing::ElementsAre(team.c.id));
}

} // namespace
} // namespace qb::test
