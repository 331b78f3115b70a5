/*
 * Runs the gantt page against a live service process and checks both what the chart shows and what
 * the service keeps. The fixture seeds a small workspace, signs one of the team in and opens the
 * page; a test then clicks, fills a dialog or dispatches the chart's own events, waits for the
 * remote calls to finish, and reads the records back through a client of its own. Selection,
 * database, calendar records, windows and connections are shared by the whole process, so the
 * teardown empties them between tests. Chart rows are looked up by title, and again after each
 * change, since a change can rebuild them.
 */
#include "base/event_loop.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/channel.h"
#include "connections/service_manager.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_dialogs.h"
#include "features/calendar/calendar_items.h"
#include "features/calendar/calendar_task_event.h"
#include "features/gantt/gantt_additions.h"
#include "features/gantt/gantt_date_picker.h"
#include "features/gantt/gantt_edits.h"
#include "features/gantt/gantt_leader.h"
#include "features/gantt/gantt_module.h"
#include "features/gantt/gantt_view_actions.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/selection.h"
#include "platform/input/gesture_event.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pickers/calendar.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/windows/dialog.h"
#include "ui/windows/window_manager.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/events/gantt_left_panel_event.h"
#include "widgets/gantt/kv_gantt.h"
#include "widgets/gantt/leftpanel/gantt_left_panel.h"
#include "widgets/gantt/ui/gantt_up_panel.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr double DAY = 86'400'000;
// Months count from 0, so this is Monday, 7 December 2026, at midnight UTC. The seeded dates are
// whole days from here.
const double MONDAY = Date::utc(2026, 11, 7).time();

/// The team's workspace "Studio" on the real service: the bar of its project "Launch" with the task "Storyboard",
/// on which the milestone "Review" hangs, and the workspace's own entry "Kickoff". One of the team signs in.
class GanttPage : public test::UiFixture {
protected:
    // The order matters: the records must be on the service before the sign-in fetches the user's
    // data, and the calendar must be filled from that data before the page shows the workspace. A
    // test that needs more records adds them before it calls this.
    void signIn(const test::TestUser& user) {
        seed();
        test::signInHere(service, user);
        settle();
        CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
        page = add<GanttModule>();
        page->setSize(1100, 700);
        page->activate();
        showWorkspace();
    }

    // The page goes before the data it shows, and the test's own reference is dropped so that it
    // does not outlive the selection, the connections and the records cleared below it.
    void TearDown() override {
        WindowManager::removeAllWindows();
        page = nullptr;
        Selection::setCurrent({});
        for (const Services connection : {Services::RTMP, Services::AMF})
            ServiceManager::closeService(connection);
        CalendarDataManager::clear();
        DataBase::clear();
        // This flag is static, so a test that leaves it set would hand its answer about folders on
        // to the next one.
        Dialog::isDeletedDialog = false;
        UiFixture::TearDown();
    }

    // Waits until the remote calls are done and then draws two frames, so that the chart shows the
    // answers. Where an answer starts further calls, the tests settle twice.
    static void settle() {
        test::finishRemoteCalls();
        frames(2);
    }

    // Writes as the team's first user, whoever signs in afterwards, so that users who may not edit
    // find the same records. The task goes in before the milestone, because the milestone needs
    // the id that the service gives the task.
    void seed() {
        test::ServiceClient owner{service, team.a};
        // The end is the start plus whole days; 0 days gives an entry without length, as the
        // milestone below uses.
        const auto record = [](const std::string& title, std::string_view parentType, Id parentId, double start,
                               double days) {
            return Value::record({{"title", title},
                                  {"parentType", parentType},
                                  {"parentId", parentId},
                                  {"showInOther", "0"},
                                  {"color", 0x48B7F1},
                                  {"startDate", start},
                                  {"endDate", start + days * DAY}});
        };
        Value bar = record("Launch", "company", team.company, MONDAY, 5);
        // The target makes this record a bar that stands for the project, while its parent is the
        // workspace. Tasks of the project name the project itself as their parent, not this
        // record.
        bar.set("targetType", "project");
        bar.set("targetId", team.project);
        bar.set("isFolder", 1);
        Value kickoff = record("Kickoff", "company", team.company, MONDAY, 1);
        // The bar is sent first but gets index 1 and this entry index 0, so a chart that kept the
        // order of sending would show them the wrong way round.
        kickoff.set("ganttListIndex", 0);
        bar.set("ganttListIndex", 1);
        const Value added = owner.data("Service_Calendar.addTasks", {Value::list({bar, kickoff})});
        Value storyboard = record("Storyboard", "project", team.project, MONDAY + DAY, 2);
        storyboard.set("remind", true);
        // One hour before the task starts, which is Monday 23:00 UTC. The test of moves checks
        // that this lead is kept.
        storyboard.set("remindTime", MONDAY + DAY - 3'600'000);
        const Value task = owner.data("Service_Calendar.addTasks", {Value::list({storyboard})});
        Value review = record("Review", "calendarTask", task[0]["id"].toId(), MONDAY + 3 * DAY, 0);
        review.set("isMileStone", 1);
        owner.data("Service_Calendar.addTasks", {Value::list({review})});
    }

    // The shared selection and the page are both told the same place. Without a project the
    // workspace alone is selected, and a new task then has no bar to go to.
    void showWorkspace(bool withProject = false) {
        const Ref<Company> studio = DataBase::getCompany(team.company);
        Selection selection{.account = studio->account.lock(), .company = studio};
        if (withProject)
            selection.project = DataBase::getProject(team.project);
        Selection::setCurrent(selection);
        page->changeLocation(selection);
    }

