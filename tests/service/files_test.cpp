/*
 * Checks who may add, copy, move and delete files, and what the other members are told while that
 * happens. Ann acts in most tests and Bob listens: his client hands over pushed events by kind and
 * in order, so each next call depends on the events taken before it. Answers are compared with
 * those events and, where a refusal must leave no trace, with row counts in the service's
 * database. The fixture holds one finished file, a second project in the same company and a
 * project of a stranger's company.
 */
#include "base/text.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <gmock/gmock.h>

namespace qb::test {

namespace {

class ServiceFiles : public testing::Test {
protected:
    // A task just added already has a version, the one that attachFile fills.
    static Id versionOf(const Value& task) { return task["versions"][0]["id"].toId(); }
    // A table's name cannot be bound as a parameter, so it is joined into the statement; callers
    // pass literals.
    Id count(const char* table) { return service.db().id(concat("SELECT count(*) FROM ", table)); }

    ServiceProcess service;
    Team team = service.addTeam();
    TestUser stranger = service.addUser("Eve");
    Id other = service.addProject(team.company, "Other");
    Id foreign = service.addProject(service.addCompany(stranger, "Elsewhere"), "Hers");
    TemporaryFolder folder;
    TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
};

TEST_F(ServiceFiles, OnlyManagersOfBothPlacesChangeFiles) {
    const Value waiting = ann.data("Service_Blog.addTask", {team.project, "new.txt", ""});
    // Ann makes the upload while the list is built, so the refusals below do not come from a
    // missing upload. Eve manages the foreign project but not the file's own, which tests the
    // source side of copying and moving; Ann's move further down tests the target side.
    const std::vector<std::pair<std::string, std::vector<Value>>> calls{
        {"Service_Blog.addTask", {team.project, "x", ""}},
        {"Service_Blog.attachFile", {versionOf(waiting), "x.txt", ann.upload(team.a.account, "text")}},
        {"Service_Task.setProgress", {waiting["id"], 50}},
        {"Service_Blog.copyTask", {file.task, other}},
        {"Service_Blog.copyTask", {file.task, foreign}},
        {"Service_Blog.moveTask", {file.task, foreign}},
        {"Service_Blog.deleteTask", {file.task}},
        {"Service_Blog.deleteTasks", {Value::list({file.task})}}};
    for (const TestUser& user : {team.c, team.d, stranger}) {
        ServiceClient client(service, user);
        for (const auto& [method, arguments] : calls)
            EXPECT_EQ(client.status(method, arguments), 403) << user.name << " " << method;
        client.operate("uploadNotifier", {team.a.id, waiting["id"], true, true});
    }
    EXPECT_THAT(bob.received("startUpload"), testing::IsEmpty());

    ServiceClient eve(service, stranger);
    EXPECT_EQ(eve.status("Service_Account.getQuotas", {team.a.account}), 403);
    EXPECT_EQ(eve.status("Service_Account.retryFileEncode", {file.media}), 403);
    EXPECT_EQ(ann.status("Service_Blog.moveTask", {file.task, foreign}), 403);
    const Value hers = eve.data("Service_Blog.addTask", {foreign, "hers", ""});
    // One task that Ann may not delete refuses the whole list, her own file included.
    EXPECT_EQ(ann.status("Service_Blog.deleteTasks", {Value::list({file.task, hers["id"]})}), 403);
    // The three are the fixture's file, the waiting task and Eve's; the refused calls added and
    // removed none.
    EXPECT_EQ(count("tasks"), 3u);
}

TEST_F(ServiceFiles, TheOthersFollowAnUploadToItsEndAndThroughARetry) {
    const Value task = ann.data("Service_Blog.addTask", {team.project, "broken.png", ""});
    EXPECT_EQ(bob.next("task")["action"], Value("add"));
    EXPECT_THAT(ann.received("task"), testing::IsEmpty());
    // Ann names Dan as the sender, yet Bob is told it was Ann: the sender comes from the
    // connection, not from the argument.
    ann.operate("uploadNotifier", {team.d.id, task["id"], true, true});
    EXPECT_EQ(bob.next("startUpload")["from"].toId(), team.a.id);
    EXPECT_EQ(ann.data("Service_Task.setProgress", {task["id"], 66.67})["uploadStatus"].toInt(), 2);
    EXPECT_EQ(bob.received("task").back()["progress"].toInt(), 66);
    // A task cannot be moved while its upload is running.
    EXPECT_EQ(ann.status("Service_Blog.moveTask", {task["id"], other}), 422);

    EXPECT_EQ(ann.status("Service_Blog.attachFile", {versionOf(task), "a.png", "../../deployment.json"}), 422);
    // This version already has its media, so a second attachment is refused.
    EXPECT_EQ(ann.status("Service_Blog.attachFile", {file.version, "a.png", ann.upload(team.a.account, "x")}), 422);
    // The bytes are no image despite the name, so encoding runs through states 1 and 2 and ends in
    // 3. Bob's retry must pass through the same three again.
    const Value media =
        ann.data("Service_Blog.attachFile", {versionOf(task), "broken.png", ann.upload(team.a.account, "no picture")});
    EXPECT_EQ(ann.data("Service_Task.setProgress", {task["id"], 0})["uploadStatus"].toInt(), 0);
    for (const int status : {1, 2, 3})
        EXPECT_EQ(bob.next("file")["status"].toInt(), status);
    bob.data("Service_Account.retryFileEncode", {media["id"]});
    for (const int status : {1, 2, 3})
        EXPECT_EQ(bob.next("file")["status"].toInt(), status);
}

TEST_F(ServiceFiles, AnUploadEndsWhenItsUserGoesOffline) {
    const Value task = ann.data("Service_Blog.addTask", {team.project, "long.mp4", ""});
    ann.data("Service_Task.setProgress", {task["id"], 10});
    // Takes the events of the adding and the progress off Bob's queue, so that the next ones come
    // from Ann's going offline.
    bob.received("task");
    ann.disconnect();
    EXPECT_EQ(bob.next("task")["uploadStatus"].toInt(), 1);
    EXPECT_EQ(bob.next("task")["uploadStatus"].toInt(), 0);
    EXPECT_EQ(bob.data("Service_Blog.getTask", {task["id"]})["upload_status"].toInt(), 0);
}

TEST_F(ServiceFiles, ACopyCountsAgainstTheQuotaAndOutlivesItsOriginal) {
    EXPECT_EQ(ann.data("Service_Account.getQuotas", {team.a.account})["limit_storage"], Value(0));
    const Value copy = ann.data("Service_Blog.copyTask", {file.task, other});
    EXPECT_EQ(bob.next("task")["projectId"].toId(), other);
    // A copy counts in full. With a file of 100 bytes the quota is 201 and the two tasks use 200,
    // so a third would need 300 and is refused. The move that follows adds nothing and still
    // passes.
    service.db().run("UPDATE accounts SET quota = (SELECT size * 2 + 1 FROM contents)");
    EXPECT_EQ(ann.status("Service_Blog.copyTask", {file.task, other}), 422);

    EXPECT_EQ(ann.data("Service_Blog.moveTask", {file.task, other})["id"].toId(), file.task);
    // A move reaches Bob as a removal followed by an adding. The refused copy pushed nothing, or
    // its event would come first.
    EXPECT_EQ(bob.next("task")["action"], Value("remove"));
    EXPECT_EQ(bob.next("task")["action"], Value("add"));
    // The same task named twice is accepted and deleted once.
    ann.data("Service_Blog.deleteTasks", {Value::list({file.task, file.task})});
    EXPECT_EQ(bob.next("task")["taskId"].toId(), file.task);
    EXPECT_EQ(bob.get(copy["preview"].text()).status, 200);
}

// Who meets a moved file in his project for the first time sees it as new, and nothing of what it went through before;
// who saw it in both keeps what he has not seen.
TEST_F(ServiceFiles, AMovedFileIsOnlyNewToThoseWhoMeetItWhereItGoes) {
    const TestUser fay = service.addUser("Fay");
    for (const Id place : {team.a.account, team.company, other})
        service.grant(fay, place, "user");
    // The comment comes before the move, so that there is something from the file's past to hide
    // from Fay and to keep for the other viewer.
    bob.data("Service_Task.addComment", {file.version, 0, "Darker?", 0, 0});
    ann.data("Service_Blog.moveTask", {file.task, other});

    const auto marks = [&](const TestUser& user) {
        const Value record = ServiceClient(service, user).data("Service_Blog.getTask", {file.task});
        return concat(int(record["is_new"].truthy()), int(record["is_changed"].truthy()),
                      int(record["is_new_comments"].truthy()));
    };
    // The digits stand for new, changed and new comments, in that order. Fay was granted the
    // target project but not the one the file came from.
    EXPECT_EQ(marks(fay), "100");
    EXPECT_EQ(marks(team.c), "111");
}

} // namespace

} // namespace qb::test
