/*
 * Checks a calendar page together with the drawing board that lies over it: where the board is
 * attached, which view type, date and record it is keyed by, and who may draw. The fixture opens
 * the page on the team's company, and tests that need hours or project events move it to the
 * project. Changes come in through the calendar widget, through Messenger events or through the
 * local store, and the tests read the outcome from the page, the board and two lists of recorded
 * notices. In the calendar, dynamicDate() is the period on view and date() the day that Today
 * returns to.
 */
#include "base/messenger.h"
#include "base/numbers.h"
#include "base/text.h"
#include "connections/service_manager.h"
#include "features/calendar/board/calendar_drawing_board.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/view/calendar_view_module.h"
#include "features/transfers/save_target_to_pdf.h"
#include "model/data_base.h"
#include "model/events/conference_event.h"
#include "model/events/service_status_event.h"
#include "model/settings/stage_settings.h"
#include "model/time/date_utils.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/sprite.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "widgets/calendar/basic_calendar.h"
#include "widgets/calendar/calendar_controller.h"
#include "widgets/calendar/common/basic_cell.h"
#include "widgets/calendar/kv_calendar.h"
#include "widgets/calendar/task_event.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;

/// Ann's calendar page of the team's workspace, on the real service.
class CalendarViewBoard : public test::UiFixture {
protected:
    // The listeners are added after the page has its parent, so notices sent during that setup are
    // not recorded. Tests of toolsEnabled therefore read its last entry instead of counting from
    // the start.
    CalendarViewBoard() {
        test::signInHere(service, team.a);
        CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
        page = add<CalendarViewModule>();
        page->setSize(1024, 700);
        page->activate();
        page->setParent(team.company, DataType::COMPANY);
        page->on(CalendarViewModule::DRAW_TOOLS_ENABLED, ears.get(),
                 [this](bool enabled) { toolsEnabled.push_back(enabled); });
        Messenger::addEventListener(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY, ears.get(),
                                    [this](const Value& record) { sent.push_back(record); });
        frames(2);
    }

    void TearDown() override {
        DateUtils::setUtcTime(NOT_A_NUMBER);
        // The listeners capture this fixture while Messenger is static, so they must go before the
        // fixture does; removing them ahead of close() also keeps closing notices out of the
        // lists.
        Messenger::removeEventListeners(ears.get());
        page->close();
        UserInfo::setUser(nullptr);
        ServiceManager::closeService(Services::AMF);
        CalendarDataManager::clear();
        DataBase::clear();
        UiFixture::TearDown();
    }

    // Makes a record of the account that targets the company. It exists on the service only; the
    // caller has to put the returned record into the local store.
    Value addWorkspaceCalendar() {
        const Value fields = Value::record({{"title", "Studio"},
                                            {"parentType", "account"},
                                            {"parentId", team.a.account},
                                            {"targetType", "company"},
                                            {"targetId", team.company}});
        return annOnService.data("Service_Calendar.addTasks", {Value::list({fields})})[std::size_t{0}];
    }

    const Ref<KVCalendar>& calendar() const { return page->calendar(); }
    // Read this anew after each change of view, since the board moves to another parent.
    DisplayObject* boardHost() const { return page->board()->parent(); }
    const Ref<BasicCalendar>& shownView() const { return calendar()->currentCalendarController()->currentCalendar(); }

    // Plays the part of a conference leader by sending the incoming event straight through
    // Messenger, with the record wrapped under "data".
    static void follow(const Value& record) {
        Messenger::dispatchEvent(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, Value::record({{"data", record}}));
    }

    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::ServiceClient annOnService{service, team.a};
    Ref<CalendarViewModule> page;
    // Serves as the owner of the listeners, so a single call can remove those on Messenger
    // together.
    Ref<Sprite> ears = make<Sprite>();
    std::vector<bool> toolsEnabled;
    std::vector<Value> sent;
};

