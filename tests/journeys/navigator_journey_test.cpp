// Places that other members add and delete reach the navigator while it is open.
#include "model/places/company_entity.h"
#include "support/journey.h"
#include "support/service_client.h"

namespace qb::test {
namespace {

struct NavigatorJourney : Journey {
    Team team = service.addTeam();

    /// Unfolds the navigation column and goes to the team's workspace.
    static void openStudio(Client& client) {
        client.click(tip("Open Navigation").nth(1));
        client.click("Ann's account");
        client.click("Studio");
        client.sees(exactly("Launch"));
    }
};

TEST_F(NavigatorJourney, APlaceThatAnotherMemberAddsAndDeletesComesAndGoes) {
    Client& bob = signIn(team.b);
    openStudio(bob);
    ServiceClient ann{service, team.a};

    const Id trailer = ann.data("Service_Admin.addProject", {team.company, "Alpha", false, true, false})["id"].toId();
    bob.sees(exactly("Alpha"));
    bob.sees(exactly("Launch"));
    bob.screenshot("navigator-new-project");
    // The FILES page shows the projects too, as thumbnails side by side; the navigator lists them one under another.
    EXPECT_LT(bob.boundsOf(exactly("Alpha").in("DataMenu")).y, bob.boundsOf(exactly("Launch").in("DataMenu")).y);
    bob.seesColor(ofClass("CircleShape").near("Alpha"), CompanyEntity::NEW_COLOR, 40);

    bob.click(exactly("Alpha"));
    ann.data("Service_Admin.deleteProject", {trailer});
    bob.seesNo(exactly("Alpha"));
    bob.sees(exactly("Launch"));
}

} // namespace
} // namespace qb::test
