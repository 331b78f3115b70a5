/*
 * Runs the operations that change, delete and create calendar records against a real service
 * process, with the Google mirror replaced by hooks that write down each call. Rows are seeded as
 * the team's owner, then a test signs in, which loads them into the client's data, starts an
 * operation and lets it settle. The outcome is compared across the service's database, the
 * client's calendar data and projects, the navigator or the message bus, and the list of Google
 * calls. Whatever a test changes directly in the database before signing in is thus part of what
 * the client loads.
 */
#include "base/event_loop.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/calendar/calendar_change_element.h"
#include "features/calendar/calendar_create_calendar.h"
#include "features/calendar/calendar_create_project.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_delete_tasks_or_projects.h"
#include "features/calendar/calendar_mirror.h"
#include "features/calendar/calendar_task_event.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/modules_tabulator.h"
#include "features/navigator/operating_menu.h"
#include "features/workplace/module_manager.h"
#include "features/workplace/module_pages.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/settings/local_so.h"
#include "service/store/calendar_records.h"
#include "service/store/database.h"
#include "support/fake_system.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The team's workspace calendar, linked to a Google calendar, with the bar of a project and an event in it, each
/// mirrored to a Google event. What reaches Google is written down instead of sent.
class CalendarOperations : public test::UiFixture {
protected:
    CalendarOperations() {
        // Flagged before any sign-in, so the client loads the project as one listed among the
        // calendars, and the deletion test can see that flag fall.
        service.db().run("UPDATE projects SET is_calendar = 1 WHERE id = ?", team.project);
        // The three records hang together through their places: the calendar targets the company,
        // which is the bar's parent, and the bar targets the project, which is the event's parent.
        // Followed upwards, this leads from the event to cal-1, although the event itself names
        // only ev-1.
        calendar = seed({{"title", "Studio"},
                         {"parentType", "account"},
                         {"parentId", team.a.account},
                         {"targetType", "company"},
                         {"targetId", team.company},
                         {"googleCalendarId", "cal-1"}});
        bar = seed({{"title", "Trailer"},
                    {"parentType", "company"},
                    {"parentId", team.company},
                    {"targetType", "project"},
                    {"targetId", team.project},
                    {"isFolder", 1},
                    {"googleCalendarId", "ev-bar"}});
        event = seed({{"title", "Dailies"},
                      {"parentType", "project"},
                      {"parentId", team.project},
                      {"startDate", 1'800'000'000'000.0},
                      {"endDate", 1'800'003'600'000.0},
                      {"googleCalendarId", "ev-1"}});
        // The hooks capture this fixture, so TearDown has to take them out before it is destroyed.
        // Each calls onDone at once, which lets an operation go on as if Google had answered.
        CalendarMirror::installed() = {
            .isSignedIn = [] { return true; },
            .changeEvent =
                [this](const CalendarRecord& record, const std::string& calendarId, const Callback<>& onDone) {
                    google.push_back(concat("change ", calendarId, " ", record.googleCalendarId()));
                    onDone();
                },
            .deleteEvent =
                [this](const std::string& calendarId, const std::string& eventId, const Callback<>& onDone) {
                    google.push_back(concat("delete ", calendarId, " ", eventId));
                    onDone();
                },
        };
    }

    // Hooks, windows, connection and data are reached through static calls and would otherwise
    // carry over into the next test.
    void TearDown() override {
        CalendarMirror::installed() = {};
        WindowManager::removeAllWindows();
        ServiceManager::closeService(Services::AMF);
        CalendarDataManager::clear();
        DataBase::clear();
        UiFixture::TearDown();
    }

    // Adds the record through the owner's client, whoever the test signs in later, and returns the
    // id the service gave it. That way Dan can be tested on records he did not make.
    Id seed(std::initializer_list<Value::Field> fields) {
        const Value record = Value::record(fields);
        return owner.data("Service_Calendar.addTasks", {Value::list({record})})[std::size_t{0}]["id"].toId();
    }

    // The startup data must have arrived before its calendar part is handed to the manager, hence
    // the settling in between.
    void signIn(const test::TestUser& user) {
        test::signInHere(service, user);
        settle();
        CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
    }