TEST_F(CalendarViewBoard, TheBoardLiesOverEachNewViewAndIsKeyedByItsTypeAndDate) {
    EXPECT_EQ(boardHost(), shownView().get());
    calendar()->setType(CalendarType::WEEK);
    // No time passes here, so the board must have its new host without waiting for an animation to
    // end.
    advance(0);
    EXPECT_EQ(boardHost(), shownView().get()) << "a workspace's week has no hours";

    // From here on the week has hours. The board then belongs in the container of the cells, which
    // scrolls, and no longer on the view itself.
    page->setParent(team.project, DataType::PROJECT);
    calendar()->setType(CalendarType::MONTH);
    EXPECT_EQ(page->board()->calendarType(), CalendarType::MONTH);

    calendar()->setType(CalendarType::WEEK);
    advance(0);
    EXPECT_EQ(page->board()->calendarType(), CalendarType::WEEK);
    EXPECT_EQ(boardHost(), shownView()->cellsContainer().get()) << "it scrolls with the hours";

    // A move without a slide re-keys the board as well.
    calendar()->setAllowAnimation(false);
    const Date next = calendar()->dynamicDate().plus(7 * MS_PER_DAY);
    calendar()->setDate(next);
    advance(0);
    // The board keeps its date as a number of milliseconds, hence time() on the calendar's side.
    EXPECT_EQ(page->board()->calendarDate(), calendar()->dynamicDate().time());
    EXPECT_EQ(boardHost(), shownView()->cellsContainer().get());

    calendar()->setType(CalendarType::AGENDA);
    advance(0);
    // The board keeps the key of the last view that had one, while drawing is switched off; asking
    // for a tool in the agenda must not switch it on again.
    EXPECT_EQ(page->board()->calendarType(), CalendarType::WEEK) << "the agenda has no board of its own";
    EXPECT_EQ(toolsEnabled.back(), false);
    page->setDrawTool(DrawTool::DRAW);
    EXPECT_FALSE(page->board()->enabled());
}

// A side column that opens or closes resizes the page; the board must keep covering exactly what it lies over, or
// every mark on it slides off the hour or the day it was made on.
TEST_F(CalendarViewBoard, TheBoardKeepsTheSizeOfWhatItLiesOverWhenThePageIsResized) {
    page->setParent(team.project, DataType::PROJECT);
    // Looks up the host at each call, because a change of type or a slide gives the board another
    // one.
    const auto expectBoardFits = [this](const std::string& when) {
        const DisplayObject& host = *boardHost();
        EXPECT_EQ(page->board()->width(), host.width()) << when;
        EXPECT_EQ(page->board()->height(), host.height()) << when;
    };
    for (const CalendarType type : {CalendarType::DAY, CalendarType::WEEK, CalendarType::MONTH}) {
        calendar()->setType(type);
        advance(0);
        // The page starts at 1024 by 700, so the first size is smaller both ways and the second
        // larger both ways: the board has to shrink as well as grow.
        for (const auto& [width, height] : {std::pair{800.0, 560.0}, std::pair{1300.0, 760.0}}) {
            page->setSize(width, height);
            frames(1);
            expectBoardFits(concat(wireWord(type), " at ", width));
        }
    }

    // While the next week slides in, the board already lies on it.
    calendar()->setType(CalendarType::WEEK);
    advance(0);
    calendar()->setDate(calendar()->dynamicDate().plus(7 * MS_PER_DAY));
    // 100 ms is partway through the slide. The check for a next calendar proves that it is still
    // running, otherwise the resize below would test a page at rest.
    advance(100);
    ASSERT_TRUE(calendar()->currentCalendarController()->nextCalendar());
    // No frame runs between the resize and the check, so the board must fit at once, even while
    // two views are on the page.
    page->setSize(900, 600);
    expectBoardFits("during a slide");
}

// A download while the next week slides in shows that week alone, as its caption names it, with the board on it.
TEST_F(CalendarViewBoard, ADownloadDuringASlideShowsThePeriodThatSlidesIn) {
    page->setParent(team.project, DataType::PROJECT);
    calendar()->setType(CalendarType::WEEK);
    advance(0);
    calendar()->setDate(calendar()->dynamicDate().plus(7 * MS_PER_DAY));
    advance(100);
    ASSERT_TRUE(calendar()->currentCalendarController()->nextCalendar());

    // The download has to finish the slide by itself: no time passes before the checks, yet the
    // next view must have become the current one, at x 0, with the board on it.
    page->downloadSnapshot();
    EXPECT_FALSE(calendar()->currentCalendarController()->nextCalendar());
    EXPECT_EQ(shownView()->x(), 0);
    EXPECT_EQ(page->board()->calendarDate(), calendar()->dynamicDate().time());
    EXPECT_EQ(boardHost(), shownView()->cellsContainer().get());
    // Comes last so that an export begun by the download does not run on into the next test.
    SaveTargetToPDF::killAll();
}

