/*
 * Drives a calendar page with pointer moves, clicks and steps of time, and checks which window
 * answers for a bar: the tooltip, the card or the edit dialog. A test seeds its records through
 * the service client first and then calls open(), because open() fills the local store from the
 * data that signing in brought. After that toolOf() finds what is drawn and shown() finds what the
 * page holds. The clock, selection, user and store are static state, so TearDown() resets them.
 */
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/editing/calendar_task_edit_window.h"
#include "features/calendar/editing/calendar_task_pre_edit_window.h"
#include "features/calendar/view/calendar_editing_flows.h"
#include "features/calendar/view/calendar_item_tooltip.h"
#include "features/calendar/view/calendar_view_module.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/selection.h"
#include "model/time/date_utils.h"
#include "model/users/user_info.h"
#include "platform/system/platform.h"
#include "support/environment.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/windows/window_manager.h"
#include "widgets/calendar/basic_calendar_tool.h"
#include "widgets/calendar/kv_calendar.h"
#include "widgets/calendar/task_event.h"

#include "widgets/gantt/tooltip/gantt_tooltip_window.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

/// Ann's calendar of the team's project, with one event and the project's bar on the workspace, on the real service.
class CalendarItemViews : public test::UiFixture {
protected:
    // The platform is set before the page is built, and the store is filled before the page gets
    // its parent, so the first layout already finds the seeded records.
    void open(const char* platform = "LNX") {
        _platform.emplace(platform);
        test::signInHere(service, team.a);
        settle();
        CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
        page = add<CalendarViewModule>();
        page->setSize(1024, 700);
        page->activate();
        page->setParent(team.project, DataType::PROJECT);
        frames(2);
    }

    // A test that ends before open() has no page, hence the check. The page closes while the store
    // and the service connection still exist; both are cleared after it.
    void TearDown() override {
        if (page)
            page->close();
        WindowManager::removeAllWindows();
        DateUtils::setUtcTime(NOT_A_NUMBER);
        Selection::setCurrent({});
        UserInfo::setUser(nullptr);
        ServiceManager::closeService(Services::AMF);
        CalendarDataManager::clear();
        DataBase::clear();
        UiFixture::TearDown();
    }

    static void settle() { test::finishRemoteCalls(); }

    // Sets userId last, so a seeded record is Ann's whatever the caller passed. The service takes
    // and returns a list; this sends one record and hands back the id of the first answer.
    Id seed(Value fields) {
        fields.set("userId", team.a.id);
        return annOnService.data("Service_Calendar.addTasks", {Value::list({fields})})[std::size_t{0}]["id"].toId();
    }

    /// An event of the project from 10:00 to 11:30 on the 10th of this month.
    Id seedEvent() {
        return seed(Value::record({{"title", "Review"},
                                   {"description", "Cuts of the second reel"},
                                   {"parentType", "project"},
                                   {"parentId", team.project},
                                   {"startDate", START.time()},
                                   {"endDate", START.plus(90 * MS_PER_MINUTE).time()},
                                   {"showInOther", "1"}}));
    }

    // A record of the company that targets the project. It runs from 00:00 to 23:59:59.999 on the
    // 10th; a full MS_PER_DAY would put its end on the 11th.
    Id seedBar() {
        return seed(Value::record({{"title", "Edit suite"},
                                   {"parentType", "company"},
                                   {"parentId", team.company},
                                   {"targetType", "project"},
                                   {"targetId", team.project},
                                   {"isFolder", 1},
                                   {"allday", true},
                                   {"startDate", START.startOfDay().time()},
                                   {"endDate", START.startOfDay().plus(MS_PER_DAY - 1).time()},
                                   {"showInOther", "0"}}));
    }

    // Searches the drawn bars. A hidden bar, or one without an item, is passed over, the first
    // match wins, and null means that no bar of that title is on view.
    Ref<BasicCalendarTool> toolOf(const std::string& title) const {
        for (const Ref<BasicCalendarTool>& tool : findAll<BasicCalendarTool>())
            if (tool->itemVO() && tool->itemVO()->title == title && tool->visible())
                return tool;
        return nullptr;
    }

    /// The middle of a bar, away from its ends, which resize it; its drawn bounds reach further down than the bar.
    static Point on(const Ref<BasicCalendarTool>& tool) {
        return tool->localToGlobal({tool->width() / 2, tool->height() / 2});
    }

    /// A bar's click is told once no second one can follow.
    static void clickBar(const Ref<BasicCalendarTool>& tool) {
        click(on(tool));
        advance(500);
    }

    // Searches the page's items instead of its drawn bars. It returns the page's own reference, so
    // a comparison with a window's task() asks for the same object.
    Ref<TaskItemVO> shown(const std::string& title) const {
        for (const Ref<TaskItemVO>& item : page->shownItems())
            if (item->title == title)
                return item;
        return nullptr;
    }

    // Both windows can be read while they are down; the tests tell a shown window from a hidden
    // one by whether it has a parent.
    const Ref<GanttTooltipWindow>& tooltip() const { return page->tooltip()->window(); }
    const Ref<CalendarTaskPreEditWindow>& card() const { return page->editing()->card(); }