    std::vector<std::string> rows() const {
        std::vector<std::string> titles;
        for (const Ref<GanttTaskItemVO>& item : page->gantt()->lineTasks())
            titles.push_back(item->title);
        return titles;
    }

    // Searches the rows that the chart has laid out and gives the first with this title, or null
    // when none is shown. Keep the result only until the next change, as the chart may replace its
    // items.
    Ref<GanttTaskItemVO> item(const std::string& title) const {
        for (const Ref<GanttTaskItemVO>& each : page->gantt()->lineTasks())
            if (each->title == title)
                return each;
        return nullptr;
    }

    /// The record as the service keeps it, or nothing.
    Value stored(const std::string& title) {
        // Asks the service afresh as the owner instead of reading the page's data, so a change
        // that was made only on the screen is not taken for a saved one. With several records of
        // one title the first is given.
        test::ServiceClient owner{service, team.a};
        const Value all = owner.data("Service_Auth.getUserData")["calendar"];
        for (const Value& each : all.items())
            if (each["title"].text() == title)
                return each;
        return {};
    }

    // Reads the signed-in user's local copy, in contrast to the one asked from the service. The
    // row must be on the chart, since its item is dereferenced without a check.
    CalendarRecord record(const std::string& title) const {
        return CalendarDataManager::getCalendarTaskById(GanttTree::recordId(*item(title)));
    }

    // The team is made from the service in its initializer, so the service has to be declared
    // first.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    Ref<GanttModule> page;
};

TEST_F(GanttPage, ShowsTheWorkspacesBarsWithTheirEntriesInTheSavedOrder) {
    signIn(team.a);
    EXPECT_THAT(rows(), ElementsAre("Kickoff", "Launch", "Storyboard", "Review"));
    EXPECT_EQ(page->gantt()->leftPanel()->sectorName(0), "Project/Task name");
    EXPECT_TRUE(page->gantt()->style()->allowEdit);

    // Choosing the project as well must select its bar, and the timeline and the table beside it
    // have to agree on that.
    showWorkspace(true);
    EXPECT_EQ(page->gantt()->selectedLine(), item("Launch"));
    EXPECT_EQ(page->gantt()->leftPanel()->selectedTaskLine(), item("Launch"));
}

// The tab creates the page again each time it puts it in, also while it is still attached.
TEST_F(GanttPage, EachControlActsOnceHoweverOftenThePageIsCreated) {
    signIn(team.a);
    page->create();
    page->create();
    click(page->upPanel()->btnShowFiles);
    EXPECT_FALSE(page->isHideFiles());
    // The zoom tells one step from several: a button heard three times would move it by 3, not by
    // 1.
    const int zoom = page->gantt()->calendar()->zoom();
    click(page->upPanel()->btnZoomOut);
    EXPECT_EQ(page->gantt()->calendar()->zoom(), zoom + 1);
    // A closed page must have let go of its buttons: this click would turn the files back off if
    // the page still heard it.
    page->close();
    click(page->upPanel()->btnShowFiles);
    EXPECT_FALSE(page->isHideFiles());
}

TEST_F(GanttPage, AddTaskNeedsAProjectBarAndTheOpenDialogKeepsItsPlace) {
    signIn(team.a);
    click(page->upPanel()->btnAddTask);
    EXPECT_THAT(shownTexts(), Contains("Please select a project"));
    WindowManager::removeAllWindows();

    // The project's bar is selected now, so the same button that asked for a project opens the
    // dialog.
    showWorkspace(true);
    click(page->upPanel()->btnAddTask);
    ASSERT_THAT(shownTexts(), Contains("Add Task"));
    // Another user's change rebuilds the chart while the dialog is open.
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, record("Kickoff"));
    // The rebuild must not reset what the dialog was opened for; otherwise the new task would be
    // saved under another parent or as another kind of entry.
    EXPECT_EQ(page->editWindow()->parentType(), "project");
    EXPECT_EQ(page->editWindow()->type(), CalendarTaskEditWindow::TYPE_TASK);
    // The input is found through its preset title, so the text here must match what the dialog
    // starts with.
    find("Untitled task")->closest<TextInput>()->setText("Animatic");
    clickOn("Add");
    settle();
    const Value saved = stored("Animatic");
    EXPECT_EQ(saved["parentType"].text(), "project");
    EXPECT_EQ(saved["parentId"].toId(), team.project);
    // A task inside a project carries no folder flag; that one belongs to the bars that stand for
    // a project.
    EXPECT_FALSE(saved["isFolder"].isSet());
    EXPECT_THAT(rows(), Contains("Animatic"));
}

