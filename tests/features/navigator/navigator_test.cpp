/*
 * Drives the navigation column against a real service process: where it goes at the start, what it
 * does with late answers, and how its levels refill. Places travel from the service into the
 * static DataBase, the OperatingMenu is built over the accounts found there, and its DataMenu
 * holds the selection that the tests change and read. Remote answers and animations advance when a
 * test asks for it, so a check placed before settle or finishTweens sees the state in between. A
 * column built before the data was loaded again is replaced through openColumn.
 */
#include "base/event_loop.h"
#include "base/lists.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/levels/dm_tab.h"
#include "features/navigator/levels/level_stack.h"
#include "features/navigator/levels/start_place.h"
#include "features/navigator/modules_tabulator.h"
#include "features/navigator/operating_menu.h"
#include "features/transfers/project_files.h"
#include "features/transfers/task_create_manager.h"
#include "features/workplace/module_manager.h"
#include "features/workplace/module_pages.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/places/task.h"
#include "model/settings/local_so.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/platform.h"
#include "service/store/database.h"
#include "support/fake_system.h"
#include "support/sample_media.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;

constexpr const char* DESKTOP_PROMPT =
    "Download desktop app?\nThe desktop app provides better stability and desktop share ability.";

/// Ann, signed in to the real service, with a navigation column that has not yet gone anywhere.
class Navigator : public test::UiFixture {
protected:
    Navigator() {
        // The saved places of earlier tests in this process must not lead this one.
        LocalSO::getObject();
        // The second workspace and its project are made before the sign-in, so that they come with
        // the data the client loads at first.
        backlot = service.addCompany(team.a, "Backlot");
        scouting = service.addProject(backlot, "Scouting");
        test::signInHere(service, team.a);
        settle();
        // The module manager gets its tabs, with no pages behind them, before the column opens,
        // since a selection in the column may reach the modules.
        ModuleManager::init(add<ModulesTabulator>(), ModulePages{});
        openColumn();
    }

    /// Over the store as it stands.
    void openColumn() {
        // Closes the column of an earlier call before it builds the next. Both menu and navigator
        // are replaced, so listeners and references taken from the old navigator do not carry over
        // to the new one.
        if (menu)
            menu->close();
        menu = add<OperatingMenu>(DataBase::accounts());
        menu->setSize(170, 760);
        navigator = menu->dataMenu();
    }

