/*
 * Asks the service the same question before and after a change, so that an answer or a permission
 * kept from the first asking would show up as a wrong second one. Changes arrive by two ways,
 * through a client's call and straight into the store through service.db(), and both must show in
 * the next answer. Within a test the steps build on each other: a reader has usually asked once
 * before the change that he is asked about again.
 */
#include "service/store/database.h"
#include "service/store/tasks.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::ElementsAre;

// Reads that later calls share, against the service: each change of what they show is in the next answer, and every
// check refuses what it refused before anything was shared.
struct SharedReads : testing::Test {
    // Keeps the order of the answer, which ElementsAre then checks along with the ids.
    std::vector<Id> members(ServiceClient& viewer) {
        const Value project = viewer.data("Service_Project.getProject", {team.project});
        std::vector<Id> ids;
        for (const Value& user : project["users"].items())
            ids.push_back(user["id"].toId());
        return ids;
    }

    std::string roleIn(ServiceClient& viewer) {
        return viewer.data("Service_Project.getProject", {team.project})["role"].text();
    }

    // Writes straight to the store rather than through a call; without the commit the new file
    // would be undone on return.
    Id addFile(const std::string& name) {
        service::Transaction transaction(service.db());
        const Id file = service::createTask(service.db(), team.project, team.a.id, name).task;
        transaction.commit();
        return file;
    }

    // The order of these fields matters: the team and Eve are added to a running service, and the
    // clients are built from both.
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
    ServiceClient dan{service, team.d};
};

TEST_F(SharedReads, AFetchedProjectShowsEveryChangeOfItsMembers) {
    EXPECT_THAT(members(ann), ElementsAre(team.a.id, team.b.id, team.c.id, team.d.id));
    EXPECT_THAT(members(dan), ElementsAre(team.a.id, team.b.id, team.c.id, team.d.id));

    service.grant(eve, team.project, "user");
    ServiceClient joined(service, eve);
    // Dan has read the list before Eve joined, so a list kept from then would lack her. She comes
    // fifth, which the index 4 below relies on.
    EXPECT_THAT(members(dan), ElementsAre(team.a.id, team.b.id, team.c.id, team.d.id, eve.id));
    const Value own = joined.data("Service_Project.getProject", {team.project});
    EXPECT_EQ(own["role"].text(), "user");
    EXPECT_TRUE(own["users"][std::size_t{4}].has("start_directory")) << "the viewer's own record, with his settings";
    EXPECT_FALSE(own["users"][std::size_t{0}].has("start_directory"));

    service.grant(eve, team.project, "viewer");
    EXPECT_EQ(roleIn(joined), "viewer");
    EXPECT_EQ(roleIn(dan), "viewer");

    service.db().run("UPDATE users SET name = 'Evelyn' WHERE id = ?", eve.id);
    EXPECT_EQ(ann.data("Service_Project.getProject", {team.project})["users"][std::size_t{4}]["name"].text(), "Evelyn");

    EXPECT_EQ(ann.data("Service_User.deleteProjectUser", {team.project, eve.id, team.a.id})["itemType"].text(),
              "project");
    EXPECT_THAT(members(dan), ElementsAre(team.a.id, team.b.id, team.c.id, team.d.id));
    // Her client has read this project with success, and that must not carry her past the check
    // now.
    EXPECT_EQ(joined.status("Service_Project.getProject", {team.project}), 403) << "a member taken out";
}

TEST_F(SharedReads, AnOpenedFileShowsItsNewNameAndTheRoleOfEachViewer) {
    const Id file = addFile("Take.mov");
    EXPECT_EQ(dan.data("Service_Blog.getTask", {file})["role"].text(), "viewer");
    EXPECT_EQ(ann.data("Service_Blog.getTask", {file})["role"].text(), "owner");

    // The answer to a rename is itself a file's record, with the role of the caller, while Dan's
    // next read must drop the old name he was given.
    ServiceClient bob(service, team.b);
    const Value renamed = bob.data("Service_Blog.updateTask", {file, "Take 2.mov"});
    EXPECT_EQ(renamed["name"].text(), "Take 2.mov");
    EXPECT_EQ(renamed["role"].text(), "tier3Admin");
    EXPECT_EQ(dan.data("Service_Blog.getTask", {file})["name"].text(), "Take 2.mov");

    // The grant is on the project, yet it shows in the role on the file.
    service.grant(team.d, team.project, "user");
    EXPECT_EQ(dan.data("Service_Blog.getTask", {file})["role"].text(), "user");
}

// Who may read what, and who may see whom, as strict as before: a stranger, a member taken out and a viewer where a
// manager is needed are refused.
TEST_F(SharedReads, RefuseWhatTheyRefusedBefore) {
    const Id file = addFile("Take.mov");
    ServiceClient stranger(service, eve);
    EXPECT_EQ(stranger.status("Service_Project.getProject", {team.project}), 403);
    EXPECT_EQ(stranger.status("Service_Blog.getTask", {file}), 403);
    EXPECT_EQ(dan.status("Service_Blog.updateTask", {file, "Mine.mov"}), 403) << "a viewer renaming";
    // Both a wrong kind and a missing id give 403, the same as a file the caller may not read.
    EXPECT_EQ(dan.status("Service_Blog.getTask", {team.project}), 403) << "an id of another kind";
    EXPECT_EQ(dan.status("Service_Blog.getTask", {file + 1000}), 403) << "an id that does not exist";

    const TestUser fay = service.addUser("Fay");
    const TestUser gus = service.addUser("Gus");
    // Steps add up, each starting from what the one before left in the store: the third undoes the
    // second, so 200 must fall back to 403.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a stranger", [] {}},
        {"a member of the account", [&] { service.grant(eve, team.a.account, "user"); }},
        {"a member taken out of it",
         [&] { service.db().run("DELETE FROM members WHERE place_id = ? AND user_id = ?", team.a.account, eve.id); }},
        {"a friend who asked", [&] { service.db().run("INSERT INTO friends VALUES (?, ?)", eve.id, team.a.id); }},
        {"a friend who was asked",
         [&] {
             // Clears the row of the step before, so that the 200 rests on the opposite direction
             // alone.
             service.db().run("DELETE FROM friends");
             service.db().run("INSERT INTO friends VALUES (?, ?)", team.a.id, eve.id);
         }},
    };
    const int expected[] = {403, 200, 403, 200, 200};
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        steps[step].second();
        // Asked both ways at each step, since seeing one another is mutual here.
        EXPECT_EQ(ann.status("Service_User.getUser", {eve.id}), expected[step]) << steps[step].first;
        EXPECT_EQ(stranger.status("Service_User.getUser", {team.a.id}), expected[step]) << steps[step].first;
    }
    EXPECT_EQ(stranger.status("Service_User.getUser", {eve.id}), 200) << "himself";
    // Ann and Eve are still friends at this point, but that does not reach the other members of
    // their accounts: Fay, in Ann's, may not see Gus, in Eve's.
    service.grant(fay, team.a.account, "user");
    service.grant(gus, eve.account, "user");
    EXPECT_EQ(ServiceClient(service, fay).status("Service_User.getUser", {gus.id}), 403)
        << "members of two accounts that share none";
    EXPECT_EQ(ServiceClient(service, gus).data("Service_User.getUser", {eve.id})["name"].text(), "Eve");
}

} // namespace
} // namespace qb::test