// At these moments the UTC date is not the user's: a new entry still starts at ten on the user's own today.
TEST_F(GanttPage, ANewEntryStartsAtTenOnTheUsersLocalDay) {
    struct Case {
        const char* zone;
        double now;
        int localDate;
    };
    signIn(team.a);
    showWorkspace(true);
    const double wallClock = Clock::now();
    // Los Angeles is 8 hours behind UTC in December, so 03:00 on the 29th is 19:00 on the 28th
    // there. Auckland is 13 hours ahead, so 20:00 on the 28th is 09:00 on the 29th.
    for (const Case& c : {Case{"America/Los_Angeles", Date::utc(2026, 11, 29, 3).time(), 28},
                          Case{"Pacific/Auckland", Date::utc(2026, 11, 28, 20).time(), 29}}) {
        SCOPED_TRACE(c.zone);
        // The zone lasts for this round of the loop only, so the local day and hour of the saved
        // start are read before the round ends.
        const test::TimeZone zone(c.zone);
        Clock::setNow(c.now);
        const std::string title = std::string("Dailies ") + c.zone;
        click(page->upPanel()->btnAddTask);
        ASSERT_THAT(shownTexts(), Contains("Add Task"));
        find("Untitled task")->closest<TextInput>()->setText(title);
        clickOn("Add");
        settle();
        const Date start(stored(title)["startDate"].toNumber());
        EXPECT_EQ(start.fullYear(), 2026);
        EXPECT_EQ(start.month(), 11);
        EXPECT_EQ(start.date(), c.localDate);
        EXPECT_EQ(start.hours(), 10);
    }
    // The clock is shared by the process, so it goes back to the time noted before the loop.
    Clock::setNow(wallClock);
}

// The chart looks at each whole minute of the clock, so the line moves at midnight itself.
TEST_F(GanttPage, AChartLeftOpenOverMidnightDrawsItsTodayLineOnTheNewDay) {
    signIn(team.a);
    const double wallClock = Clock::now();
    // One minute from 23:58:10 is 23:59:10, still the 7th. Another 50 seconds and 2 milliseconds
    // give 00:00:00.002 on the 8th, just past the minute at which the chart must look.
    Clock::setNow(Date::local(2026, 11, 7, 23, 58, 10).time());
    advance(MS_PER_MINUTE);
    EXPECT_EQ(Date(page->gantt()->todayDate()).date(), 7);
    advance(50 * MS_PER_SECOND + 2);
    EXPECT_EQ(Date(page->gantt()->todayDate()).date(), 8);
    EXPECT_EQ(page->gantt()->calendar()->todayDate(), page->gantt()->todayDate()) << "the line stands on it";
    Clock::setNow(wallClock);
}

// The calendar shows a series through its occurrences, so a repeated task made in the gantt gets them too.
TEST_F(GanttPage, ARepeatedTaskGetsItsOccurrencesForTheCalendarAndOneBar) {
    signIn(team.a);
    const Ref<CalendarTaskEditWindow>& dialog = page->editWindow();
    dialog->setParentType("project");
    dialog->setParentId(team.project);
    dialog->setType(CalendarTaskEditWindow::TYPE_TASK);
    // Builds an entry of one hour in the project. The occurrences are made the same way as their
    // master, and only the master gets the repeat flag and the list.
    const auto entry = [&](double start) {
        const auto made = make<TaskItemVO>(Date(start), Date(start + 3'600'000));
        made->title = "Dailies";
        for (const auto& [key, value] : {std::pair<std::string_view, Value>{"parentType", "project"},
                                         {"parentId", team.project},
                                         {"showInOther", "0"},
                                         {"userId", team.a.id}})
            made->data.set(key, value);
        return made;
    };
    const Ref<TaskItemVO> master = entry(MONDAY);
    master->data.set("repeated", true);
    Value occurrences = Value::list();
    for (int day = 0; day < 3; ++day)
        occurrences.push(entry(MONDAY + day * DAY));
    // The occurrences travel inside the master's own data. The first of the three falls on the
    // master's own day, so a series of three gives four records in all.
    master->data.set("repeaters", occurrences);
    page->additions()->onTasksAdd({master});
    settle();
    // The occurrences carry the id that the service gives their master, so a second round of calls
    // follows the first.
    settle();

    test::ServiceClient owner{service, team.a};
    const Value all = owner.data("Service_Auth.getUserData")["calendar"];
    Id masterId = 0;
    // Master and occurrences share one title; the repeat flag tells the master apart.
    for (const Value& each : all.items())
        if (each["title"].text() == "Dailies" && each["repeated"].isSet())
            masterId = each["id"].toId();
    ASSERT_NE(masterId, 0u);
    int shownInCalendarOnly = 0;
    for (const Value& each : all.items())
        if (each["repeaterId"].toId() == masterId && each["showInOther"].text() == "1")
            ++shownInCalendarOnly;
    EXPECT_EQ(shownInCalendarOnly, 3);
    // Four records bear the title, but the chart shows the master alone, since the occurrences are
    // kept for the calendar.
    EXPECT_EQ(std::ranges::count(rows(), "Dailies"), 1);

    // An entry that the dialog makes repeat gets them as well.
    const Ref<TaskItemVO> kickoff = CalendarItems::objectToTask(record("Kickoff"));
    kickoff->data.set("repeated", true);
    Value weekly = Value::list();
    // The two occurrences fall 7 and 14 days after the first Monday. They get the workspace as
    // parent, to match the entry that they repeat.
    for (int week = 1; week <= 2; ++week) {
        const Ref<TaskItemVO> occurrence = entry(MONDAY + 7 * week * DAY);
        occurrence->data.set("parentType", "company");
        occurrence->data.set("parentId", team.company);
        weekly.push(occurrence);
    }
    kickoff->data.set("repeaters", weekly);
    // This goes through the path for a changed entry, not for a new one: the record already exists
    // and must gain its occurrences without being added again.
    page->edits()->onDialogChange(kickoff);
    settle();
    settle();
    const Id kickoffId = kickoff->data["id"].toId();
    const Value after = owner.data("Service_Auth.getUserData")["calendar"];
    EXPECT_EQ(std::ranges::count_if(after.items(),
                                    [kickoffId](const Value& each) { return each["repeaterId"].toId() == kickoffId; }),
              2);
}