    // The module manager, the service connection and the DataBase are static, so they are closed
    // here to leave nothing for the next test.
    void TearDown() override {
        ModuleManager::close();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    // The two frames after the remote calls let the display catch up with what the answers
    // changed.
    static void settle() {
        test::finishRemoteCalls();
        frames(2);
    }

    // Gives account, workspace and project in that order, with 0 for a level where nothing is
    // chosen, so {7, 0, 0} would mean an account alone.
    std::vector<Id> selectedIds() const {
        std::vector<Id> ids;
        for (const Ref<Place>& place :
             {Ref<Place>(navigator->selectedAccount()), Ref<Place>(navigator->selectedCompany()),
              Ref<Place>(navigator->selectedProject())})
            ids.push_back(place ? place->id : 0);
        return ids;
    }

    // Reads the service's own row and not the client's copy, which shows that the clearing of the
    // path has reached the store.
    std::string storedStartDirectory() {
        return service.db().row("SELECT start_directory FROM users WHERE id = ?", team.a.id)->text("start_directory");
    }

    test::TemporaryProfile profile;
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    Id backlot = 0;
    Id scouting = 0;
    Ref<OperatingMenu> menu;
    Ref<DataMenu> navigator;
};

TEST_F(Navigator, TheStartDirectoryLeadsOnceAsFarAsItsIdsAreFound) {
    const Id account = team.a.account;
    // The cases cover a plain account, keys in mixed case, a workspace that does not exist, an
    // account that does not exist, and a full path on another platform. In the third the walk
    // stops at company 4242, so the project after it is not chosen although it exists. The prompt
    // is expected on WIN and MAC inside a web page, but not in the installed program nor on IOS.
    const struct {
        std::string directory;
        std::vector<Id> selected;
        const char* platform;
        Platform::Host host;
        bool prompts;
    } cases[] = {
        {concat("account:", account), {account, 0, 0}, "WIN", Platform::Host::WEB_PAGE, true},
        {concat("Account:", account, "/company:", backlot, "/PROJECT:", scouting, "/task:1"),
         {account, backlot, scouting},
         "MAC",
         Platform::Host::WEB_PAGE,
         true},
        {concat("account:", account, "/company:4242/project:", scouting),
         {account, 0, 0},
         "MAC",
         Platform::Host::INSTALLED,
         false},
        {"account:4242", {0, 0, 0}, "WIN", Platform::Host::WEB_PAGE, true},
        {concat("account:", account, "/company:", team.company),
         {account, team.company, 0},
         "IOS",
         Platform::Host::WEB_PAGE,
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.directory);
        // Holds for this pass of the loop and ends with it.
        const Platform::Scope platform(each.platform, each.host);
        // Takes away the selection of the case before, which could otherwise pass for the result
        // of this one.
        navigator->setSelectedAccount({});
        // The path is written both to the service's row and to the signed-in user in the client,
        // so the two agree as they would after a sign-in; the later checks look at the row being
        // emptied.
        service.db().run("UPDATE users SET start_directory = ? WHERE id = ?", each.directory, team.a.id);
        UserInfo::user()->start_directory = each.directory;

        // The result is true even when no id is found: it tells that there was a path to use, not
        // how far it led.
        EXPECT_TRUE(StartPlace::applyStartDirectory(*navigator));
        settle();
        EXPECT_EQ(selectedIds(), each.selected);
        EXPECT_EQ(storedStartDirectory(), "");
        EXPECT_EQ(bool(find(DESKTOP_PROMPT)), each.prompts);
        // Closes the prompt, or the next case would find it still on the screen.
        if (each.prompts)
            clickOn("Cancel");
        frames(2);
        // It applies once.
        EXPECT_FALSE(StartPlace::applyStartDirectory(*navigator));
    }
}

TEST_F(Navigator, AFirstStartGoesToATutorialOfAnOwnedAccountWhateverItsCase) {
    // A saved user would mean saved places to return to, and this test is about a start without
    // them.
    ASSERT_FALSE(LocalSO::hasUser());
    const Ref<Project> scenes = DataBase::getProject(scouting);
    // The name is changed in the client alone. Choosing the project also chooses its workspace and
    // account, hence the three ids.
    scenes->setName("TuToRiAl");
    menu->selectSaved();
    settle();
    EXPECT_EQ(selectedIds(), (std::vector<Id>{team.a.account, backlot, scouting}));
}

TEST_F(Navigator, AFileThatArrivesAfterAnotherWasChosenIsDropped) {
    test::TemporaryFolder folder;
    const test::TestFile dawn = service.addFile(team.project, team.a, test::makeImage(folder / "dawn.png"));
    const test::TestFile dusk = service.addFile(team.project, team.a, test::makeImage(folder / "dusk.png"));
    // The files were added behind the client's back, so the user data is loaded again and the
    // column rebuilt over it before the tasks can be looked up.
    amfService().addRequest(AMFServiceMethod::GET_USER_DATA,
                            [](const AMFResult& answer) { DataBase::setData(answer.data); }, {});
    settle();
    openColumn();
    const Ref<Task> first = DataBase::getTask(dawn.task);
    const Ref<Task> second = DataBase::getTask(dusk.task);
    ASSERT_TRUE(first && second);
    // A marker for a record that has not been answered yet: the service's answer puts another
    // description in its place.
    first->description = second->description = "as listed";
    // What the channel brings meanwhile may be newer than the record: the navigator tells when it asks, and when the
    // answer to the last that it asked has been shown.
    std::vector<std::string> told;
    navigator->on(DataMenu::TASK_ASKED, navigator.get(), [&] { told.emplace_back("asked"); });
    // Looks at the second file at the moment of the event, so an announcement that comes before
    // the record is in place is told apart as "answered early".
    navigator->on(DataMenu::TASK_ANSWERED, navigator.get(),
                  [&] { told.emplace_back(second->description == "as listed" ? "answered early" : "answered"); });

    // No settle between the two, so the answer for the first file comes when the second is already
    // chosen and has to be dropped.
    navigator->setSelect(first, true);
    navigator->setSelect(second, true);
    settle();
    EXPECT_EQ(navigator->selectedTask(), second);
    EXPECT_EQ(first->description, "as listed");
    EXPECT_NE(second->description, "as listed");
    // Two questions but one answer: the dropped one is not announced.
    EXPECT_THAT(told, ElementsAre("asked", "asked", "answered"));
    // The listeners hold references to locals of this test, while the navigator lives on until the
    // fixture is torn down.
    navigator->off(DataMenu::TASK_ASKED, navigator.get());
    navigator->off(DataMenu::TASK_ANSWERED, navigator.get());
}

TEST_F(Navigator, ChoosingInALevelThatWaitsForItsRefillRunsTheRefillFirst) {
    navigator->setSelectedAccount(DataBase::getAccount(team.a.account));
    settle();
    navigator->setSelectedCompany(DataBase::getCompany(team.company));
    settle();
    DMTab& projects = navigator->levels().tabProjects();
    ASSERT_TRUE(projects.opened());

    // The project level starts closing to list Backlot's projects; the choice must not wait for it.
    const Ref<Project> chosen = DataBase::getProject(scouting);
    navigator->setSelect(chosen);
    // Read without a settle: the choice has run the pending refill itself, so the list already
    // holds Backlot's one project.
    EXPECT_EQ(navigator->selectedProject(), chosen);
    const auto names = mapped(projects.places(), [](const Ref<Place>& place) { return place->name(); });
    EXPECT_THAT(names, ElementsAre("Scouting"));
    settle();
    EXPECT_EQ(navigator->selectedProject(), chosen);

    // Reopened while it closes, the level lists the new workspace's projects, not the old one's.
    navigator->setSelectedCompany(DataBase::getCompany(team.company));
    finishTweens();
    ASSERT_TRUE(projects.opened());
    // The change of workspace starts the level closing, and open is called before that has ended.
    // The refill that was due after the closing must then happen at the opening.
    navigator->setSelectedCompany(DataBase::getCompany(backlot));
    ASSERT_FALSE(projects.opened());
    projects.open();
    const auto reopened = mapped(projects.places(), [](const Ref<Place>& place) { return place->name(); });
    EXPECT_THAT(reopened, ElementsAre("Scouting"));
}

TEST_F(Navigator, FilesWaitingForTheirCreationAreListedAtOnceAndGiveWayToTheCreatedOnes) {
    const Ref<Project> project = DataBase::getProject(scouting);
    menu->changeView(false);
    navigator->setSelect(project);
    settle();
    finishTweens();
    const DMTab& files = navigator->levels().tabTasks();
    const auto names = [&] { return mapped(files.places(), [](const Ref<Place>& place) { return place->name(); }); };
    const auto stub = [&](const char* name) { return make<StubTask>(name, project, LocalFile()); };
    const auto withdrawn = stub("b withdrawn");
    const auto creator = TaskCreateManager::getInstance();
    // A blank name is refused by the service.
    creator->addTasks({stub("c.txt"), withdrawn, stub(" "), stub("a.txt")});
    // The stubs are listed in the order of their names and not as they were added; the blank one
    // sorts first.
    EXPECT_THAT(names(), ElementsAre(" ", "a.txt", "b withdrawn", "c.txt"));

    // Neither a click nor the program can choose a file before it exists.
    finishTweens();
    clickOn("a.txt");
    navigator->setSelectedTask(withdrawn);
    EXPECT_FALSE(navigator->selectedTask());

    // Withdrawing takes two steps, one for the creator's queue and one for the project's list that
    // the level shows.
    creator->removeTasks({withdrawn});
    removeFromProject(withdrawn);
    EXPECT_THAT(names(), ElementsAre(" ", "a.txt", "c.txt"));

    // From here on the creation runs and its answers are let in; the checks above saw the stubs
    // alone.
    creator->resume();
    settle();
    // Closes the message about the refused blank name, whose stub leaves the list as well.
    clickOn("OK");
    finishTweens();
    EXPECT_THAT(names(), ElementsAre("a.txt", "c.txt"));
    EXPECT_TRUE(std::ranges::none_of(files.places(), [](const Ref<Place>& place) { return place.is<StubTask>(); }));
    clickOn("a.txt");
    settle();
    ASSERT_TRUE(navigator->selectedTask());
    EXPECT_EQ(navigator->selectedTask()->name(), "a.txt");
    // A created file has an id from the service, which tells it from the stub of the same name.
    EXPECT_NE(navigator->selectedTask()->id, 0u);
}

} // namespace
} // namespace qb