    /// Taken as each test begins, so that the shown month holds it at any date.
    const Date START = Date::local(Date::now().fullYear(), Date::now().month(), 10, 10, 0);

    // Calling emplace() again ends the old scope before the new one starts, which is how a test
    // changes platform halfway.
    std::optional<Platform::Scope> _platform;
    // The order of these members matters: the team is added on the service, and the client signs
    // in with the team's user, so each needs the one before it.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::ServiceClient annOnService{service, team.a};
    Ref<CalendarViewModule> page;
};

// Builds the date as the windows spell it: the 10th of a month named March in 2027 gives "10
// March, 2027", and withTime adds a dash and the time.
std::string dateLine(const Date& date, bool withTime) {
    const std::string day = concat(date.date(), " ", DateUtils::getMonthName(date.month()), ", ", date.fullYear());
    return withTime ? day + " - " + DateUtils::getTimeString(date.hours(), date.minutes()) : day;
}

TEST_F(CalendarItemViews, ThePointerRestingOnAnEventShowsItsTimesBesideIt) {
    seedEvent();
    open();
    const Ref<BasicCalendarTool> tool = toolOf("Review");
    ASSERT_TRUE(tool);
    moveMouse(on(tool));
    ASSERT_TRUE(tooltip()->parent()) << "the widget shows the page's window";
    const Date end = START.plus(90 * MS_PER_MINUTE);
    EXPECT_EQ(tooltip()->lable(),
              concat("Review\nStart: ", dateLine(START, true), "\nFinish: ", dateLine(end, true),
                     "\nDuration: ", DateUtils::getDurationStringFromMiliseconds(90 * MS_PER_MINUTE)));
    EXPECT_FALSE(tooltip()->showEditButton());

    // A milestone names its one date, and an all-day record reads without times.
    TaskItemVO milestone(START, START.plus(15 * MS_PER_SECOND));
    milestone.title = "Lock";
    milestone.isMileStone = true;
    // START is at 10:00, yet no hour may appear, since the record is marked allday. The 15 seconds
    // between the milestone's start and end must not show up as a duration or a finish either.
    EXPECT_EQ(CalendarItemTooltip::itemText(milestone, CalendarRecord(Value::record({{"allday", 1}}))),
              "Milestone: Lock\nDate: " + dateLine(START, false));
}

// One page passes through three states: a desktop with edit rights, a desktop as USER, and a touch
// device as OWNER. Each window is taken down before the next click, so a parent found later comes
// from that click.
TEST_F(CalendarItemViews, ThoseWhoMayNotEditReadAnEventOnItsCardAndOnATouchDeviceTheCardEditsAndDeletes) {
    const Id event = seedEvent();
    open();
    ASSERT_TRUE(CalendarDataManager::getCalendarTaskById(event));
    // On a desktop the one who may edit goes straight to the dialog.
    clickBar(toolOf("Review"));
    EXPECT_TRUE(page->editing()->editWindow()->parent());
    EXPECT_FALSE(card()->parent());
    WindowManager::removeWindow(page->editing()->editWindow().get());

    page->setRole(UserRole::USER);
    clickBar(toolOf("Review"));
    ASSERT_TRUE(card()->parent());
    EXPECT_EQ(card()->task(), shown("Review"));
    EXPECT_FALSE(card()->btn_edit()->visible());
    EXPECT_FALSE(card()->btn_delete()->visible());
    WindowManager::removeWindow(card().get());

    // The page was built under LNX and stays open, so the choice between card and dialog has to be
    // made at the click, not when the page is created.
    _platform.emplace("IOS");
    page->setRole(UserRole::OWNER);
    clickBar(toolOf("Review"));
    ASSERT_TRUE(card()->parent()) << "a touch has no pointer to rest on the event";
    ASSERT_TRUE(card()->btn_edit()->visible());
    // Edit hands over from one window to the other: the card goes, and the dialog opens with the
    // same item.
    click(card()->btn_edit());
    EXPECT_FALSE(card()->parent());
    ASSERT_TRUE(page->editing()->editWindow()->parent());
    EXPECT_EQ(page->editing()->editWindow()->task(), shown("Review"));
    WindowManager::removeWindow(page->editing()->editWindow().get());

    clickBar(toolOf("Review"));
    ASSERT_TRUE(card()->btn_delete()->visible());
    click(card()->btn_delete());
    // The deletion goes through the service, so its calls must finish before the store, the page's
    // items and the drawn bars are checked, in that order.
    settle();
    EXPECT_FALSE(CalendarDataManager::getCalendarTaskById(event));
    EXPECT_FALSE(shown("Review"));
    EXPECT_FALSE(toolOf("Review"));
}

