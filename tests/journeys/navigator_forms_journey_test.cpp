// Workspaces and projects that a user adds with the navigator's forms, from scratch or from a cloud folder, and the
// names of the levels.
#include "journeys/navigator_journey.h"
#include "model/places/company_entity.h"
#include "service/store/database.h"
#include "support/service_client.h"

namespace qb::test {
namespace {

using namespace testing;

// Ann's hold, Bob's hold and the later step of Bob's clock share this length, so what opens a form
// for her is also tried in full by him.
constexpr double LONG_PRESS = 500;

TEST_F(NavigatorJourney, AddedWorkspaceAndProjectReachTheOthersAndSurviveARestart) {
    service.grant(team.b, team.a.account, "tier1Admin");
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openStudio(ann);
    openStudio(bob);

    ann.click(tip("Add Workspace"));
    ann.fill("Workspace name", "Backlot");
    ann.screenshot("navigator-workspace-form");
    ann.click("Create workspace");
    ann.sees(exactly("Backlot"));
    ann.sees(exactly("Launch"));
    bob.seesFiltered(exactly("Backlot").in("DataMenu"));
    bob.seesColor(ofClass("CircleShape").near("Backlot"), CompanyEntity::NEW_COLOR, 40);
    // It comes unchosen: Bob stays where he was.
    bob.sees(exactly("Ann's account / Studio"));

    // The form adds to the workspace that is chosen, so Backlot is clicked first; otherwise the
    // project would land in Studio and the path at the end would differ.
    ann.click(exactly("Backlot"));
    ann.click(tip("Add Project"));
    ann.fill("Project name", "Scouting");
    ann.click("Create project");
    ann.sees(exactly("Scouting"));
    ann.click(exactly("Scouting"));
    ann.seesNo(ofClass("BusyCursorMc"));
    // The list alone could show what only the client knows; the row proves that the service stored
    // the project.
    const Id scouting = service.db().id("SELECT id FROM items WHERE kind = 'project' AND name = 'Scouting'");
    EXPECT_NE(scouting, 0);

    ann.restart();
    signIn(ann, team.a);
    // Only the column is unfolded and no level is clicked, so the path checked below has to come
    // from the place that was open before the restart.
    ann.click(tip("Open Navigation").nth(1));
    ann.sees(exactly("Scouting"));
    ann.sees(exactly("Backlot"));
    // A larger y is further down: the project stands below its workspace.
    EXPECT_GT(ann.boundsOf(exactly("Scouting")).y, ann.boundsOf(exactly("Backlot")).y);
    ann.sees(exactly("Ann's account / Backlot / Scouting"));
}

TEST_F(NavigatorJourney, AWorkspaceManagerRenamesALevelAndAProjectManagerCannot) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openStudio(ann);
    openStudio(bob);

    ann.hold(exactly("PROJECTS").nth(1), LONG_PRESS);
    // Selecting the old caption first makes the typing replace it. The name goes in as "scenes"
    // and is shown in capitals.
    ann.key("ctrl+a");
    ann.type("scenes");
    ann.click("Ok");
    ann.sees(exactly("SCENES").nth(1));
    // The other members' captions follow.
    bob.sees(exactly("SCENES").nth(1));

    bob.hold(exactly("PROJECTS").nth(1), LONG_PRESS);
    // An absence can't be waited for, so the clock moves on by another press before the look; a
    // form that came late would otherwise be missed.
    bob.advanceClock(LONG_PRESS);
    EXPECT_FALSE(bob.shows("Ok"));
}

TEST_F(NavigatorJourney, CloudFoldersBecomeProjectsOnceAccessIsGranted) {
    linkCloud(team.a, "dropbox");
    // This link has lapsed, so Box goes through the grant page below, while Dropbox shows its
    // folders at once.
    linkCloud(team.a, "box", true);
    Client& ann = signIn(team.a);
    Client& cat = signIn(team.c);
    openStudio(ann);
    openStudio(cat);

    ann.click(tip("Add Project"));
    ann.sees("Add a Box project");
    ann.screenshot("navigator-source-chooser");
    ann.click("Add a Dropbox project");
    ann.sees("Add Dropbox project and files");
    ann.sees("Dailies");
    ann.click("Select all");
    ann.screenshot("navigator-dropbox-form");
    ann.click("Upload");
    // Each folder becomes a project of its own, and the loose "call sheet.txt" goes to one named
    // after the store, hence three projects from two folders.
    for (const char* project : {"Dailies", "Stills", "Dropbox"}) {
        ann.sees(exactly(project));
        cat.sees(exactly(project));
    }

    ann.click(tip("Add Project"));
    ann.click("Add a Box project");
    // The first click leads to the grant page instead of the folders. Fetching it stands for the
    // user's browser, and the same click afterwards lists "Reels".
    const std::string grantPage = ann.opensAddress("/box/grant");
    EXPECT_EQ(ServiceClient(service).get(grantPage).status, 200);
    EXPECT_EQ(ServiceClient(service).get(grantPage).status, 401) << "a page opens only once";
    ann.click("Add a Box project");
    ann.sees("Reels");
    ann.click("Select all");
    ann.screenshot("navigator-box-form");
    ann.click("Upload");
    ann.sees(exactly("Reels"));
    ann.sees(exactly("Box"));
    cat.sees(exactly("Reels"));

    const auto filesIn = [&](const char* project) {
        return service.db().id(
            "SELECT count(*) FROM items AS file JOIN items AS project ON file.parent_id = project.id "
            "WHERE file.kind = 'task' AND project.name = ?",
            project);
    };
    // The files follow their projects, one import call each.
    for (const char* project : {"Dailies", "Stills", "Dropbox", "Reels", "Box"})
        ann.waitUntil([&] { return filesIn(project) == 1; }, concat("one file in ", project));
}

} // namespace
} // namespace qb::test