    // Waits for the remote calls, then lets one frame pass before the caller looks at the outcome.
    static void settle() {
        test::finishRemoteCalls();
        frames(1);
    }

    // Asks the database itself, so the answer does not depend on what the client believes after an
    // operation.
    bool onService(Id record) { return service.db().id("SELECT count(*) FROM items WHERE id = ?", record) == 1; }

    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::ServiceClient owner{service, team.a};
    Id calendar = 0;
    Id bar = 0;
    Id event = 0;
    std::vector<std::string> google;
};

// A record rebuilt from a view carries neither its Google id nor its parent: both come from the stored record.
TEST_F(CalendarOperations, AChangeOfARebuiltRecordReachesItsGoogleEvent) {
    signIn(team.a);
    CalendarRecord rebuilt = CalendarRecord::partial(event);
    rebuilt.setTitle("Rushes");
    std::vector<std::string> completed;
    // The title is the one field set on the rebuilt record. To write "change cal-1 ev-1", the
    // operation must find ev-1 in the stored record and cal-1 by way of its parents.
    make<CalendarChangeElement>(
        rebuilt, AllowGoogle::YES,
        Callback<const CalendarRecord&>{[&](const CalendarRecord& r) { completed.push_back(r.title()); }});
    settle();
    EXPECT_THAT(google, ElementsAre("change cal-1 ev-1"));
    EXPECT_THAT(completed, ElementsAre("Rushes"));
    EXPECT_EQ(service::calendarRecord(service.db(), event)["title"].text(), "Rushes");
    EXPECT_EQ(CalendarDataManager::getCalendarTaskById(event).title(), "Rushes");

    // Emptied so that the second run is judged by its own calls: the same change without leave for
    // Google must write nothing.
    google.clear();
    make<CalendarChangeElement>(rebuilt, AllowGoogle::NO);
    settle();
    EXPECT_THAT(google, IsEmpty());
}

// Whoever starts the deletion, the Google events go with their records; the Google pull's own deletions stay
// away from Google.
TEST_F(CalendarOperations, ADeletedBarTakesItsEventsAndTheirGoogleCopiesAlong) {
    signIn(team.a);
    CalendarRecords removed;
    make<CalendarDeleteTasksOrProjects>(
        CalendarRecords{CalendarDataManager::getCalendarTaskById(bar)}, AllowGoogle::YES, RemoveFolders::NO,
        Callback<const CalendarRecords&>{[&](const CalendarRecords& records) { removed = records; }});
    settle();
    // The bar's own copy goes first, then that of the event below it; ElementsAre checks this
    // order too.
    EXPECT_THAT(google, ElementsAre("delete cal-1 ev-bar", "delete cal-1 ev-1"));
    // Only the bar was handed in. The second record is the event, whose parent is the project the
    // bar targets.
    EXPECT_EQ(removed.size(), 2U);
    EXPECT_FALSE(onService(bar));
    EXPECT_FALSE(onService(event));
    EXPECT_FALSE(CalendarDataManager::getCalendarTaskById(event));
    // The project is shown among the files too, so it stays there and leaves the calendars.
    const Ref<Project> project = DataBase::getProject(team.project);
    ASSERT_TRUE(project);
    EXPECT_FALSE(project->isCalendar);
    EXPECT_EQ(service.db().id("SELECT is_calendar FROM projects WHERE id = ?", team.project), 0);

    google.clear();
    // The calendar has a Google id of its own, so the empty list below comes from AllowGoogle::NO
    // and not from a lack of anything to delete.
    make<CalendarDeleteTasksOrProjects>(CalendarRecords{CalendarDataManager::getCalendarTaskById(calendar)},
                                        AllowGoogle::NO, RemoveFolders::NO);
    settle();
    EXPECT_FALSE(onService(calendar));
    EXPECT_THAT(google, IsEmpty());
}