TEST_F(CalendarItemViews, OnATouchDeviceAProjectBarsCardGoesAtTheNextPressAndEditsTheBar) {
    seedBar();
    open("AND");
    // open() shows the project itself; the bar is an item of the company's page, so the page moves
    // there first.
    page->setParent(team.company, DataType::COMPANY);
    frames(2);
    const Ref<TaskItemVO> bar = shown("Edit suite");
    ASSERT_TRUE(bar);
    Ref<TaskItemVO> edited;
    // Puts a recorder in place of the project dialog and keeps the old function in before. The
    // recorder refers to the local variable edited, so it must not outlive this test.
    const auto before =
        std::exchange(CalendarEditingFlows::projectDialog, [&](CalendarViewModule&, const CalendarRecord&,
                                                               const Ref<TaskItemVO>& item, Date) { edited = item; });

    page->setRole(UserRole::USER);
    page->editing()->onTaskDoubleClick(bar);
    ASSERT_EQ(tooltip()->parent(), page.get());
    EXPECT_FALSE(tooltip()->showEditButton()) << "only those who may change projects edit the bar";
    // "Edit suite" has 10 characters, so the first 11 take in the line break and prove that the
    // title stands alone on its line.
    EXPECT_EQ(tooltip()->lable().substr(0, 11), "Edit suite\n");
    // The press that showed it does not take it away; the next one does.
    click(Point{900, 650});
    // No time has passed since the tooltip came up, so this click counts as part of the press that
    // opened it. After DISMISS_DELAY the same click closes it.
    EXPECT_TRUE(tooltip()->parent());
    advance(CalendarItemTooltip::DISMISS_DELAY);
    click(Point{900, 650});
    EXPECT_FALSE(tooltip()->parent());

    page->setRole(UserRole::ADMIN_TIER_3);
    // The page measures 1024 by 700, which leaves 4 pixels to the right of the pointer and 5
    // below: a window placed there without correction would run off both edges.
    moveMouse(Point{1020, 695});
    page->editing()->onTaskDoubleClick(bar);
    ASSERT_TRUE(tooltip()->showEditButton());
    EXPECT_LE(tooltip()->getBounds(page.get()).right(), page->width()) << "it stays on the page";
    EXPECT_LE(tooltip()->getBounds(page.get()).bottom(), page->height());
    advance(CalendarItemTooltip::DISMISS_DELAY);
    // This press is late enough to dismiss the tooltip, and it also lands on the button; the
    // window must go and the edit must still reach the dialog function.
    click(tooltip()->editButton());
    EXPECT_FALSE(tooltip()->parent());
    EXPECT_EQ(edited, bar);

    // Closing the page takes a card that is still up along.
    page->editing()->onTaskDoubleClick(bar);
    // TearDown() closes the page once more, so close() has to bear a second call.
    page->close();
    EXPECT_FALSE(tooltip()->parent());
    CalendarEditingFlows::projectDialog = before;
}

// A moved event reminds as long before its new start as it did before the old one.
TEST_F(CalendarItemViews, AMovedEventKeepsItsReminderLead) {
    // With START at 10:00 the reminder falls at 8:30 on the 10th. Moved by two days, the event
    // starts at 10:00 on the 12th and must remind at 8:30 on the 12th.
    const double lead = 90 * MS_PER_MINUTE;
    const Id event = seed(Value::record({{"title", "Review"},
                                         {"parentType", "project"},
                                         {"parentId", team.project},
                                         {"startDate", START.time()},
                                         {"endDate", START.plus(MS_PER_HOUR).time()},
                                         {"remind", true},
                                         {"remindTime", START.time() - lead},
                                         {"showInOther", "1"}}));
    open();
    const Ref<TaskItemVO> item = shown("Review");
    ASSERT_TRUE(item);
    const Date moved = START.plusDays(2);
    item->setStartDate(moved);
    item->setEndDate(moved.plus(MS_PER_HOUR));
    // The item gets its new dates before the event is sent, because the event carries only the
    // item. The new reminder is then read from the store, not from the item.
    page->calendar()->dispatchEvent(TaskEvent::TASK_CHANGE, item);
    settle();
    const CalendarRecord stored = CalendarDataManager::getCalendarTaskById(event);
    EXPECT_EQ(stored.startDate(), moved);
    EXPECT_EQ(stored.remindTime(), moved.plus(-lead));
}

// The day that Today returns to is the one on the account's clock, whatever the device's zone.
TEST_F(CalendarItemViews, TodayIsTheDayOnTheAccountsClock) {
    const test::TimeZone device("America/Los_Angeles");
    open();
    const Ref<Account> account = DataBase::getAccount(team.a.account);
    ASSERT_TRUE(account);
    account->timezone = "Asia/Kolkata";
    Selection::setCurrent({account});
    // 20:00 at Greenwich is already the next morning in Kolkata, and still noon in Los Angeles.
    DateUtils::setUtcTime(Date::utc(2027, 2, 10, 20).time());
    // open() activated the page under the earlier time and zone; activating it again makes it work
    // out today anew.
    page->activate();
    // 20:00 plus 5:30 is 01:30 on the 11th. The expected value is a device-local date whose fields
    // show the account's clock, not the same instant converted to Los Angeles.
    EXPECT_EQ(page->calendar()->date(), Date::local(2027, 2, 11, 1, 30));
}

} // namespace
} // namespace qb