// A milestone hangs on the selected project's bar or on a task of a project, and is linked to what was selected.
TEST_F(GanttPage, AMilestoneHangsOnTheSelectedBarOrProjectTaskLinkedToIt) {
    signIn(team.a);
    // Selects the row, opens the dialog with the button and saves under the given title. It
    // settles twice because the order of the tree is saved after the milestone itself.
    const auto addMilestone = [this](const std::string& on, const std::string& title) {
        page->gantt()->calendar()->setSelectedTaskLine(item(on));
        click(page->upPanel()->btnAddMilestone);
        ASSERT_THAT(shownTexts(), Contains("Add Milestone")) << on;
        find("Untitled milestone")->closest<TextInput>()->setText(title);
        clickOn("Add");
        settle();
        settle();
    };
    // The first is an entry of the workspace outside any project, the second is itself a
    // milestone; neither may carry a milestone, so a message appears in place of the dialog.
    for (const char* unfit : {"Kickoff", "Review"}) {
        page->gantt()->calendar()->setSelectedTaskLine(item(unfit));
        click(page->upPanel()->btnAddMilestone);
        EXPECT_THAT(shownTexts(), Contains("Please select a task or project")) << unfit;
        WindowManager::removeAllWindows();
    }

    // The id is taken before the milestone is added, because adding it can replace the rows.
    const Id storyboard = GanttTree::recordId(*item("Storyboard"));
    addMilestone("Storyboard", "Picture lock");
    const Value lock = stored("Picture lock");
    EXPECT_EQ(lock["parentType"].text(), "calendarTask");
    EXPECT_EQ(lock["parentId"].toId(), storyboard);
    EXPECT_EQ(lock["linkedTo"][0].toId(), storyboard);
    EXPECT_TRUE(lock["isMileStone"].truthy());

    const Id bar = GanttTree::recordId(*item("Launch"));
    addMilestone("Launch", "Premiere");
    const Value premiere = stored("Premiere");
    EXPECT_EQ(premiere["parentType"].text(), "project");
    // On a bar the two references differ: the parent is the project that the bar stands for, while
    // the link names the bar's own record. On a task both name the same record.
    EXPECT_EQ(premiere["parentId"].toId(), team.project);
    EXPECT_EQ(premiere["linkedTo"][0].toId(), bar);
    const auto titles = [](const GanttTaskItems& items) {
        std::vector<std::string> list;
        for (const Ref<GanttTaskItemVO>& each : items)
            list.push_back(each->title);
        return list;
    };
    EXPECT_THAT(titles(item("Storyboard")->subtasks), testing::UnorderedElementsAre("Review", "Picture lock"));
    EXPECT_THAT(titles(item("Launch")->subtasks), ElementsAre("Storyboard", "Premiere"));
    // The bar now has two children, "Storyboard" at 0 and the new milestone at 1.
    EXPECT_EQ(premiere["ganttListIndex"].toInt(), 1) << "the whole tree's order is saved after it";
}

// The page closes before the service has stored a new milestone: the answer still lands on the closed page, which lasts
// until then and no longer.
TEST_F(GanttPage, APageClosedBeforeItsMilestoneIsStoredLastsUntilTheAnswer) {
    signIn(team.a);
    page->gantt()->calendar()->setSelectedTaskLine(item("Storyboard"));
    click(page->upPanel()->btnAddMilestone);
    find("Untitled milestone")->closest<TextInput>()->setText("Late lock");
    clickOn("Add");

    // A weak reference watches the page without keeping it. The test's own reference is dropped
    // below, and the page has left the scene by then, so what still holds it is the call under
    // way.
    const Weak<GanttModule> closed = page;
    page->close();
    page->removeFromParent();
    page = nullptr;
    EXPECT_TRUE(closed) << "the unanswered call holds it";
    settle();
    settle();
    EXPECT_TRUE(stored("Late lock")["isMileStone"].truthy());
    // The page may be let go a turn of the loop after its answer has been handled, so the test
    // waits for that instead of checking at once.
    EXPECT_TRUE(EventLoop::runUntil([&] { return !closed; })) << "the answer lets it go";
}

TEST_F(GanttPage, AProjectBarComesWithItsProjectAndAfterOneNoNoDeletionTakesAFolder) {
    signIn(team.a);
    click(page->upPanel()->btnAddProject);
    ASSERT_THAT(shownTexts(), Contains("Add Project"));
    find("Untitled project")->closest<TextInput>()->setText("Teaser");
    clickOn("Add");
    settle();
    // Two rounds are needed: the bar is saved first and its project is made afterwards.
    settle();
    const Value bar = stored("Teaser");
    EXPECT_EQ(bar["parentType"].text(), "company");
    EXPECT_EQ(bar["parentId"].toId(), team.company);
    EXPECT_EQ(bar["targetType"].text(), "project");
    EXPECT_EQ(bar["showInOther"].toInt(), 2);
    // The bar's target is the id of the project, which differs from the id of the bar's own
    // record; the checks of the folder below depend on the project's.
    const Id teaser = bar["targetId"].toId();
    ASSERT_TRUE(DataBase::getProject(teaser)) << "the bar stands for a new project";
    EXPECT_THAT(rows(), Contains("Teaser"));

    // Delete mode offers "Delete" once something is ticked.
    click(page->upPanel()->btnTrash());
    EXPECT_EQ(page->mode(), "mode_delete");
    // Nothing is ticked yet, so the action button must stay hidden although the mode has changed.
    EXPECT_FALSE(page->upPanel()->btnAction()->visible());
    item("Teaser")->setSelected(true);
    // Setting the flag on the item alone tells no one; the event stands in for the chart's own
    // notice of the tick, and the panel shows its button on it.
    page->gantt()->dispatchEvent(GanttCalendarToolEvent::TOOL_SELECTED, item("Teaser"));
    ASSERT_TRUE(page->upPanel()->btnAction()->visible());
    click(page->upPanel()->btnAction());
    ASSERT_THAT(shownTexts(), Contains("Delete attached Folder to this Project Calendar?"));
    clickOn("No");
    settle();
    // Answering "No" still deletes the bar and ends delete mode; the answer spares only the folder
    // behind it.
    EXPECT_EQ(page->mode(), "mode_normal");
    EXPECT_TRUE(stored("Teaser").isUndefined());
    EXPECT_TRUE(DataBase::getProject(teaser)) << "its folder stays";

    // No later deletion asks again, and none takes a folder.
    page->additions()->deleteTasks({GanttTree::recordId(*item("Launch"))});
    // The earlier "No" must still count here, although this deletion is called directly and
    // concerns another bar.
    EXPECT_THAT(shownTexts(), Not(Contains("Delete attached Folder to this Project Calendar?")));
    settle();
    EXPECT_TRUE(stored("Launch").isUndefined());
    EXPECT_TRUE(DataBase::getProject(team.project));
}