// An active tool also holds the screen's orientation: auto-orienting is off while drawing and back
// on with DrawTool::NONE. A viewer may still ask for a tool, but the board stays disabled.
TEST_F(CalendarViewBoard, DrawingToolsFollowTheRoleAndTheStageTurnsOnlyWithoutOne) {
    page->setDrawTool(DrawTool::DRAW);
    EXPECT_TRUE(page->board()->enabled());
    EXPECT_FALSE(StageSettings::isAutoOrientsEnabled());
    page->setDrawTool(DrawTool::NONE);
    EXPECT_FALSE(page->board()->enabled());
    EXPECT_TRUE(StageSettings::isAutoOrientsEnabled());

    page->setRole(UserRole::VIEWER);
    calendar()->setType(CalendarType::WEEK);
    EXPECT_EQ(toolsEnabled.back(), false);
    page->setDrawTool(DrawTool::DRAW);
    EXPECT_FALSE(page->board()->enabled());
}

// Covers both directions on one page. First, records from a leader change the view and nothing may
// be sent back; then the user becomes the leader and each change must go out.
TEST_F(CalendarViewBoard, FollowersTakeTheLeadersViewAndDateAndTheLeaderTellsThem) {
    // A record may carry the type or the date alone. This one has no date and the next has no
    // type, and each must leave the other setting as it is.
    follow(Value::record({{"calendarType", "type_week"}}));
    EXPECT_EQ(calendar()->type(), CalendarType::WEEK);
    EXPECT_EQ(page->board()->calendarType(), CalendarType::WEEK);
    EXPECT_EQ(toolsEnabled.back(), true);
    const double leaders = Date::local(2027, 2, 17, 9, 0).time();
    follow(Value::record({{"calendarDate", leaders}}));
    // Waits out the slide to the new date, so that the calendar and the board have both come to
    // rest on the 17th.
    advance(1000);
    EXPECT_EQ(calendar()->dynamicDate().date(), 17);
    EXPECT_EQ(page->board()->calendarDate(), calendar()->dynamicDate().time());
    EXPECT_TRUE(sent.empty()) << "a follower tells nobody";

    UserInfo::setUser(make<User>(Value::record({{"id", team.a.id}, {"name", "Ann"}})));
    UserInfo::user()->setIsConferenceLeader(true);
    calendar()->setType(CalendarType::MONTH);
    calendar()->setDate(Date::local(2027, 5, 1, 9, 0));
    advance(1000);
    // Type and date go out as separate records in the order of the changes. The size is asserted
    // first because the lines below index both entries.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["calendarType"], "type_month");
    EXPECT_EQ(Date(sent[1]["calendarDate"].toNumber()).month(), 5);
}

TEST_F(CalendarViewBoard, WhileAnotherLeadsThePeriodControlsShowTheBalloonAndDoNothing) {
    int balloons = 0;
    Messenger::addEventListener(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW, ears.get(), [&] { ++balloons; });
    const int month = calendar()->dynamicDate().month();
    // LOCK_CONTENT with true puts the page under another's lead; the frame after it lets the
    // controls take up the new state before they are clicked.
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, true);
    frames(1);
    click(find("Today"));
    // Finds the control by its place, 10 pixels from the right edge and 30 down. With the click on
    // Today that makes two refused clicks, so two balloons.
    click(Point{page->width() - 10, 30});
    EXPECT_EQ(balloons, 2);
    EXPECT_EQ(calendar()->dynamicDate().month(), month);

    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, false);
    frames(1);
    click(find("Today"));
    // The count stays at 2, which shows that the click after unlocking was not refused.
    EXPECT_EQ(balloons, 2);
}

