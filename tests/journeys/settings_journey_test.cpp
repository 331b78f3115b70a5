/*
 * Changes settings through the client's own pages, then looks for the effect where it must arrive:
 * in the header, in the service's database, after a new sign-in or on another person's client.
 * Both tests start from accounts made through the service and drive clients signed in to it. The
 * order of steps matters, since a later check relies on what an earlier click saved.
 */
#include "journeys/settings_journey.h"
#include "service/store/database.h"

namespace qb::test {
namespace {

using namespace testing;

TEST_F(SettingsJourney, TheClockFormatGovernsBothHeaderClocksAndANewPasswordSignsIn) {
    const TestUser ann = service.addUser("Ann");
    Client& a = signIn(ann);
    a.click("SETTINGS");
    // Choosing 12 hours first makes the next click a real change, whichever format the account
    // started with.
    a.click("12 hour (9:30pm)");
    a.click("24 hour (21:30)");
    a.waitUntil(
        [&] {
            const std::vector<std::string> clocks = clockTexts(a);
            return std::ranges::none_of(clocks, [](const std::string& clock) {
                return clock.find("am") != std::string::npos || clock.find("pm") != std::string::npos;
            });
        },
        "both clocks use 24 hours");
    EXPECT_EQ(service.db().id("SELECT date_format FROM accounts WHERE id = ?", ann.account), 1u);

    a.click("QUOTA");
    a.sees(part("unlimited"));
    a.click("PROFILE");
    a.sees("24 hour (21:30)");

    a.fill("Old password", ann.password);
    a.fill("New password", "a fresh secret");
    a.fill("Confirm new password", "a fresh secret");
    a.click(named("savePassword"));
    a.sees("Your password has been changed.");
    a.click("OK");

    a.hover(named("userName"));
    a.click("Sign out");
    a.sees("Do you want to Sign out?");
    a.click("OK");
    // Only the new password is given, so this sign-in fails unless the change was stored.
    signIn(a, {.email = ann.email, .password = "a fresh secret"});
    a.click("SETTINGS");
    a.sees("24 hour (21:30)");
}

TEST_F(SettingsJourney, APersonAddedToAProjectIsAskedAndFindsItAfterAReload) {
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    service.grant(eve, team.a.account, "user");
    Client& ann = signIn(team.a);
    Client& b = signIn(eve);

    toStudio(ann);
    ann.click(tip("Add Project"));
    ann.fill("Project name", "Spot");
    ann.click("Invite users to this project");
    ann.fill("Type email addresses here", eve.email);
    ann.click("Create project");
    ann.sees(exactly("Spot"));

    b.sees(part("Ann has added you to a project. Select OK to accept."));
    b.click("OK");
    toStudio(b);
    b.sees(exactly("Spot"));
}

} // namespace
} // namespace qb::test