// Ticking a row in the table marks it and nothing more: the user's zoom outlives the tick and the deletion.
TEST_F(GanttPage, DeletingARowTickedInTheTableKeepsTheUsersZoom) {
    signIn(team.a);
    GanttCalendarDragAndDrop& timeline = *page->gantt()->calendar();
    // A zoom set by hand, so that a jump to the span of the ticked row would show as another
    // number.
    timeline.setStartAndZoom(MONDAY, 9);
    click(page->upPanel()->btnTrash());
    const GanttLeftPanel& table = *page->gantt()->leftPanel();
    // The point lies 15 below the top of the table's rows, in the first one, which is "Kickoff" in
    // the saved order.
    click(table.localToGlobal({60, 50 + table.columsContainerY() + 15}));
    // Gives a late change of the zoom time to happen before the zoom is checked.
    advance(600);
    ASSERT_TRUE(item("Kickoff")->selected());
    EXPECT_EQ(timeline.zoom(), 9) << "a tick shows the row's span only outside delete mode";
    click(page->upPanel()->btnAction());
    settle();
    EXPECT_THAT(rows(), Not(Contains("Kickoff")));
    EXPECT_EQ(timeline.zoom(), 9);
}

// A bar names its project, which the service refuses to leave nameless: the dialog asks before it sends anything.
TEST_F(GanttPage, ANewProjectBarNeedsANameBeforeAnythingIsSent) {
    signIn(team.a);
    const std::vector<std::string> before = rows();
    click(page->upPanel()->btnAddProject);
    const Ref<TextInput> title = find("Untitled project")->closest<TextInput>();
    // Blanks alone must count as no name. The input is trimmed as well, so the dialog shows it
    // empty afterwards.
    title->setText("  ");
    clickOn("Add");
    settle();
    EXPECT_THAT(shownTexts(), Contains("Please enter a name"));
    EXPECT_THAT(shownTexts(), Contains("Add Project")) << "the dialog stays open";
    EXPECT_EQ(title->text(), "");
    EXPECT_EQ(rows(), before);
    // The two records are the seeded ones, "Launch" and "Kickoff". Their number shows that no bar
    // was left in the local data, where the chart might merely not show it.
    EXPECT_EQ(CalendarDataManager::getTasksByParentTypeAndId(DataType::COMPANY, team.company).size(), 2U);

    // The same dialog must still work after the refusal, without being opened again.
    title->setText("Teaser");
    clickOn("Add");
    settle();
    settle();
    EXPECT_THAT(rows(), Contains("Teaser"));
    EXPECT_TRUE(DataBase::getProject(stored("Teaser")["targetId"].toId()));
}

// The bar is saved before its project is made: when the service refuses the project, the bar goes again, so that
// nobody is left with a bar that stands for nothing.
TEST_F(GanttPage, ABarWhoseProjectIsRefusedGoesAgain) {
    signIn(team.a);
    const std::size_t records = CalendarDataManager::calendarTasks().size();
    click(page->upPanel()->btnAddProject);
    // 300 characters are over the limit of 255, so the service refuses the project. By then the
    // bar is saved and has to be deleted again.
    find("Untitled project")->closest<TextInput>()->setText(std::string(300, 'x'));
    clickOn("Add");
    settle();
    settle();
    EXPECT_THAT(shownTexts(), Contains("The text is longer than 255 characters."));
    // The count is back to what it was before the dialog, first in the local records and then in
    // those that the service sends.
    EXPECT_EQ(CalendarDataManager::calendarTasks().size(), records);
    test::ServiceClient owner{service, team.a};
    EXPECT_EQ(owner.data("Service_Auth.getUserData")["calendar"].size(), records) << "nor does the service keep it";
}

