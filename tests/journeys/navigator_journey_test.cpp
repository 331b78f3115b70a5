// Places that other members add and delete reach the navigator while it is open.
#include "journeys/navigator_journey.h"
#include "model/places/company_entity.h"
#include "support/service_client.h"

namespace qb::test {
namespace {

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