// A project that is listed nowhere, neither among the files nor among the calendars, is only let go of by a deletion
// that takes the folders too.
TEST_F(CalendarOperations, ADeletedBarKeepsAProjectListedNowhere) {
    // Both flags are cleared before signing in, so the client loads the project as listed nowhere;
    // the assertion below makes sure of it.
    service.db().run("UPDATE projects SET is_file = 0, is_calendar = 0 WHERE id = ?", team.project);
    signIn(team.a);
    const Ref<Project> project = DataBase::getProject(team.project);
    ASSERT_TRUE(project);
    ASSERT_FALSE(project->isFile || project->isCalendar);
    make<CalendarDeleteTasksOrProjects>(CalendarRecords{CalendarDataManager::getCalendarTaskById(bar)}, AllowGoogle::NO,
                                        RemoveFolders::NO);
    settle();
    EXPECT_FALSE(onService(bar));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM projects WHERE id = ?", team.project), 1);
    // Compares references: the client must still hold the very project it had before, not one
    // loaded again.
    EXPECT_EQ(DataBase::getProject(team.project), project);
}

// Dan may only look: the service refuses, and the calendar stays as it has it, folders and Google included.
TEST_F(CalendarOperations, ARefusedDeletionPutsEverythingBackAndGoesNoFurther) {
    signIn(team.d);
    // Dan must see the bar to begin with, or finding it after the refusal would prove nothing.
    ASSERT_TRUE(CalendarDataManager::getCalendarTaskById(bar));
    bool completed = false;
    // Asks for folders and Google as well, so that a refusal has the most to hold back: the
    // project must stay and no Google call may be written.
    make<CalendarDeleteTasksOrProjects>(CalendarRecords{CalendarDataManager::getCalendarTaskById(bar)},
                                        AllowGoogle::YES, RemoveFolders::YES,
                                        Callback<const CalendarRecords&>{[&] { completed = true; }});
    settle();
    EXPECT_FALSE(completed);
    EXPECT_THAT(google, IsEmpty());
    EXPECT_TRUE(CalendarDataManager::getCalendarTaskById(bar));
    EXPECT_TRUE(CalendarDataManager::getCalendarTaskById(event));
    EXPECT_TRUE(onService(bar));
    EXPECT_TRUE(DataBase::getProject(team.project));
    EXPECT_FALSE(WindowManager::windows().empty()) << "the refusal is shown";
}

// A screen edits the stored record in place before it saves; a refusal takes back all of that edit.
TEST_F(CalendarOperations, ARefusedChangeLeavesTheRecordAsTheServiceHasIt) {
    signIn(team.d);
    // This record shares its fields with the manager's stored one, so the edits below show there
    // at once, before anything is saved.
    CalendarRecord stored = CalendarDataManager::getCalendarTaskById(event);
    stored.setTitle("Mine");
    // The seeded event has no such field. Taking the edit back therefore means removing the field,
    // not merely restoring old values.
    stored.set("linkedTo", Value::list({bar}));
    bool completed = false;
    make<CalendarChangeElement>(stored, AllowGoogle::YES, Callback<const CalendarRecord&>{[&] { completed = true; }});
    settle();
    EXPECT_FALSE(completed);
    EXPECT_THAT(google, IsEmpty());
    // Read through the record edited above, which shows that the rollback works on the shared
    // fields rather than putting a new record in the manager beside them.
    EXPECT_EQ(stored.title(), "Dailies");
    EXPECT_FALSE(stored.fields().has("linkedTo"));
    EXPECT_EQ(CalendarDataManager::getCalendarTaskById(event).title(), "Dailies");
    EXPECT_EQ(service::calendarRecord(service.db(), event)["title"].text(), "Dailies");
}