TEST_F(GanttPage, MovesAndLinksAreSavedAndTheReminderKeepsItsLead) {
    signIn(team.a);
    const Ref<GanttTaskItemVO> storyboard = item("Storyboard");
    // The item is changed first and the event tells of it afterwards, as when the chart's own
    // tools move a bar. The start goes from day 1 to day 2 and the end from day 3 to day 5, so the
    // length changes too.
    storyboard->setStartDate(storyboard->startDate() + DAY);
    storyboard->setEndDate(storyboard->endDate() + 2 * DAY);
    storyboard->setProgress(50);
    page->gantt()->dispatchEvent(GanttCalendarToolEvent::TOOL_CHANGE, storyboard);
    const Ref<GanttTaskItemVO> kickoff = item("Kickoff");
    // The event only announces the link; what is saved is the list on the item, so the id must be
    // in it before the event goes out.
    kickoff->linkedTo.push_back(GanttTree::recordId(*item("Launch")));
    page->gantt()->dispatchEvent(GanttCalendarToolEvent::TOOL_LINKED, GanttLink{kickoff, item("Launch")});
    settle();

    const Value moved = stored("Storyboard");
    EXPECT_EQ(moved["startDate"].toNumber(), MONDAY + 2 * DAY);
    EXPECT_EQ(moved["endDate"].toNumber(), MONDAY + 5 * DAY);
    EXPECT_EQ(moved["progress"].toNumber(), 50);
    // The reminder follows the start and not the end: the start moved by one day, so the reminder
    // did too, and stays one hour ahead.
    EXPECT_EQ(moved["remindTime"].toNumber(), MONDAY + 2 * DAY - 3'600'000);
    EXPECT_EQ(stored("Kickoff")["linkedTo"][0].toId(), GanttTree::recordId(*item("Launch")));
    EXPECT_EQ(item("Storyboard")->progress(), 50u);
}

// A double click opens a bar in the project dialog and an entry in the event dialog; an edited entry is saved.
TEST_F(GanttPage, OpeningABarOrAnEntryEditsItInItsDialog) {
    signIn(team.a);
    std::vector<Id> bars;
    // Puts a recorder in the place of the project dialog. The hook is static and the lambda refers
    // to a local list, so it must be cleared again before the test ends.
    GanttAdditions::projectDialog = [&bars](GanttModule&, const CalendarRecord& bar) { bars.push_back(bar.id()); };
    page->gantt()->dispatchEvent(GanttEvent::TASK_LEFT_PANEL_DOUBLE_CLICK, item("Launch"));
    GanttAdditions::projectDialog = nullptr;
    EXPECT_THAT(bars, ElementsAre(GanttTree::recordId(*item("Launch"))));
    // The event dialog has no parent while it is closed; opening a bar must not bring it up as
    // well.
    EXPECT_FALSE(page->editWindow()->parent());

    page->gantt()->dispatchEvent(GanttEvent::TASK_LONG_PRESS, item("Review"));
    EXPECT_THAT(shownTexts(), Contains("Edit Milestone"));
    // Closes the milestone's dialog, so that the texts found next belong to the task's dialog
    // alone.
    WindowManager::removeAllWindows();
    page->gantt()->dispatchEvent(GanttEvent::TASK_DOUBLE_CLICK, item("Storyboard"));
    ASSERT_THAT(shownTexts(), Contains("Edit task"));
    find("Storyboard")->closest<TextInput>()->setText("Storyboard v2");
    clickOn("Modify");
    settle();
    EXPECT_EQ(stored("Storyboard v2")["parentType"].text(), "project");
    EXPECT_THAT(rows(), Contains("Storyboard v2"));
}

TEST_F(GanttPage, AViewerOrAUserChangesNothingEvenByADirectCall) {
    for (const test::TestUser* user : {&team.d, &team.c}) {
        SCOPED_TRACE(user->name);
        signIn(*user);
        EXPECT_FALSE(page->gantt()->style()->allowEdit);
        const Ref<GanttTaskItemVO> storyboard = item("Storyboard");
        // This moves only the item on the screen. The stored start must stay a day after the
        // seeded Monday, however the page is asked to save it.
        storyboard->setStartDate(storyboard->startDate() + DAY);
        page->gantt()->dispatchEvent(GanttCalendarToolEvent::TOOL_CHANGE, storyboard);
        // From here the page's handlers are called past its controls: the right to edit must be
        // checked where the change is made, not only by hiding buttons.
        page->gantt()->dispatchEvent(GanttEvent::TASK_CHANGE_PARENT, GanttParentChange{storyboard, nullptr});
        page->additions()->deleteTasks({GanttTree::recordId(*item("Kickoff"))});
        page->edits()->onDateCellDown(storyboard, GanttEdits::DateCell::START);
        page->additions()->onOpenItem(storyboard);
        settle();
        EXPECT_EQ(stored("Storyboard")["startDate"].toNumber(), MONDAY + DAY);
        EXPECT_EQ(stored("Storyboard")["parentType"].text(), "project");
        EXPECT_FALSE(stored("Kickoff").isUndefined());
        EXPECT_FALSE(page->edits()->datePicker()->calendar());
        EXPECT_FALSE(page->editWindow()->parent());
        // The second user signs in within the same test, so the first one's page, connection and
        // data have to go before that, as the teardown does between tests.
        page->removeFromParent();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
    }
}

