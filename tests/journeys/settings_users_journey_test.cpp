/*
 * Follows changes to people, groups, rights and cloud links from the client that makes them to the
 * other clients that must show them. Ann, who owns the account, acts on the settings page or in
 * the contacts, while Bob, Cat, Eve or Ivy look on from clients of their own. Where a test watches
 * a contact list, it opens the list before the change, so that a row appearing or vanishing is an
 * update and not a first load. Where the screen is not proof enough that a change was kept, the
 * test asks the database.
 */
#include "journeys/contact_steps.h"
#include "journeys/settings_journey.h"
#include "service/store/database.h"
#include "support/service_client.h"

namespace qb::test {
namespace {

using namespace testing;

// The contact list and its tabs slide open and shut.
constexpr double CONTACTS_FADE = 500;

/// Opens the contact list on the team's workspace, where Ann's row stands.
void openStudioContacts(Client& client) {
    NavigationSteps::toStudio(client);
    client.click(tip("Open Contacts"));
    client.advanceClock(CONTACTS_FADE);
    // Ann's row proves that the list has loaded; without this wait, a following seesNo could pass
    // on a list that is still empty.
    client.sees(exactly("Ann").in("usersTab"));
}

TEST_F(SettingsJourney, ANewNameShowsOnTheUsersOwnContactRowAsOnTheOthers) {
    const Team team = service.addTeam();
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openStudioContacts(ann);
    openStudioContacts(bob);

    ann.click("SETTINGS");
    ann.click("PROFILE");
    ann.fill("First name", "Anne");
    ann.fill("Last name", "Lee");
    ann.fill("User name", "Annie");
    ann.click(named("saveInfo"));
    // The header is compared as a whole text, and waiting for it makes sure that the save has come
    // through before the two contact lists are looked at.
    ann.waitUntil([&] { return ann.textOf(named("userName")) == "Annie"; }, "the new name in the header");
    for (Client* client : {&ann, &bob}) {
        client->sees(exactly("Annie").in("usersTab"));
        client->seesNo(exactly("Ann").in("usersTab"));
    }
    ann.screenshot("own-row-renamed");
}

TEST_F(SettingsJourney, ANewPictureShowsOnTheUsersOwnContactRowAsOnTheOthers) {
    const Team team = service.addTeam();
    const std::string portrait = makeImage(folder / "portrait.jpg", 300, 300, 0xC04030);
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    // The target only describes where to look, so the same one serves both clients, before the
    // upload and after it.
    const Target annsPicture = ofClass("Bitmap").near("Ann").in("usersTab");
    for (Client* client : {&ann, &bob}) {
        openStudioContacts(*client);
        // Without a picture at the start, the one found later must come from the upload.
        client->seesNo(annsPicture);
    }

    ann.click("SETTINGS");
    ann.click("PROFILE");
    ann.willChoose({portrait});
    ann.click(named("userPicture"));
    ann.sees(named("remove userPicture"));
    for (Client* client : {&ann, &bob})
        client->sees(annsPicture);
    ann.screenshot("own-row-picture");
}

TEST_F(SettingsJourney, TheOwnerAddsAGroupAndInvitesSomeoneWhoFindsHisPlacesAfterSigningUpAndFollowingTheLink) {
    const Team team = service.addTeam();
    Client& ann = signIn(team.a);
    ann.click(tip("Open Contacts"));
    ann.advanceClock(CONTACTS_FADE);
    // A click on the heading folds the group, which takes Bob's row away. The invitation further
    // down must open it again, or the later check for Bob fails.
    ann.click(exactly("USERS").in("usersTab"));
    ann.advanceClock(CONTACTS_FADE);
    ann.seesNo(exactly("Bob").in("usersTab"));
    ann.click("SETTINGS");
    // The contact list is open beside the page and has a USERS heading too, so the target is
    // narrowed to Tabulator.
    ann.click(exactly("USERS").in("Tabulator"));
    ann.click("Add new group");
    ann.sees("Please enter group name:");
    ann.type("Design");
    ann.click("Create");
    ann.sees(exactly("Design"));

    ann.click("Invite new user");
    ann.fill(named("email"), "ivy@example.com");
    // No project is chosen yet, so this first try must end in the alert. The same button is
    // clicked again after Launch is picked.
    ann.click("Add this person");
    ann.sees("Please select a project to share.");
    ann.click("OK");
    ann.click(exactly("Launch"));
    ann.click("Add this person");
    ann.sees(part("An invitation was sent to"));
    ann.sees(part("ivy@example.com"));
    ann.sees(tip("The invitation was sent"));
    ann.advanceClock(CONTACTS_FADE);
    ann.sees(exactly("Bob").in("usersTab"));
    ann.sees(exactly("ivy").in("usersTab"));
    ann.screenshot("settings-invited");
    EXPECT_THAT(service.mails(), Contains(HasSubstr("ivy@example.com")));

    Client& ivy = startClient("Ivy");
    signUp(ivy, "ivy@example.com", "ivy's secret");
    // The places wait until she follows the link in the mail, where she types the password that she signed up with.
    ASSERT_EQ(acceptInvitations(service, "ivy@example.com", "ivy's secret"), 1);
    ivy.sees(part("Ann has added you to a project. Select OK to accept."));
    ivy.click("OK");
    // Ann's contacts knew her by her address; they show the name that she signed up with.
    ann.sees(exactly("Ivy").in("usersTab"));
    // The two names differ in the first letter's case alone, so this check relies on an exact
    // match that tells Ivy from ivy.
    ann.seesNo(exactly("ivy").in("usersTab"));
    openProject(ivy, "Launch");
}

TEST_F(SettingsJourney, AMemberMovedToAGroupKeepsHisPlacesAndADeletedOneLeavesTheContactsAndTheAccount) {
    const Team team = service.addTeam();
    // The group is put straight into the database before Ann signs in, so her client finds it when
    // it loads.
    service.db().run("INSERT INTO user_groups (account_id, name) VALUES (?, 'Design')", team.a.account);
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    Client& cat = signIn(team.c);
    cat.click(tip("Open Contacts"));
    cat.advanceClock(1000);
    cat.sees(exactly("Bob").in("usersTab"));

    ann.click("SETTINGS");
    ann.click("USERS");
    ann.drag(exactly("Bob"), exactly("Design"));
    ann.sees(exactly("Bob"));
    // The page now lists the members of Design: Bob, who was moved there, and not Cat, who stayed
    // behind.
    ann.seesNo(exactly("Cat"));
    // The comparison in the SELECT yields 1 when the group of Bob's membership is Design and 0 for
    // another group.
    EXPECT_EQ(service.db().id("SELECT g.name = 'Design' FROM members m JOIN user_groups g ON g.id = m.group_id "
                              "WHERE m.place_id = ? AND m.user_id = ?",
                              team.a.account, team.b.id),
              1);
    bob.sees(part("has updated your user rights"));
    bob.click("OK");
    openProject(bob, "Launch");

    // Removing the group moves him back to the main one, which he is told of as of any change of his rights.
    ann.click(named("removeGroup").near("Design"));
    ann.sees(part("and move its users to:"));
    ann.click("Ok");
    ann.seesNo(exactly("Design"));
    ann.sees(exactly("Cat"));
    bob.sees(part("has updated your user rights"));
    bob.click("OK");
    openProject(bob, "Launch");

    ann.click(exactly("Bob"));
    ann.click("Edit");
    ann.click("Delete user");
    ann.sees("Do you want to delete this user from account?");
    ann.click("OK");
    ann.seesNo(exactly("Bob"));
    ann.sees(exactly("Cat"));
    cat.seesNo(exactly("Bob").in("usersTab"));
    bob.sees(part("has updated your user rights"));
    bob.click("OK");
    bob.click(tip("Open Navigation").nth(1));
    bob.sees(exactly("Bob's account"));
    bob.seesNo(exactly("Ann's account"));
    bob.seesNo(exactly("Studio"));
}

TEST_F(SettingsJourney, AnAccountMemberAddedToAWorkspaceFromTheContactsReachesItAndOthersSeeHim) {
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    service.grant(eve, team.a.account, "user");
    // This local version hides the helper of the same name. It waits for Cat's row instead of
    // Ann's and gives the list twice the time to slide open.
    const auto openStudioContacts = [](Client& client) {
        toStudio(client);
        client.click(tip("Open Contacts"));
        client.advanceClock(1000);
        client.sees(exactly("Cat").in("usersTab"));
    };
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openStudioContacts(bob);
    // Eve holds a right on the account but none on the workspace, so she must be missing here
    // before Ann adds her.
    bob.seesNo(exactly("Eve").in("usersTab"));

    openStudioContacts(ann);
    ann.click(tip("Add/Remove user"));
    ann.click("Invite user");
    ann.sees("Invite user to this workspace");
    ann.click("Add existing user");
    ann.click(exactly("Eve"));
    ann.click("Add new user");
    ann.sees(exactly("Eve").in("usersTab"));
    bob.sees(exactly("Eve").in("usersTab"));
    EXPECT_TRUE(service.db().exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ?", team.company, eve.id));

    Client& eves = signIn(eve);
    eves.click(tip("Open Navigation").nth(1));
    eves.click("Ann's account");
    eves.sees(exactly("Studio"));
}

TEST_F(SettingsJourney, AMemberAddedWhileTheDriverIsWarnedThatHeMayNotFollowIsNoLongerNamed) {
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    service.grant(eve, team.a.account, "user");
    Client& ann = signIn(team.a);
    Client& eves = signIn(eve);
    ann.click(tip("Open Contacts"));
    ann.advanceClock(1000);
    ann.click(exactly("Eve").in("usersTab"));
    ann.advanceClock(1000);
    ContactSteps::ring(ann, eves);
    ContactSteps::accept(eves);
    ContactSteps::drive(ann, {&eves});

    // Eve follows Ann in the call, but has a right on the account alone. Opening Studio takes Ann
    // where Eve may not go, which brings up the warning.
    ann.doubleClick("Studio");
    ann.sees(part("does not have rights to view this project"));
    ann.click(tip("Add/Remove user"));
    ann.click("Invite user");
    ann.click("Add existing user");
    ann.click(exactly("Eve"));
    ann.click("Add new user");
    // The warning must go by itself once Eve is a member; Ann closes nothing here.
    ann.seesNo(part("does not have rights to view this project"));
}

// Ann moves Cat from Studio to a project of Backlot on the USERS page. Bob, who works in both, sees her leave the
// one and join the other as it happens; Cat is asked to reload and finds her places. After the service restarts,
// she keeps them, and Ann's giving Studio back reaches Bob as before.
TEST_F(SettingsJourney, AMemberMovedToAnotherWorkspaceOnTheUsersPageIsFollowedByTheOthersAndHerself) {
    const Team team = service.addTeam();
    const Id backlot = service.addCompany(team.a, "Backlot");
    const Id scouting = service.addProject(backlot, "Scouting");
    service.grant(team.b, scouting, "user");
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    Client& cat = signIn(team.c);
    openStudioContacts(bob);
    bob.sees(exactly("Cat").in("usersTab"));
    // The box works as a switch: the first click takes Cat out of Studio, and the same click after
    // the restart puts her back.
    const Target studioBox = ofClass("Checkbox").near("Studio").in("UserAccountForm");
    const auto editCat = [&] {
        ann.click(exactly("Cat"));
        ann.click("Edit");
    };

    ann.click("SETTINGS");
    ann.click(exactly("USERS").in("Tabulator"));
    editCat();
    ann.click(studioBox);
    ann.click(exactly("Scouting").in("UserAccountForm"));
    ann.screenshot("settings-member-moved");
    ann.click("Save");
    bob.seesNo(exactly("Cat").in("usersTab"));
    // Bob looks at both levels, since a right on the project Scouting must list Cat under its
    // workspace Backlot as well.
    bob.click(exactly("Backlot").in("DataMenu"));
    bob.sees(exactly("Cat").in("usersTab"));
    bob.click(exactly("Scouting").in("DataMenu"));
    bob.sees(exactly("Cat").in("usersTab"));

    cat.sees(part("has updated your user rights"));
    cat.click("OK");
    cat.click(tip("Open Navigation").nth(1));
    cat.click("Ann's account");
    cat.sees(exactly("Backlot"));
    cat.seesNo(exactly("Studio"));

    service.restart();
    // Ann and Bob return in the clients that were running, while Cat's is started afresh and signs
    // in, so both ways back are covered.
    comeBack({&ann, &bob});
    cat.restart();
    signIn(cat, team.c);
    cat.click(tip("Open Navigation").nth(1));
    cat.click("Ann's account");
    cat.click(exactly("Backlot"));
    cat.click(exactly("Scouting").in("DataMenu"));
    cat.sees(exactly("FILES").in("ThumbsGallery"));
    cat.seesNo(exactly("Studio"));

    openStudioContacts(bob);
    // Checked before Ann gives Studio back, so that Cat's row appearing later is due to the save.
    bob.seesNo(exactly("Cat").in("usersTab"));
    ann.click("SETTINGS");
    ann.click(exactly("USERS").in("Tabulator"));
    editCat();
    ann.click(studioBox);
    ann.click("Save");
    bob.sees(exactly("Cat").in("usersTab"));
    cat.sees(part("has updated your user rights"));
}

TEST_F(SettingsJourney, ACloudStoreLinksOnItsGrantPageAndUnlinksFromTheProfile) {
    const Team team = service.addTeam();
    Client& ann = signIn(team.a);
    ann.click("SETTINGS");
    ann.sees("Cloud link");
    EXPECT_EQ(ann.textOf(Target("Select to link").nth(2)), "Select to link");
    ann.click(named("dropboxLink"));
    const std::string grantPage = ann.opensAddress("/dropbox/grant");
    // The test fetches the page in place of a browser, and that first request is what makes the
    // link.
    EXPECT_EQ(ServiceClient(service).get(grantPage).status, 200);
    EXPECT_EQ(ServiceClient(service).get(grantPage).status, 401) << "a page opens only once";
    ann.sees("Account linked");

    ann.click(named("dropboxLink"));
    ann.sees("Remove Dropbox account?");
    ann.click("OK");
    ann.seesNo("Account linked");
    EXPECT_EQ(service.db().id("SELECT count(*) FROM cloud_links WHERE user_id = ?", team.a.id), 0);
}

} // namespace
} // namespace qb::test