// A bar or a calendar made for a place that holds files alone lists that place among the calendars too, on the
// service and in the navigator, which stays where it was.
TEST_F(CalendarOperations, ARecordForAPlaceOfFilesAloneListsItAmongTheCalendars) {
    const test::TemporaryProfile profile;
    LocalSO::getObject();
    // The team's project was flagged in the fixture and its company is flagged here, which leaves
    // the two places made next as the ones still to be listed.
    service.db().run("UPDATE companies SET is_calendar = 1 WHERE id = ?", team.company);
    // Both places exist before the sign-in, so the client knows them from its startup data and the
    // operations are given ids of existing folders.
    const Id backlot = service.addCompany(team.a, "Backlot");
    const Id scouting = service.addProject(team.company, "Scouting");
    signIn(team.a);
    ModuleManager::init(add<ModulesTabulator>(), ModulePages{});
    const Ref<OperatingMenu> menu = add<OperatingMenu>(DataBase::accounts());
    menu->setSize(170, 760);
    const Ref<DataMenu> navigator = menu->dataMenu();
    navigator->setType(DataMenu::TYPE_CALENDAR);
    navigator->setSelect(DataBase::getProject(team.project));
    settle();
    // Neither place may be listed yet, or finding them there at the end would say nothing about
    // the operations.
    ASSERT_FALSE(navigator->hasItem(DataType::PROJECT, DataBase::getProject(scouting)));
    ASSERT_FALSE(navigator->hasItem(DataType::COMPANY, DataBase::getCompany(backlot)));

    // Both operations share this counter and are started without waiting in between, so 2 means
    // that each completed once while the other was under way.
    int completed = 0;
    const CalendarCreateProject::Completion onComplete{[&] { ++completed; }};
    // The arguments are the title, the parent's id and type, then the target's id and type. A
    // target id other than 0 names a folder that exists already.
    make<CalendarCreateProject>(CalendarDataManager::getFillTaskObject("Scouting", team.company, DataType::COMPANY,
                                                                       scouting, DataType::PROJECT),
                                onComplete);
    make<CalendarCreateCalendar>(CalendarDataManager::getFillTaskObject("Backlot", team.a.account, DataType::ACCOUNT,
                                                                        backlot, DataType::COMPANY),
                                 onComplete);
    settle();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(service.db().id("SELECT is_calendar FROM projects WHERE id = ?", scouting), 1);
    EXPECT_EQ(service.db().id("SELECT is_calendar FROM companies WHERE id = ?", backlot), 1);
    EXPECT_TRUE(DataBase::getProject(scouting)->isCalendar);
    EXPECT_TRUE(navigator->hasItem(DataType::PROJECT, DataBase::getProject(scouting)));
    EXPECT_TRUE(navigator->hasItem(DataType::COMPANY, DataBase::getCompany(backlot)));
    // The list has gained two entries, yet the selection must still be the project chosen before.
    EXPECT_EQ(navigator->selectedProject(), DataBase::getProject(team.project));
    // Menu and module manager were set up by this test alone and TearDown does not close them, so
    // it does so itself.
    menu->close();
    ModuleManager::close();
}

// A bar or a calendar that makes its own folder is linked to it on the bus before it is added there, so that whoever
// hears the addition finds the folder named in the record.
TEST_F(CalendarOperations, ANewFolderIsLinkedOnTheBusBeforeItsRecordIsAdded) {
    signIn(team.a);
    std::vector<std::string> heard;
    // The listeners write to the local list above and are registered under the scene, by which
    // they are removed at the end, before that list goes out of scope.
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, &scene(), [&](const CalendarRecord& record) {
        heard.push_back(concat("change ", record.title(), record.targetId() > 0 ? " linked" : " unlinked"));
    });
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, &scene(), [&](const CalendarRecords& records) {
        heard.push_back(concat("add ", records.at(0).title()));
    });
    // With a target id of 0 there is no folder yet, so the operation has to make one. The change
    // is heard as linked only if the record has its new id by then.
    make<CalendarCreateProject>(
        CalendarDataManager::getFillTaskObject("Scouting", team.company, DataType::COMPANY, 0, DataType::PROJECT));
    // Settling between the two keeps their messages apart, so the expected order holds for each
    // record by itself.
    settle();
    make<CalendarCreateCalendar>(
        CalendarDataManager::getFillTaskObject("Backlot", team.a.account, DataType::ACCOUNT, 0, DataType::COMPANY));
    settle();
    EXPECT_THAT(heard, ElementsAre("change Scouting linked", "add Scouting", "change Backlot linked", "add Backlot"));
    Messenger::removeEventListeners(&scene());
}

} // namespace
} // namespace qb