TEST_F(CalendarViewBoard, ThePlacesRecordKeysTheBoard) {
    // An id of 0 means that the place has no record to key the board by.
    EXPECT_EQ(page->board()->currentTask(), 0u) << "no record stands for the workspace yet";
    const Value record = addWorkspaceCalendar();
    CalendarDataManager::store(CalendarRecord(record));
    // Setting the same parent again makes the page look up its record, as the store was filled
    // here without an event to tell the page.
    page->setParent(team.company, DataType::COMPANY);
    EXPECT_EQ(page->board()->currentTask(), record["id"].toId());
    EXPECT_EQ(page->placeRecord().title(), "Studio");
}

// Changes of other records arrive at any moment, as pushes and as answers; the bar in the user's hand stays there.
TEST_F(CalendarViewBoard, AStoreChangeDuringADragLeavesTheDragToEndWhereTheUserLetsGo) {
    const Date now = Date::now();
    // Takes the day from the UTC fields and makes it midnight in the device's zone. At 23:30 UTC
    // on the 14th this gives the 14th even where the device already has the 15th.
    const Date today = Date::local(now.fullYearUTC(), now.monthUTC(), now.dateUTC());
    const Value event = annOnService.data("Service_Calendar.addTasks",
                                          {Value::list({Value::record({{"title", "Review"},
                                                                       {"parentType", "project"},
                                                                       {"parentId", team.project},
                                                                       {"allday", true},
                                                                       {"startDate", today.time()},
                                                                       {"endDate", today.time() + MS_PER_DAY - 1}})})});
    const Id id = event[std::size_t{0}]["id"].toId();
    CalendarDataManager::store(CalendarRecord(event[std::size_t{0}]));
    page->setParent(team.project, DataType::PROJECT);
    calendar()->setType(CalendarType::WEEK);
    advance(0);
    std::vector<Id> dropped;
    // Collects an id for each change that the calendar reports, so a drag that ends twice, or
    // never, shows up in the length of the list.
    calendar()->on(TaskEvent::TASK_CHANGE, ears.get(),
                   [&](const Ref<TaskItemVO>& item) { dropped.push_back(item->data["id"].toId()); });
    const Ref<DisplayObject> bar = find("Review");
    ASSERT_TRUE(bar);
    // The middle of the bar is used because its ends resize it, and this test needs a move.
    const Point grip = bar->getBounds(nullptr).center();
    // Holding the reference keeps the old view alive, so the comparison below cannot mistake a new
    // view for it.
    const Ref<BasicCalendar> view = shownView();
    press(grip);
    // The first 10 pixels get the drag under way before the store event arrives; the remaining 10
    // come after it and must still move the same bar.
    moveMouse(grip + Point{10, 0});
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, CalendarRecord(event[std::size_t{0}]));
    EXPECT_EQ(shownView(), view) << "the look is the same, so the view stays";
    moveMouse(grip + Point{20, 0});
    release(grip + Point{20, 0});
    // Exactly one change, for the dragged record: the event in between neither ended the drag nor
    // repeated it.
    EXPECT_THAT(dropped, ElementsAre(id));
}

