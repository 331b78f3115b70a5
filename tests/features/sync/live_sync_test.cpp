/*
 * Feeds hand-made push records to ModelPushes::apply and checks what becomes of the client's
 * store, navigator and events, while a service process answers the fetches that the pushes start.
 * The fixture signs in, keeps the team's workspace at hand and collects announcements in one list
 * of texts. A typical test changes data on the service, applies pushes, lets settle() finish the
 * remote calls and compares the results. Pushes applied before settle() meet a fetch whose answer
 * is still out, so moving a settle() call changes what a test proves. Data added on the service
 * after sign-in reaches the client through a push or fetchUserData().
 */
#include "base/lists.h"
#include "base/messenger.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/modules_tabulator.h"
#include "features/sync/comment_controller.h"
#include "features/sync/data_manager.h"
#include "features/sync/model_pushes.h"
#include "features/sync/project_controller.h"
#include "features/sync/sync_hooks.h"
#include "features/sync/user_controller.h"
#include "features/workplace/module_manager.h"
#include "features/workplace/module_pages.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/events/place_event.h"
#include "model/events/user_managment_event.h"
#include "model/places/account.h"
#include "model/places/comment.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/utils/array_utils.h"
#include "model/utils/data_utils.h"
#include "platform/system/deployment.h"
#include "service/store/database.h"
#include "support/port_gate.h"
#include "support/sample_media.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Bob, signed in to the real service, with the pushes handed in by the test.
class LiveSync : public test::UiFixture {
protected:
    // The order matters: the domain must point at the gateway before signing in, or calls would
    // bypass it and closing it would cut nothing off. The workspace can be looked up once settle()
    // has let the sign-in answer fill the store. The listeners come last, so that nothing
    // announced during sign-in lands in the list that the tests compare.
    LiveSync() {
        Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        deployment.domain = concat("127.0.0.1:", gateway.port());
        test::signInHere(deployment, team.b);
        settle();
        company = DataBase::getCompany(team.company);
        // The three listeners write different texts, so that one list shows both what was
        // announced and in which order: "add Trailer" for a project, "Eve joins Studio" for a user
        // entering a place, "added Eve" for the user as such.
        Messenger::addEventListener(PlaceEvent::ADD_PROJECT, &scene(),
                                    [this](const Ref<Project>& project) { heard.push_back("add " + project->name()); });
        Messenger::addEventListener(EventType::ADD_USER, &scene(), [this](const MemberAdded& added) {
            heard.push_back(added.addedUser->name() + " joins " + added.to->name());
        });
        Messenger::addEventListener(UserManagmentEvent::USER_ADDED, &scene(), [this](const ManagedUser& added) {
            heard.push_back("added " + added.user->name());
        });
    }