TEST_F(GanttPage, ADropIsSavedOnlyWhereTheChartCanShowIt) {
    // The project is made straight on the service, so its bar has to be added by hand below. Both
    // come before the sign-in, which adds the usual records and then loads everything together.
    const Id teaser = service.addProject(team.company, "Teaser");
    {
        test::ServiceClient owner{service, team.a};
        owner.data("Service_Calendar.addTasks", {Value::list({Value::record({{"title", "Teaser"},
                                                                             {"parentType", "company"},
                                                                             {"parentId", team.company},
                                                                             {"targetType", "project"},
                                                                             {"targetId", teaser},
                                                                             {"isFolder", 1},
                                                                             {"showInOther", "2"},
                                                                             {"ganttListIndex", 2},
                                                                             {"startDate", MONDAY},
                                                                             {"endDate", MONDAY + DAY}})})});
        // The workspace's entry "Grade" with its milestone "Lock".
        const Value grade =
            owner.data("Service_Calendar.addTasks", {Value::list({Value::record({{"title", "Grade"},
                                                                                 {"parentType", "company"},
                                                                                 {"parentId", team.company},
                                                                                 {"showInOther", "2"},
                                                                                 {"ganttListIndex", 3},
                                                                                 {"startDate", MONDAY},
                                                                                 {"endDate", MONDAY + DAY}})})});
        // The milestone needs the id from the answer to the entry's own call, so the two cannot be
        // sent together.
        owner.data("Service_Calendar.addTasks", {Value::list({Value::record({{"title", "Lock"},
                                                                             {"parentType", "calendarTask"},
                                                                             {"parentId", grade[0]["id"].toId()},
                                                                             {"showInOther", "2"},
                                                                             {"isMileStone", 1},
                                                                             {"startDate", MONDAY},
                                                                             {"endDate", MONDAY}})})});
    }
    signIn(team.a);
    const auto all = ElementsAre("Kickoff", "Launch", "Storyboard", "Review", "Teaser", "Grade", "Lock");
    // Stopping here keeps the drops below from running on a chart that did not load in the
    // expected order.
    ASSERT_THAT(rows(), all);
    // A project's bar among another project's tasks, or an entry among another entry's milestones, would vanish
    // from the chart or lose its own milestones.
    for (const auto& [moved, target] : {std::pair{"Teaser", "Storyboard"}, std::pair{"Storyboard", "Lock"}}) {
        SCOPED_TRACE(moved);
        // Dispatches what the table sends after a row is dragged, with the moved row first and the
        // row it was dropped on second.
        page->gantt()->leftPanel()->dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION,
                                                  GanttRowMove{item(moved), item(target)});
        settle();
        EXPECT_THAT(rows(), all);
    }
    EXPECT_EQ(stored("Teaser")["parentType"].text(), "company");
    EXPECT_EQ(stored("Storyboard")["parentType"].text(), "project");

    // An allowed drop, for contrast: an entry of the workspace lands on a project's bar and
    // becomes the first of that project's tasks.
    page->gantt()->leftPanel()->dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION,
                                              GanttRowMove{item("Kickoff"), item("Launch")});
    settle();
    EXPECT_THAT(rows(), ElementsAre("Launch", "Kickoff", "Storyboard", "Review", "Teaser", "Grade", "Lock"));
    const Value dropped = stored("Kickoff");
    EXPECT_EQ(dropped["parentType"].text(), "project");
    EXPECT_EQ(dropped["parentId"].toId(), team.project);
    // The moved entry takes index 0 in the project, so "Storyboard" goes from 0 to 1. In the
    // workspace it left a gap: "Launch" becomes 0 and "Teaser" goes from 2 to 1.
    EXPECT_EQ(dropped["ganttListIndex"].toInt(), 0);
    EXPECT_EQ(stored("Storyboard")["ganttListIndex"].toInt(), 1);
    EXPECT_EQ(stored("Teaser")["ganttListIndex"].toInt(), 1);
}

// Another user hears of each row whose place changed once, at its new place: the dropped row with its new parent
// and index, and not first with its new index under its old parent.
TEST_F(GanttPage, ARowDroppedUnderAnotherParentIsToldOnceAtItsNewPlace) {
    // Bob has to be connected before the drop, as he can only be told of changes while he is
    // there.
    test::ServiceClient bob{service, team.b};
    ASSERT_TRUE(bob.connect());
    signIn(team.a);
    ServiceManager::initService(Services::RTMP);
    // The notices to others go over this channel, so it must be up before the row is moved.
    ASSERT_TRUE(EventLoop::runUntil([] { return Channel::isUp(); }));
    page->gantt()->leftPanel()->dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION,
                                              GanttRowMove{item("Storyboard"), item("Kickoff")});
    settle();
    // The dropped task leaves the project for the workspace, right after "Kickoff", and takes its
    // milestone along.
    ASSERT_THAT(rows(), ElementsAre("Kickoff", "Storyboard", "Review", "Launch"));
    const Id storyboard = record("Storyboard").id();
    const Id launch = record("Launch").id();
    // What Bob hears, in order, until the row's new parent reaches him: the notices of the order go out before.
    std::vector<Value> told;
    // Runs again on each turn of the loop and adds what has come since, so the list is kept
    // outside and still holds the notices from before the new parent.
    const auto heardTheParent = [&] {
        for (const Value& relay : bob.received("relay"))
            if (relay["type"].text() == "calendarTask" && relay["data"]["action"].text() == "change")
                told.push_back(relay["data"]["data"]);
        return std::ranges::any_of(told, [&](const Value& each) {
            return each["id"].toId() == storyboard && each["parentType"].text() == "company";
        });
    };
    ASSERT_TRUE(EventLoop::runUntil(heardTheParent));
    std::vector<Value> ofStoryboard;
    std::ranges::copy_if(told, std::back_inserter(ofStoryboard),
                         [&](const Value& each) { return each["id"].toId() == storyboard; });
    // A second notice here would mean that the row was first told with its new index under its old
    // parent.
    ASSERT_EQ(ofStoryboard.size(), 1U);
    EXPECT_EQ(ofStoryboard[0]["parentType"].text(), "company");
    EXPECT_EQ(ofStoryboard[0]["parentId"].toId(), team.company);
    EXPECT_EQ(ofStoryboard[0]["ganttListIndex"].toInt(), 1);
    EXPECT_TRUE(std::ranges::any_of(told, [&](const Value& each) {
        // The task now stands at 1 in the workspace, so the bar goes from 1 to 2 and needs a
        // notice of its own.
        return each["id"].toId() == launch && each["ganttListIndex"].toInt() == 2;
    })) << "the bar below it moved down a row";
}