// New events of the shown place join its items; whatever else arrives builds the view anew. Either way the items are
// those that a rebuild from the store shows.
TEST_F(CalendarViewBoard, RecordsAddedToTheStoreShowAsARebuildWouldShowThem) {
    page->setParent(team.project, DataType::PROJECT);
    const double start = Date::now().time();
    // The counter is raised before use, so the first record gets the id 90,001.
    Id nextId = 90'000;
    // Starts from a plain one-hour event of the project and lets the given fields replace its
    // defaults. The record is stored before the event is sent, since a rebuild takes its items
    // from the store.
    const auto add = [&](std::initializer_list<std::pair<std::string, Value>> fields) {
        Value bag = Value::record({{"id", ++nextId},
                                   {"title", "Event " + std::to_string(nextId)},
                                   {"parentType", "project"},
                                   {"parentId", team.project},
                                   {"showInOther", "0"},
                                   {"startDate", start},
                                   {"endDate", start + MS_PER_HOUR}});
        for (const auto& [key, value] : fields)
            bag.set(key, value);
        const CalendarRecord record(bag);
        CalendarDataManager::store(record);
        Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASKS_ADD, CalendarRecords{record});
    };
    const auto shownIds = [&] {
        std::vector<Id> ids;
        for (const Ref<TaskItemVO>& item : page->shownItems())
            ids.push_back(item->data["id"].toId());
        return ids;
    };
    // The six calls make the ids 90,001 to 90,006. The two plain events show as items, 90,004
    // becomes a repeater and 90,005, which targets the project, keys the board. 90,003 belongs to
    // the company and 90,006 differs in showInOther; neither may appear among the items.
    add({});
    const Ref<TaskItemVO> first = page->shownItems().at(0);
    add({});
    add({{"parentType", "company"}, {"parentId", team.company}});
    add({{"repeated", true}});
    add({{"parentType", "company"}, {"parentId", team.company}, {"targetType", "project"}, {"targetId", team.project}});
    add({{"showInOther", "2"}});
    EXPECT_THAT(shownIds(), ElementsAre(90'001, 90'002));
    EXPECT_EQ(page->repeaters().size(), 1u);
    EXPECT_EQ(page->board()->currentTask(), 90'005u) << "the project's own record keys the board";
    EXPECT_EQ(page->shownItems().at(0), first) << "an item stays the same while its record does";

    const std::vector<Id> joined = shownIds();
    // Setting the parent again builds the items from the store, which gives the list that the
    // step-by-step additions have to match.
    page->setParent(team.project, DataType::PROJECT);
    EXPECT_EQ(shownIds(), joined);
    EXPECT_EQ(page->repeaters().size(), 1u);
}

// The device and the service keep the same time here: test accounts keep UTC, and the device's day is taken in its own
// zone, so both days end a minute after these moments.
TEST_F(CalendarViewBoard, APageLeftOpenOverMidnightGoesOnToTheNewDayOrMarksIt) {
    // The clock is static and TearDown() does not put it back, so the test keeps the real time and
    // restores it at its end.
    const double wallClock = Clock::now();
    // Sets the device's clock from local fields and the service's from UTC fields, both 30 seconds
    // past the given minute, so the two read the same hour in any zone.
    const auto keepTime = [](int day, int hours, int minutes) {
        Clock::setNow(Date::local(2026, 5, day, hours, minutes, 30).time());
        DateUtils::setUtcTime(Date::utc(2026, 5, day, hours, minutes, 30).time());
    };
    // Gives the day number of the first cell marked as today, or 0, which is no day of a month,
    // when none is marked.
    const auto markedDay = [this] {
        for (const Ref<BasicCell>& cell : shownView()->cells())
            if (cell->isToday())
                return cell->date().date();
        return 0;
    };
    keepTime(14, 23, 58);
    // From 23:58:30 a minute leads to 23:59:30, still the 14th. The page was opened on the real
    // date and must follow to the 14th; the extra second leaves time for the slide.
    advance(MS_PER_MINUTE);
    advance(1000);
    EXPECT_TRUE(calendar()->dynamicDate().sameDay(Date::local(2026, 5, 14))) << "the page shows its new today";
    EXPECT_EQ(markedDay(), 14);

    // This minute passes midnight, to just after 00:00:30 on the 15th. The page was showing its
    // today, so the period on view moves along with the mark.
    advance(MS_PER_MINUTE);
    advance(1000);
    EXPECT_TRUE(calendar()->date().sameDay(Date::local(2026, 5, 15))) << "Today returns to the new day";
    EXPECT_TRUE(calendar()->dynamicDate().sameDay(Date::local(2026, 5, 15)));
    EXPECT_EQ(markedDay(), 15);

    // A page that shows another period stays there, with the new day marked.
    calendar()->setDate(Date::local(2026, 5, 3));
    advance(1000);
    // Starts at 23:59:30 on the 15th, so a single minute reaches the 16th.
    keepTime(15, 23, 59);
    advance(MS_PER_MINUTE);
    advance(1000);
    // The period on view stays at the 3rd, which the user chose, while date() and the mark go on
    // to the 16th. Moving the view here would take the user away from what they were looking at.
    EXPECT_TRUE(calendar()->dynamicDate().sameDay(Date::local(2026, 5, 3)));
    EXPECT_TRUE(calendar()->date().sameDay(Date::local(2026, 5, 16)));
    EXPECT_EQ(markedDay(), 16);
    Clock::setNow(wallClock);
}

} // namespace
} // namespace qb