    // The hooks go first because those set by the tests capture the fixture and write to its list;
    // none may run while the navigator and the modules close, or stay installed for the next test.
    // The navigator is null in tests that open none.
    void TearDown() override {
        SyncHooks::installed() = {};
        if (navigator)
            navigator->close();
        ModuleManager::close();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    // Completes the remote calls that are under way. Between a push and this call the answer
    // counts as still on its way, which is the gap that many tests put their second push into.
    static void settle() { test::finishRemoteCalls(); }

    /// Takes the startup data afresh, as a new sign-in would.
    void fetchUserData() {
        // The workspace is looked up again afterwards, since the object held from before may no
        // longer be the one in the store, above all after DataBase::clear(). Files and projects
        // fetched earlier by a test need the same fresh lookup.
        amfService().addRequest(AMFServiceMethod::GET_USER_DATA,
                                [](const AMFResult& answer) { DataBase::setData(answer.data); }, {});
        settle();
        company = DataBase::getCompany(team.company);
    }

    static std::vector<std::string> commentNames(const Task& file) {
        return mapped(file.comments, [](const Ref<Comment>& comment) { return comment->name; });
    }

    static Value projectRecord(const char* action, Id companyId, Id projectId) {
        // Ids come as texts as often as numbers.
        return Value::record({{"action", action}, {"companyId", std::to_string(companyId)}, {"projectId", projectId}});
    }

    std::vector<std::string> projectNames() const {
        return mapped(company->projects, [](const Ref<Project>& project) { return project->name(); });
    }

    /// Opens a file in a navigator of its own, as the page of FILES would show it.
    void openFile(const Ref<Task>& task) {
        // The modules are set up before the navigator selects the file, and the hooks are
        // installed after settle(), so that opening the file leaves no "shows" entries in the
        // list.
        ModuleManager::init(make<ModulesTabulator>(), {});
        navigator = add<DataMenu>(DataBase::accounts());
        navigator->setSelect(task, true);
        settle();
        // Stands in for the page: whatever ids are asked about, the version counts as on screen,
        // so comment pushes go on to the two hooks below. A test that wants the version off screen
        // replaces this hook with one that returns false.
        SyncHooks::installed().showsVersion = [](Id, Id) { return true; };
        SyncHooks::installed().addCommentToPage = [this](Id, const Ref<Comment>& comment) {
            heard.push_back("shows " + comment->name);
        };
        SyncHooks::installed().removeCommentFromPage = [this](Id, const Ref<Comment>& comment, Id) {
            heard.push_back("hides " + comment->name);
        };
    }

    // Members are built in the order they are declared, and both the gateway and the team ask the
    // service for something while being built, so the service must stay first.
    test::ServiceProcess service;
    /// Between this client and the gateway, so that a test can make a call fail with no answer at all.
    test::PortGate gateway{service.port("domain")};
    // The tests lean on its starting state: a workspace named "Studio" with the single project
    // "Launch", and b as the user who is signed in.
    test::Team team = service.addTeam();
    Ref<Company> company;
    Ref<DataMenu> navigator;
    // Filled in the order things happen and mostly compared as a whole with ElementsAre, so an
    // announcement too many, one missing or two swapped fails the test.
    std::vector<std::string> heard;
};

TEST_F(LiveSync, AnAddedProjectComesOnceAndIsAnnouncedOnlyWhenFetched) {
    const Id trailer = service.addProject(team.company, "Trailer");
    // Three adds for one project reach two different states: the first starts the fetch, the
    // second comes while it is out, and the one after settle() finds the project stored. Together
    // they must leave one "Trailer" in the workspace and one "add Trailer" in the list.
    for (int repeat = 0; repeat < 2; ++repeat)
        ModelPushes::apply("project", projectRecord("add", team.company, trailer));
    settle();
    ModelPushes::apply("project", projectRecord("add", team.company, trailer));
    settle();
    EXPECT_THAT(projectNames(), ElementsAre("Launch", "Trailer"));
    const Ref<Project> added = DataBase::getProject(trailer);
    EXPECT_TRUE(added->isNew() && company->isNew());
    EXPECT_EQ(added->company.lock(), company);

    // Neither a project that the service refuses nor one of a workspace that the store lacks is announced.
    ModelPushes::apply("project", projectRecord("add", team.company, team.a.account));
    // The project id is a real one here but the workspace 4242 is not in the store, so there is
    // nowhere to put the project. The list below still holds the single entry from the first half.
    ModelPushes::apply("project", projectRecord("add", 4242, trailer));
    settle();
    EXPECT_THAT(heard, ElementsAre("add Trailer"));
}

TEST_F(LiveSync, ARemovalThatComesDuringTheFetchWins) {
    const Id trailer = service.addProject(team.company, "Trailer");
    ModelPushes::apply("project", projectRecord("add", team.company, trailer));
    // The project is not in the store yet, so the removal finds nothing to take out at this
    // moment. It has to be remembered against the running fetch; if it were dropped, the answer
    // would bring "Trailer" in for good.
    ModelPushes::apply("project", projectRecord("remove", team.company, trailer));

    const test::TestUser eve = service.addUser("Eve");
    service.grant(eve, team.company, "user");
    const Value eveInStudio = Value::record({{"userId", eve.id}, {"companyId", std::to_string(team.company)}});
    // Both pushes start from a clone of the same record, so that the action set for one does not
    // show up in the other.
    Value addition = eveInStudio.clone();
    ModelPushes::apply("user", addition.set("action", "add"));
    Value removal = eveInStudio.clone();
    ModelPushes::apply("user", removal.set("action", "remove"));
    settle();

    EXPECT_THAT(projectNames(), ElementsAre("Launch"));
    // A user's removal ends differently from a project's. Eve is still brought in by the answer
    // and announced, and then leaves the workspace, so she stays in the store's list of users but
    // not in that of "Studio". The project above is dropped without an "add Trailer".
    const Ref<User> stored = DataBase::listedUser(eve.id);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(ArrayUtils::hasItemWith(company->users, &User::id, eve.id));
    // He is announced only once he is there to be announced.
    EXPECT_THAT(heard, ElementsAre("Eve joins " + company->account.lock()->name(), "Eve joins Studio", "added Eve"));
}

// Not even the account settings page: the service tells it of members that the store lacks by a notice of its own.
TEST_F(LiveSync, PushesAboutWhatTheStoreLacksChangeNothing) {
    SyncHooks::installed().refreshAccountSettings = [this] { heard.push_back("settings"); };
    const std::size_t users = DataBase::users().size();
    const Value unknown = Value::record({{"companyId", 4242},
                                         {"projectId", 4343},
                                         {"taskId", 4444},
                                         {"userId", 4545},
                                         {"commentId", 4646},
                                         {"subtaskId", 4747}});
    for (const char* type : {"company", "project", "task", "user", "comment", "file", "note", "arrow", "responsibility",
                             "calendarTask", "nonsense"})
        for (const char* action : {"change", "remove", "progress", "add"}) {
            // These two pairs are left out because a workspace or user that the store lacks is
            // just what such an add is meant to bring, so a call would be right. Of 11 types with
            // 4 actions each, 42 pairs remain that must not start one.
            if (std::string_view(action) == "add" &&
                (std::string_view(type) == "company" || std::string_view(type) == "user"))
                continue;
            Value record = unknown.clone();
            ModelPushes::apply(type, record.set("action", action));
            // Checked straight after the push, without settle(): finishing the calls first would
            // hide a request that should not have been made.
            EXPECT_TRUE(amfService().idle()) << type << " " << action;
        }
    ModelPushes::apply("project", Value("not a record"));
    EXPECT_THAT(projectNames(), ElementsAre("Launch"));
    EXPECT_EQ(DataBase::users().size(), users);
    EXPECT_FALSE(company->isChanged() || company->isNew());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(LiveSync, RemovingAProjectRecomputesTheMarksOfItsWorkspace) {
    const Ref<Project> launch = DataBase::getProject(team.project);
    // The workspace is marked changed and new by hand, while its one project is merely changed.
    // With that project gone no project is left to justify either mark, so both must fall, which
    // shows that they are worked out again from what remains.
    launch->setIsChanged(true);
    company->setIsChanged(true);
    company->setIsNew(true);
    ModelPushes::apply("project", projectRecord("remove", team.company, team.project));
    EXPECT_THAT(projectNames(), IsEmpty());
    EXPECT_FALSE(company->isChanged() || company->isNew());

    // The flags come as texts, so "0" must be read as false and not as a text that is there. The
    // record has no name, and a field that is absent leaves the stored value alone: the workspace
    // is still called "Studio" afterwards.
    ModelPushes::apply(
        "company",
        Value::record({{"action", "change"}, {"companyId", team.company}, {"isFile", "0"}, {"isCalendar", "1"}}));
    EXPECT_FALSE(company->isFile);
    EXPECT_TRUE(company->isCalendar && company->isChanged());
    EXPECT_EQ(company->name(), "Studio");

    // Renamed levels reach the workspace, and through it every caption that observes them.
    ModelPushes::apply("company", Value::record({{"action", "change"},
                                                 {"companyId", team.company},
                                                 {"levels", Value::list({"studio", "scenes", "takes"})}}));
    EXPECT_THAT(company->levels(), ElementsAre("studio", "scenes", "takes"));
}

TEST_F(LiveSync, AUserJoinsAnAccountThatHasAListOfUsers) {
    const Ref<Account> account = company->account.lock();
    ASSERT_FALSE(account->users.empty());
    const Ref<User> newcomer = make<User>(Value::record({{"id", 4545}, {"name", "Fay"}}));
    // The second call must change nothing: the list below holds one "Fay joins" entry, not two.
    // The store keeps the very object that was passed in, which the comparison with newcomer
    // checks. No "added Fay" is expected from this path.
    UserController::addUser(newcomer, {}, {}, account);
    UserController::addUser(newcomer, {}, {}, account);
    EXPECT_TRUE(ArrayUtils::hasItemWith(account->users, &User::id, Id(4545)));
    EXPECT_EQ(DataBase::listedUser(4545), newcomer);
    EXPECT_THAT(heard, ElementsAre("Fay joins " + account->name()));
}

TEST_F(LiveSync, AChangedCommentIsReplacedOnlyOnceTheFreshOneHasCome) {
    const test::TestFile file =
        service.addFile(team.project, team.a, test::makeImage(service.stateFolder() + "/../frame.png"));
    const Id note = service.addComment(file.version, team.a, "First cut");
    // The file and its comment were made on the service behind the client's back. Emptying the
    // store and taking the startup data again brings them in without a push, so the pushes below
    // start from a client that already knows them.
    DataBase::clear();
    fetchUserData();
    const Ref<Task> task = DataBase::getTask(file.task);
    openFile(task);
    const Ref<Subtask> version = ArrayUtils::getElementWith(task->versions, &Subtask::id, file.version);
    ASSERT_TRUE(version && DataUtils::getComment(version->comments, note));

    // Written straight to the service's database, so the client hears nothing of it. The push that
    // follows names the comment but not its new text, which therefore has to be fetched.
    service.db().run("UPDATE items SET name = 'Second cut' WHERE id = ?", note);
    const Value change = Value::record({{"action", "change"},
                                        {"commentId", note},
                                        {"parentId", 0},
                                        {"taskId", file.task},
                                        {"subtaskId", file.version}});
    ModelPushes::apply("comment", change);
    // Before the answer is in, the old comment must still be there; taking it out when the push
    // arrives would leave a hole on the page until the fetch ends, and for good if the fetch
    // failed.
    EXPECT_TRUE(DataUtils::getComment(version->comments, note));
    settle();
    EXPECT_EQ(DataUtils::getComment(version->comments, note)->name, "Second cut");
    EXPECT_THAT(commentNames(*task), ElementsAre("Second cut"));

    // The file's own list, which the activity feed reads, keeps a comment changed while the page shows another version.
    SyncHooks::installed().showsVersion = [](Id, Id) { return false; };
    service.db().run("UPDATE items SET name = 'Third cut' WHERE id = ?", note);
    ModelPushes::apply("comment", change);
    settle();
    EXPECT_THAT(commentNames(*task), ElementsAre("Third cut"));
    SyncHooks::installed().showsVersion = [](Id, Id) { return true; };

    // A file that the project holds already is neither fetched nor added again.
    ModelPushes::apply("task", Value::record({{"action", "add"},
                                              {"companyId", team.company},
                                              {"projectId", team.project},
                                              {"taskId", std::to_string(file.task)}}));
    // The file's id was pushed as a text while the stored one is a number, so this also checks
    // that the two are recognised as the same file. A running call here would mean that the match
    // failed.
    EXPECT_TRUE(amfService().idle());
    EXPECT_EQ(countOf(DataBase::getProject(team.project)->tasks), 1);

    // A comment that can no longer be fetched stays as it was shown.
    CommentController::changeComment(4848, 0, file.task, file.version);
    settle();
    EXPECT_EQ(countOf(version->comments), 1);
    // "Third cut" is absent because its version was not on screen when it came, although the
    // file's own list took it. The failed change of comment 4848 adds nothing either.
    EXPECT_THAT(heard, ElementsAre("hides First cut", "shows Second cut"));
}

TEST_F(LiveSync, ACommentPushedForTheOpenFileJoinsTheFilesOwnListUntilItIsRemoved) {
    const test::TestFile file =
        service.addFile(team.project, team.a, test::makeImage(service.stateFolder() + "/../frame.png"));
    DataBase::clear();
    fetchUserData();
    const Ref<Task> task = DataBase::getTask(file.task);
    openFile(task);
    // Settles after each push, so that the steps here follow one another instead of overlapping. A
    // parent of 0 marks a comment placed directly on the version; a reply carries the id of the
    // comment it answers.
    const auto push = [&](const char* action, Id comment, Id parent) {
        ModelPushes::apply("comment", Value::record({{"action", action},
                                                     {"commentId", comment},
                                                     {"parentId", parent},
                                                     {"taskId", file.task},
                                                     {"subtaskId", file.version}}));
        settle();
    };

    const Id first = service.addComment(file.version, team.a, "Warmer, please");
    push("add", first, 0);
    push("add", service.addComment(first, team.a, "Or cooler"), first);
    EXPECT_THAT(commentNames(*task), ElementsAre("Warmer, please")) << "a reply stays in its thread";

    push("remove", first, 0);
    EXPECT_THAT(commentNames(*task), IsEmpty());

    // One removed while another place is open leaves the list too.
    const Id second = service.addComment(file.version, team.a, "Sharper");
    push("add", second, 0);
    ASSERT_THAT(commentNames(*task), ElementsAre("Sharper"));
    // Selecting the project means the file is no longer the open place, so the removal has to find
    // the comment through the ids in the record and not through what the navigator shows.
    navigator->setSelect(DataBase::getProject(team.project), true);
    push("remove", second, 0);
    EXPECT_THAT(commentNames(*task), IsEmpty());
}

TEST_F(LiveSync, AFileThatIsRemovedWhileOpenGivesWayToItsProject) {
    test::TemporaryFolder folder;
    const test::TestFile open = service.addFile(team.project, team.a, test::makeImage(folder / "open.png"));
    fetchUserData();
    // Holding the file here keeps it alive after the store has dropped it, so that its project can
    // still be read from it in the checks at the end.
    const Ref<Task> task = DataBase::getTask(open.task);
    openFile(task);
    ASSERT_EQ(navigator->selectedTask(), task);
    // Added after the file has been opened, so that the selection made by the test itself is not
    // recorded. What remains is the one move away from the removed file, heard as "no file".
    Messenger::addEventListener(DataMenuEvent::CHANGE_SELECTED_TASK, &scene(),
                                [this](const Selection& place) { heard.push_back(place.task ? "file" : "no file"); });

    // A file that is added and removed again before its fetch has come stays out.
    const test::TestFile passing = service.addFile(team.project, team.a, test::makeImage(folder / "passing.png"));
    const auto fileRecord = [&](const char* action, Id file) {
        return Value::record({{"action", action},
                              {"companyId", team.company},
                              {"projectId", std::to_string(team.project)},
                              {"taskId", file}});
    };
    // The three pushes go out with no settle() between them. The first two concern a file whose
    // fetch is still running, the third a file that is stored and open, and an outcome for one
    // must not disturb the other.
    ModelPushes::apply("task", fileRecord("add", passing.task));
    ModelPushes::apply("task", fileRecord("remove", passing.task));
    ModelPushes::apply("task", fileRecord("remove", open.task));
    settle();

    EXPECT_FALSE(navigator->selectedTask());
    EXPECT_EQ(navigator->selectedProject(), task->project.lock());
    EXPECT_EQ(ModuleManager::lastData().selectedProject, task->project.lock());
    EXPECT_TRUE(DataBase::getProject(team.project)->tasks.empty());
    EXPECT_FALSE(navigator->hasItem(DataType::TASK, task));
    EXPECT_THAT(heard, ElementsAre("no file"));
}

// The answer to the fetch of an added file may have been read before a change that came in meanwhile: an upload
// that began, or a new name. Neither is lost.
TEST_F(LiveSync, ChangesThatComeWhileAnAddedFileIsFetchedReachIt) {
    // Makes the file on the service with no callback for the answer, so the store learns nothing
    // of it. Its id is then read from the database by name, to be used in the pushes.
    amfService().addRequest(AMFServiceMethod::ADD_TASK, {}, {}, team.project, "take.mp4", "");
    settle();
    const Id take = service.db().id("SELECT id FROM items WHERE name = 'take.mp4'");
    const auto fileRecord = [&](const char* action) {
        return Value::record(
            {{"action", action}, {"companyId", team.company}, {"projectId", team.project}, {"taskId", take}});
    };
    ModelPushes::apply("task", fileRecord("add"));
    Value progress = fileRecord("progress");
    // Neither the progress nor the new name is written to the service, which still answers with
    // "take.mp4". Finding 7 and "Take one.mp4" at the end therefore proves that the pushes were
    // kept and applied after the answer.
    ModelPushes::apply("task", progress.set("uploadStatus", Task::UPLOAD_RUNNING).set("progress", 7));
    Value renaming = fileRecord("change");
    ModelPushes::apply("task", renaming.set("name", "Take one.mp4"));
    settle();

    const Ref<Task> task = DataBase::getTask(take);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->realUploadStatus(), RealUploadStatus::UPLOADING);
    EXPECT_EQ(task->progress(), 7u);
    EXPECT_EQ(task->name(), "Take one.mp4");
}

// Each row pushes something about an item while its answer is on its way: a change that the answer, read earlier,
// does not hold, or a push about something that only the answer brings. Neither is lost, and the order is kept.
TEST_F(LiveSync, WhatComesForAnItemOnItsWayFollowsItsAnswer) {
    test::TemporaryFolder folder;
    const std::string picture = test::makeImage(folder / "frame.png");
    const auto push = [](const char* type, std::initializer_list<Value::Field> fields) {
        ModelPushes::apply(type, Value::record(fields));
    };
    const auto nameOf = [](const auto& item) { return item ? item->name() : std::string("missing"); };
    const auto memberOf = [](const Ref<Project>& project, const test::TestUser& user) {
        return project && ArrayUtils::hasItemWith(project->users, &User::id, user.id) ? "member" : "no member";
    };
    // A file added after sign-in, brought in as another member's push brings it.
    const auto pushedFile = [&] {
        // Returns without settling, so a caller that pushes something next does so while the
        // file's fetch is still out. Callers that need the file in the store must settle first.
        const test::TestFile file = service.addFile(team.project, team.a, picture);
        push("task",
             {{"action", "add"}, {"companyId", team.company}, {"projectId", team.project}, {"taskId", file.task}});
        return file;
    };
    const auto commentRecord = [](const char* action, const test::TestFile& file, Id comment) {
        return Value::record({{"action", action},
                              {"commentId", comment},
                              {"parentId", 0},
                              {"taskId", file.task},
                              {"subtaskId", file.version}});
    };
    // Shared between rows: the row that changes a comment on the open file fills both, and the
    // last row goes on using them. Until then shown is null and shownComment must not be called.
    test::TestFile open;
    Ref<Subtask> shown;
    const auto shownComment = [&](Id comment) {
        const Ref<Comment> found = DataUtils::getComment(shown->comments, comment);
        return found ? found->name : std::string("gone");
    };

    // Every row boils its outcome down to one text, so that a single comparison serves them all
    // and a failure prints what was found beside the name of the row.
    struct Case {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    // The rows run in this order against one store and one service, so what a row adds is still
    // there for those after it. A new row should use names and items of its own.
    const Case cases[] = {
        {"a workspace renamed",
         [&] {
             const Id set = service.addCompany(team.b, "Set");
             push("company", {{"action", "add"}, {"companyId", set}});
             // The new name exists in the push alone; the service still says "Set". Reading "Set"
             // at the end would mean the push was lost or overwritten by the answer, "missing"
             // that the workspace never came.
             push("company", {{"action", "change"}, {"companyId", set}, {"name", "Stage"}});
             settle();
             return nameOf(DataBase::getCompany(set));
         },
         "Stage"},
        {"a project renamed",
         [&] {
             const Id plan = service.addProject(team.company, "Plan");
             push("project", {{"action", "add"}, {"companyId", team.company}, {"projectId", plan}});
             push("project",
                  {{"action", "change"}, {"companyId", team.company}, {"projectId", plan}, {"name", "Scheme"}});
             settle();
             return nameOf(DataBase::getProject(plan));
         },
         "Scheme"},
        {"a project renamed while its workspace is on its way",
         [&] {
             const Id props = service.addCompany(team.b, "Props");
             const Id kit = service.addProject(props, "Kit");
             push("company", {{"action", "add"}, {"companyId", props}});
             // No fetch was started for the project itself: it comes inside the answer for its
             // workspace. The push has to wait for the fetch of the parent, since the store knows
             // nothing of the project yet. The next row does the same one level down, with a file
             // inside a project.
             push("project", {{"action", "change"}, {"companyId", props}, {"projectId", kit}, {"name", "Gear"}});
             settle();
             return nameOf(DataBase::getProject(kit));
         },
         "Gear"},
        {"a file renamed while its project is on its way",
         [&] {
             const Id cut = service.addProject(team.company, "Cut");
             const test::TestFile file = service.addFile(cut, team.a, picture);
             push("project", {{"action", "add"}, {"companyId", team.company}, {"projectId", cut}});
             push("task", {{"action", "change"},
                           {"companyId", team.company},
                           {"projectId", cut},
                           {"taskId", file.task},
                           {"name", "cut.png"}});
             settle();
             return nameOf(DataBase::getTask(file.task));
         },
         "cut.png"},
        {"a comment on a file on its way",
         [&] {
             const test::TestFile file = pushedFile();
             ModelPushes::apply("comment", commentRecord("add", file, service.addComment(file.version, team.a, "Hi")));
             settle();
             const Ref<Task> task = DataBase::getTask(file.task);
             return task && task->hasNewComments ? "new comments" : "no news";
         },
         "new comments"},
        {"the conversion of a file on its way",
         [&] {
             const test::TestFile file = pushedFile();
             push("file", {{"taskId", file.task},
                           {"subtaskId", file.version},
                           {"mediaId", file.media},
                           {"status", Task::MEDIA_WAITING}});
             settle();
             const Ref<Task> task = DataBase::getTask(file.task);
             return task ? std::to_string(task->mediaStatus()) : "missing";
         },
         std::to_string(Task::MEDIA_WAITING)},
        {"a user who joins a second place while he is on his way",
         [&] {
             const test::TestUser eve = service.addUser("Eve");
             service.grant(eve, team.company, "user");
             push("user", {{"action", "add"}, {"userId", eve.id}, {"companyId", std::to_string(team.company)}});
             // The second add names the same user but also a project, so it must not be taken for
             // a repeat of the first. On the service she was granted the workspace alone, so her
             // place in the project comes from this push.
             push("user", {{"action", "add"},
                           {"userId", eve.id},
                           {"companyId", std::to_string(team.company)},
                           {"projectId", std::to_string(team.project)}});
             settle();
             return memberOf(DataBase::getProject(team.project), eve);
         },
         "member"},
        {"a member who leaves a project on its way",
         [&] {
             const Id dub = service.addProject(team.company, "Dub");
             push("project", {{"action", "add"}, {"companyId", team.company}, {"projectId", dub}});
             push("user", {{"action", "remove"},
                           {"userId", team.c.id},
                           {"companyId", std::to_string(team.company)},
                           {"projectId", std::to_string(dub)}});
             settle();
             return memberOf(DataBase::getProject(dub), team.c);
         },
         "no member"},
        {"a member who leaves the workspace of a project on its way",
         [&] {
             const Id mix = service.addProject(team.company, "Mix");
             push("project", {{"action", "add"}, {"companyId", team.company}, {"projectId", mix}});
             // The record names no project, yet leaving the workspace must also take the user out
             // of a project that is still being fetched when the push arrives.
             push("user", {{"action", "remove"}, {"userId", team.d.id}, {"companyId", std::to_string(team.company)}});
             settle();
             return memberOf(DataBase::getProject(mix), team.d);
         },
         "no member"},
        {"a comment changed on the open file while it is on its way",
         [&] {
             open = pushedFile();
             settle();
             openFile(DataBase::getTask(open.task));
             shown = ArrayUtils::getElementWith(DataBase::getTask(open.task)->versions, &Subtask::id, open.version);
             const Id draft = service.addComment(open.version, team.a, "Draft");
             // The service's copy changes once the first answer has been read.
             SyncHooks::installed().addCommentToPage = [&, draft](Id, const Ref<Comment>&) {
                 service.db().run("UPDATE items SET name = 'Final' WHERE id = ?", draft);
             };
             ModelPushes::apply("comment", commentRecord("add", open, draft));
             ModelPushes::apply("comment", commentRecord("change", open, draft));
             settle();
             return shownComment(draft);
         },
         "Final"},
        {"a comment removed from the open file while its change is on its way",
         [&] {
             const Id aside = service.addComment(open.version, team.a, "Aside");
             ModelPushes::apply("comment", commentRecord("add", open, aside));
             settle();
             // The comment is already shown, and its change starts a fetch that the removal
             // overtakes. When the answer comes it must not put the comment back.
             ModelPushes::apply("comment", commentRecord("change", open, aside));
             ModelPushes::apply("comment", commentRecord("remove", open, aside));
             settle();
             return shownComment(aside);
         },
         "gone"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.run(), row.expected) << row.what;
}

// A fetch that is refused, or that ends with no answer at all, lets its item go: the user is told, what waited for
// the item is applied without it, and the next "add" brings the item, which a later change then reaches.
TEST_F(LiveSync, AFetchThatFailsLetsALaterPushForItsItemThrough) {
    const Id set = service.addCompany(team.b, "Set");
    const test::TestUser eve = service.addUser("Eve");
    const Id props = service.addCompany(eve, "Props");
    // Sends an add and a change together and tells how the workspace ended up. The name "Stage" is
    // in the change alone, so getting it shows that both took effect; "missing" shows that the
    // fetch failed and that the waiting change did no harm without its workspace.
    const auto arrives = [this](Id id) {
        ModelPushes::apply("company", Value::record({{"action", "add"}, {"companyId", id}}));
        ModelPushes::apply("company", Value::record({{"action", "change"}, {"companyId", id}, {"name", "Stage"}}));
        settle();
        const Ref<Company> found = DataBase::getCompany(id);
        return found ? found->name() : std::string("missing");
    };
    const struct {
        const char* what;
        Id workspace;
        std::function<void()> fail;
        std::function<void()> mend;
        const char* shown;
    } cases[] = {
        {"the gateway out of reach", set, [this] { gateway.close(); }, [this] { gateway.open(); },
         "Internet connection temporarily lost"},
        {"the fetch refused", props, [] {}, [&] { service.grant(team.b, props, "user"); },
         "You have no permissions for this action"},
    };
    for (const auto& row : cases) {
        row.fail();
        EXPECT_EQ(arrives(row.workspace), "missing") << row.what;
        EXPECT_THAT(shownTexts(), testing::Contains(row.shown)) << row.what;
        // Dismisses the message before the cause is mended, so that the next attempt starts with a
        // clear screen. The second call for the same id then shows that the failed fetch left
        // nothing behind that would swallow a new add.
        clickOn("OK");
        row.mend();
        EXPECT_EQ(arrives(row.workspace), "Stage") << row.what;
    }
}

TEST_F(LiveSync, WhatThisUserDeletesLeavesTheClientAsWhatOthersDelete) {
    ModuleManager::init(make<ModulesTabulator>(), {});
    navigator = add<DataMenu>(DataBase::accounts());
    const Ref<Project> launch = DataBase::getProject(team.project);
    navigator->setSelect(launch, true);
    SyncHooks::installed().refreshAccountSettings = [this] { heard.push_back("settings"); };
    Messenger::addEventListener(PlaceEvent::REMOVE_PROJECT, &scene(),
                                [this](const Ref<Project>& project) { heard.push_back("gone " + project->name()); });

    // No settle() stands between this call and the checks, so the project must have left the
    // store, the selection and the navigator's items by the time it returns. The settings page is
    // refreshed before the removal is announced, as the order of the list shows.
    navigator->removeData(launch);
    EXPECT_THAT(projectNames(), IsEmpty());
    EXPECT_FALSE(navigator->selectedProject());
    EXPECT_FALSE(navigator->hasItem(DataType::PROJECT, launch));
    EXPECT_THAT(heard, ElementsAre("settings", "gone Launch"));
}

TEST_F(LiveSync, AChangeOfRightsNamesItsSenderAsTypedAndReloadsOnOk) {
    Messenger::addEventListener(EventType::RELOAD, &scene(), [this] { heard.push_back("reload"); });
    // The sender comes as a label with the name in parentheses: from "Ann (<b>Ann</b> & co)" the
    // message takes "<b>Ann</b> & co". The tags and the ampersand must appear as typed characters
    // and not act as markup.
    ModelPushes::apply(
        "permissions",
        Value::record({{"action", "change"}, {"userName", "Ann (<b>Ann</b> & co)"}, {"userColor", 0xFF0000}}));
    EXPECT_THAT(shownTexts(), testing::Contains(testing::StartsWith("<b>Ann</b> & co has updated your user rights")));
    clickOn("OK");
    EXPECT_THAT(heard, ElementsAre("reload"));
    // A label without parentheses holds no name to take out, and the result is an empty text
    // rather than the whole label.
    EXPECT_EQ(ModelPushes::nameInLabel("no parentheses"), "");
}

} // namespace
} // namespace qb