TEST_F(GanttPage, APickedDateNeverLeavesTheEndBeforeTheStart) {
    signIn(team.a);
    struct Case {
        std::string title;
        GanttEdits::DateCell cell;
        Date picked;
        double start;
        double end;
    };
    const Date later = Date::local(2026, 11, 20);
    // A picked start carries the end along, so the task keeps its two days. A milestone has no
    // length, so picking a finish moves its start to the same moment.
    for (const Case& c : {Case{"Storyboard", GanttEdits::DateCell::START, later, later.time(), later.time() + 2 * DAY},
                          Case{"Review", GanttEdits::DateCell::FINISH, later, later.time(), later.time()}}) {
        SCOPED_TRACE(c.title);
        // The sheet is opened first, so that the check after the pick shows that picking closes
        // it.
        page->edits()->onDateCellDown(item(c.title), c.cell);
        ASSERT_TRUE(page->edits()->datePicker()->calendar());
        page->edits()->onDatePicked(item(c.title), c.cell, c.picked);
        EXPECT_FALSE(page->edits()->datePicker()->calendar());
        settle();
        EXPECT_EQ(stored(c.title)["startDate"].toNumber(), c.start);
        EXPECT_EQ(stored(c.title)["endDate"].toNumber(), c.end);
    }
    page->edits()->onDateCellDown(item("Kickoff"), GanttEdits::DateCell::FINISH);
    // A click far from the sheet, near the lower left corner of the page, must close it without a
    // date.
    click(Point{5, 690});
    EXPECT_FALSE(page->edits()->datePicker()->calendar());

    // With the columns scrolled sideways, the sheet still opens just below the pressed cell.
    GanttLeftPanel& table = *page->gantt()->leftPanel();
    // Narrows the table so that its columns no longer fit and can be scrolled sideways.
    table.setWidth(300);
    GestureEvent pan;
    pan.offsetX = -10;
    table.dispatchEvent(GestureEvent::GESTURE_PAN, pan);
    page->edits()->onDateCellDown(item("Kickoff"), GanttEdits::DateCell::START);
    ASSERT_TRUE(page->edits()->datePicker()->calendar());
    const Point sheet = page->edits()->datePicker()->calendar()->localToGlobal({});
    // The scroll has moved the columns 100 to the left, so the cell stands that much left of its
    // place in the layout. A sheet placed by the layout alone would open 100 too far right.
    const Point cell = table.localToGlobal({table.columns().x[GanttLeftPanelRow::START] - 100, 50});
    EXPECT_EQ(sheet.x, cell.x);
    EXPECT_EQ(sheet.y, cell.y + GanttDatePicker::DROP);
}

TEST_F(GanttPage, TheViewIsFollowedOnlyFromTheLeaderOfARunningConference) {
    signIn(team.a);
    page->gantt()->calendar()->setStartAndZoom(MONDAY, 6);
    const GanttViewState before{page->gantt()->calendar()->showDateFrom(), page->gantt()->calendar()->zoom()};
    // No conference is running, so a view sent by Bob must be ignored, even though the message has
    // the form that a leader's would have.
    page->leader()->onRelay(RTMPRelayMessage(Value::record(
        {{"type", "ganttNotify"},
         {"from", team.b.id},
         {"data", Value::record({{"action", "changeDate"},
                                 {"data", Value::record({{"startDate", MONDAY + 30 * DAY}, {"zoom", 2}})}})}})));
    EXPECT_EQ(page->gantt()->calendar()->zoom(), before.zoom);
    // The other direction: without leading, the user's own scroll must not even be queued for
    // sending.
    page->leader()->onShowDate({MONDAY, 3});
    EXPECT_FALSE(page->leader()->relayPending());

    // Locking covers two parts, the page's content and the panel above it, so both are checked.
    page->leader()->lockContent(true);
    EXPECT_TRUE(page->contentBlocker()->visible());
    EXPECT_TRUE(page->upPanel()->lockContent());
}

TEST_F(GanttPage, ThePdfIsNamedAfterTheWorkspaceCalendarInOneSafeName) {
    {
        test::ServiceClient owner{service, team.a};
        // This record stands for the workspace itself, in the account's calendar, and its title
        // gives the PDF its name. The title holds a slash on purpose.
        owner.data("Service_Calendar.addTasks", {Value::list({Value::record({{"title", "../Studio plan"},
                                                                             {"parentType", "account"},
                                                                             {"parentId", team.a.account},
                                                                             {"targetType", "company"},
                                                                             {"targetId", team.company},
                                                                             {"isFolder", 1},
                                                                             {"showInOther", "0"}})})});
    }
    signIn(team.a);
    const std::string name = GanttViewActions(*page).downloadName();
    // The name must hold no slash, so that it stays one file name and does not lead into another
    // folder, while the readable part of the title is kept.
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_NE(name.find("Studio plan"), std::string::npos);
}

} // namespace
} // namespace qb
