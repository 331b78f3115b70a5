// Places that other members add and delete reach the navigator while it is open.
#include "journeys/navigator_journey.h"
#include "model/places/company_entity.h"
#include "service/store/database.h"

namespace qb::test {
namespace {

TEST_F(NavigatorJourney, APlaceThatAnotherMemberAddsAndDeletesComesAndGoes) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openStudio(ann);
    openStudio(bob);

    ann.click(tip("Add Project"));
    ann.fill("Project name", "Alpha");
    ann.click("Create project");
    ann.sees(exactly("Alpha").in("DataMenu"));
    bob.seesFiltered(exactly("Alpha").in("DataMenu"));
    bob.sees(exactly("Launch").in("DataMenu"));
    bob.screenshot("navigator-new-project");
    // The FILES page shows the projects too, as thumbnails side by side; the navigator lists them one under another.
    EXPECT_LT(bob.boundsOf(exactly("Alpha").in("DataMenu")).y, bob.boundsOf(exactly("Launch").in("DataMenu")).y);
    bob.seesColor(ofClass("CircleShape").near("Alpha"), CompanyEntity::NEW_COLOR, 40);

    // Ann's own client is told nothing, so it lists the project once.
    ann.seesCount(exactly("Alpha").in("DataMenu"), 1);

    bob.click(exactly("Alpha").in("DataMenu"));
    bob.sees(exactly("FILES"));
    bob.sees(exactly("Ann's account / Studio / Alpha"));

    // Ann deletes it from the workspace's thumbnails, calendar and all.
    ann.click(tip("Trash"));
    ann.click(exactly("Alpha").in("ThumbButton"));
    ann.click("Delete");
    ann.screenshot("navigator-delete-project");
    ann.click("OK");
    ann.click("Yes");
    ann.seesNo(exactly("Alpha").in("DataMenu"));
    bob.seesNo(exactly("Alpha"));
    bob.sees(exactly("Launch").in("DataMenu"));
    bob.sees(exactly("Studio").in("DataMenu"));
    bob.sees(exactly("Ann's account / Studio"));
}

} // namespace
} // namespace qb::test
