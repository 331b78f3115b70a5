/*
 * Checks the record that getUserData answers with: which places, people, files and marks a given
 * user finds in it. A fixture starts a service with one team, and each test arranges its data
 * through the service or straight in the store. It then reads the record as a chosen user, walking
 * from the team's account down to a file, so the same data can be compared through different eyes.
 */
#include "service/store/database.h"
#include "service/store/marks.h"
#include "support/sample_media.h"
#include "support/service_client.h"

namespace qb::test {
namespace {

class StartupRecord : public testing::Test {
protected:
    // Asks the service anew on each call, so an expectation after a change sees the new state. The
    // account is matched by id because the record may list others.
    Value sharedAccount(ServiceClient& client) {
        const Value data = client.data("Service_Auth.getUserData");
        for (const Value& account : data["accounts"].items()) {
            if (account["id"].toId() == team.a.account)
                return account;
        }
        // Leaving the account is tested by this undefined value.
        return {};
    }
    // Goes by position, so it suits only tests whose file comes first in the first project.
    Value firstFile(ServiceClient& client) { return sharedAccount(client)["companies"][0]["projects"][0]["tasks"][0]; }
    TestFile addFile() { return service.addFile(team.project, team.a, makeImage(folder / "card.png", 64, 48)); }

    TemporaryFolder folder;
    ServiceProcess service;
    // Must stay below `service`, since members are initialised in the order of their declaration.
    Team team = service.addTeam();
};

TEST_F(StartupRecord, HoldsOnlyWhatTheUserMaySee) {
    const TestUser eve = service.addUser("Eve");
    service.addUser("Stranger");
    const Id side = service.addProject(team.company, "Side");
    service.addCompany(team.a, "Private");
    // The grant names only the project, yet the company appears too, with the role "user".
    service.grant(eve, side, "tier3Admin");

    ServiceClient client(service, eve);
    const Value companies = sharedAccount(client)["companies"];
    ASSERT_EQ(companies.size(), 1u);
    EXPECT_EQ(companies[0]["role"].text(), "user");
    ASSERT_EQ(companies[0]["projects"].size(), 1u);
    EXPECT_EQ(companies[0]["projects"][0]["role"].text(), "tier3Admin");
    EXPECT_EQ(companies[0]["projects"][0]["users"], Value::list({team.a.id, team.b.id, team.c.id, team.d.id, eve.id}));
    EXPECT_EQ(client.data("Service_Auth.getUserData")["users"].size(), 5u);
    EXPECT_EQ(client.status("Service_Account.setTimezone", {team.a.account, "Asia/Tokyo"}), 403);

    // Connected before Eve leaves, so that the push about it reaches Ann.
    ServiceClient ann(service, team.a);
    EXPECT_EQ(ann.status("Service_Auth.leaveAccount", {team.a.account}), 422);
    client.data("Service_Auth.leaveAccount", {team.a.account});
    EXPECT_EQ(ann.next("user")["action"].text(), "remove");
    EXPECT_TRUE(sharedAccount(client).isUndefined());
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ?", side, eve.id));
}

TEST_F(StartupRecord, AFileCarriesItsMediaCommentsAndAnnotations) {
    const TestFile file = addFile();
    // The inner call runs first: Bob's comment becomes the parent of Ann's reply.
    service.addComment(service.addComment(file.version, team.b, "Darker?", 2), team.a, "Yes");
    for (const char* stroke : {"first", "second"})
        service.db().run("INSERT INTO strokes VALUES (NULL, ?, '3', ?, ?)", file.media, team.c.id, stroke);
    service.db().run("INSERT INTO notes VALUES (NULL, ?, '3', ?, 5, 'Here', 255, 18, 1, 2, 30, 40)", file.media,
                     team.c.id);
    service.db().run("INSERT INTO arrows VALUES (NULL, ?, '0', ?, 5, 1, 2, 3, 4.5)", file.media, team.b.id);

    ServiceClient dan(service, team.d);
    const Value task = firstFile(dan);
    EXPECT_EQ(task["role"].text(), "viewer");
    EXPECT_EQ(task["status"], Value(3));
    EXPECT_EQ(task["versions"][0]["media"], task["media"]);
    // Equal in content but two separate values, so handing out one shared value would fail here.
    EXPECT_NE(task["versions"][0]["media"].identity(), task["media"].identity());
    EXPECT_EQ(task["comments"][0]["children"][0]["creator"]["name"].text(), "Ann");
    const Value& media = task["media"];
    EXPECT_EQ(media["dimension"].text(), "64x48");
    EXPECT_EQ(media["drawings"]["3"], Value::list({"first", "second"}));
    // A list, though its entries are found by the frame as a text key.
    EXPECT_TRUE(media["notes"].isList());
    EXPECT_EQ(media["notes"]["3"][0]["creator"]["itemType"].text(), "user");
    EXPECT_EQ(media["arrows"]["0"][0]["y2"], Value(4.5));
}

TEST_F(StartupRecord, MarksArePerUserAndRiseThroughTheTree) {
    const TestFile file = addFile();
    service::markUnseen(service.db(), team.a.id, file.task, service::Unseen::NewComments);
    ServiceClient bob(service, team.b), cat(service, team.c);
    EXPECT_EQ(sharedAccount(bob)["companies"][0]["is_changed"], Value(true));

    // Bob passes Cat's id, but the marks that change are his own: Cat's file stays changed and
    // unflagged below.
    bob.operate("feedDelete", {team.c.id, file.task, "task", Value::list({"blue", "orange"})});
    bob.operate("setFlag", {team.c.id, file.task, "task", true});
    EXPECT_TRUE(bob.operate("setFlag", {team.b.id, "0", "task", true}));
    EXPECT_EQ(sharedAccount(bob)["companies"][0]["is_changed"], Value(false));
    // Clearing the two named colours leaves the new comments marked; the call without colours
    // further down clears them.
    EXPECT_EQ(firstFile(bob)["is_new_comments"], Value(true));
    EXPECT_EQ(firstFile(bob)["is_flag"], Value(true));
    EXPECT_EQ(firstFile(cat)["is_changed"], Value(true));
    EXPECT_EQ(firstFile(cat)["is_flag"], Value(false));

    bob.operate("feedDelete", {team.b.id, file.task, "task"});
    EXPECT_EQ(firstFile(bob)["is_new_comments"], Value(false));
}

TEST_F(StartupRecord, HoldsTenThousandFiles) {
    // 9,999 copies and the original make 10,000.
    service.addCopies(addFile(), team.project, 9999);
    ServiceClient ann(service, team.a);
    EXPECT_EQ(sharedAccount(ann)["companies"][0]["projects"][0]["tasks"].size(), 10000u);
}

} // namespace
} // namespace qb::test
