/*
 * Works the calendar as a whole: item dates, the header, the slide between periods, mouse and
 * touch gestures, delete mode and the tooltip. Tests of CalendarPeriods run in each zone because
 * they depend on dates, while those of CalendarWidget run once. Gestures are told apart by time,
 * so these tests move the clock with advance() before they count events. A change to the style
 * takes effect through updateStyle(), which is why the two calls go together.
 */
#include "platform/input/cursors.h"
#include "platform/system/platform.h"
#include "widgets/calendar/calendar_fixture.h"
#include "widgets/calendar/tool_event.h"

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using CalendarWidget = CalendarFixture;
using CalendarPeriods = CalendarInZones;
// GoogleTest names a suite by the word in the macro, so this alias of CalendarInZones needs an
// instantiation of its own.
INSTANTIATE_TEST_SUITE_P(Zones, CalendarPeriods, calendarZones());

TEST_P(CalendarPeriods, AnAllDayItemKeepsItsTimesOfDayThroughMovesAndAFolderSpansItsChildren) {
    const auto item = allDay("Shoot", "2024-03-08 10:30", "2024-03-09 12:00");
    // The new date is a bare midnight, yet 10:30 and 12:00 come back once the item is no longer
    // all-day: a move of an all-day item changes its days and leaves its hidden times alone.
    item->moveTo(at("2024-03-10"));
    EXPECT_EQ(datesOf(item), std::pair(at("2024-03-10"), endOf("2024-03-11")));
    item->allDay = false;
    EXPECT_EQ(datesOf(item), dates("2024-03-10 10:30", "2024-03-11 12:00"));

    const auto folder = event("Film", "2024-02-29 09:00", "2024-02-29 10:00");
    folder->isFolder = true;
    // A folder with no children covers its own day whole, in spite of its 09:00 to 10:00.
    EXPECT_EQ(datesOf(folder), std::pair(at("2024-02-29"), endOf("2024-02-29")));
    // With children it runs from the earliest start, that of "Cast", to the latest end, that of
    // "Shoot".
    folder->subtasks = {item, event("Cast", "2024-03-01 08:00", "2024-03-01 09:00")};
    EXPECT_EQ(datesOf(folder), dates("2024-03-01 08:00", "2024-03-11 12:00"));

    // Nothing reported while all-day is kept from an earlier read: a new date and a moved child show at once.
    folder->allDay = true;
    EXPECT_EQ(datesOf(folder), std::pair(at("2024-03-01"), endOf("2024-03-11")));
    item->moveTo(at("2024-03-15 10:30"));
    EXPECT_EQ(datesOf(folder), std::pair(at("2024-03-01"), endOf("2024-03-16")));
    item->allDay = true;
    // The hour is hidden while the item is all-day but is stored with the new date, and it shows
    // when the flag is cleared.
    item->setStartDate(at("2024-03-13 07:00"));
    EXPECT_EQ(item->startDate(), at("2024-03-13"));
    item->allDay = false;
    EXPECT_EQ(item->startDate(), at("2024-03-13 07:00"));
}

TEST_P(CalendarPeriods, TheLabelNamesTheLocalPeriod) {
    using enum CalendarType;
    const struct {
        CalendarType type;
        const char* now;
        double width;
        const char* dayFirst;
        const char* monthFirst;
    } cases[] = {
        {DAY, "2027-03-05 00:00", 1000, "5 March 2027", "March 5 2027"},
        {DAY, "2027-03-05 23:59", 500, "5 Mar 2027", "Mar 5 2027"},
        {AGENDA, "2024-02-29 23:59", 500, "29 February 2024", "February 29 2024"},
        {MONTH, "2026-12-01 00:00", 500, "December 2026", "December 2026"},
        {WEEK, "2027-03-07 00:00", 1000, "7-13 March 2027", "March 7-13 2027"},
        {WEEK, "2027-01-01 12:00", 1000, "27 December-2 January 2027", "December 27 - January 2 2027"},
        {WEEK, "2027-03-05 12:00", 600, "28-6 Mar 2027", "Mar 28-6 2027"},
    };
    for (const auto& row : cases) {
        open(row.type, row.now);
        // Set after open(), which gives the widget its own size.
        calendar->setWidth(row.width);
        EXPECT_EQ(label(), row.dayFirst);
        calendar->style()->dateFormat = StyleItemVO::MONTH_FIRST_12_HOURS;
        calendar->updateStyle();
        EXPECT_EQ(label(), row.monthFirst);
    }
}

TEST_P(CalendarPeriods, TheHeaderStepsByWholePeriodsAndReturnsToToday) {
    open(CalendarType::MONTH, "2024-03-31 23:30");
    std::vector<CalendarType> types;
    record(CalendarEvent::CALENDAR_TYPE_CHANGE, types);
    // A month back from 31 March stops at 29 February, since February has no 31st. A change of
    // type keeps the date, and "Today" returns to the clock's. In Los Angeles the step from 8 to
    // 15 March crosses a day of 23 hours, so a week added as 168 hours would land on 00:30 of the
    // 16th.
    const std::pair<const char*, const char*> steps[] = {
        {"CALENDAR_PREVIOUS", "2024-02-29 23:30"},
        {"Day", "2024-02-29 23:30"},
        {"CALENDAR_NEXT", "2024-03-01 23:30"},
        {"Week", "2024-03-01 23:30"},
        {"CALENDAR_NEXT", "2024-03-08 23:30"},
        {"CALENDAR_NEXT", "2024-03-15 23:30"},
        {"Week", "2024-03-15 23:30"},
        {"Today", "2024-03-31 23:30"},
    };
    for (const auto& [button, shown] : steps) {
        clickOn(button);
        EXPECT_EQ(view().showDate(), at(shown)) << button;
    }
    // "Week" was pressed twice, but pressing the type already on show reports nothing.
    EXPECT_THAT(types, ElementsAre(CalendarType::DAY, CalendarType::WEEK));
}

TEST_F(CalendarWidget, ASecondStepTakesOverASlideWhichEndsOnceWithTheNewestItems) {
    open(CalendarType::MONTH, "2024-01-15");
    // open() turns animation off, and the slide needs it.
    calendar->setAllowAnimation(true);
    int ended = 0;
    calendar->on(CalendarEvent::END_SWITCH_DATE, calendar.get(), [&] { ++ended; });
    clickOn("CALENDAR_NEXT");
    advance(300);
    // While a slide runs, view() is still the view that leaves, here January on its way to the
    // left.
    EXPECT_LT(view().x(), 0);
    clickOn("CALENDAR_NEXT");
    // The second step ends the first at once: February stands at 0 and is now the one that leaves,
    // while March comes in.
    EXPECT_EQ(view().showDate(), at("2024-02-15"));
    EXPECT_EQ(view().x(), 0);
    // The items arrive in the middle of the slide and must reach the view that is coming in.
    calendar->setTasks({allDay("Premiere", "2024-03-20", "2024-03-20")});
    finishTweens();
    // The slide that was taken over does not report an end of its own, and the views that left are
    // gone from the stage.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(findAll<BasicCalendar>().size(), 1);
    EXPECT_EQ(boxOf(view()), (Rect{0, 50, 1112, 700}));
    EXPECT_TRUE(find("Premiere"));
}

TEST_F(CalendarWidget, ABarTellsClicksDoubleClicksLongPressesAndDragsApart) {
    const auto item = allDay("Shoot", "2024-03-12", "2024-03-14");
    open(CalendarType::MONTH, "2024-03-05", {item});
    TaskItems doubled, held;
    record(CalendarEvent::TASK_DOUBLE_CLICK, doubled);
    record(ToolEvent::LONG_PRESS, held);
    // Gives running totals of clicks, double clicks, long presses and changes. They are not reset,
    // so each step below shows by which one number it grew. The wait comes first, because a single
    // click is reported late.
    const auto counts = [&] {
        advance(CLICK_DELAY);
        return std::vector{clicked.size(), doubled.size(), held.size(), changed.size()};
    };
    const Point middle = bar(item).center();
    click(middle);
    EXPECT_THAT(counts(), ElementsAre(1, 0, 0, 0));
    // A double click counts as one double click and adds no single one.
    doubleClick(middle);
    EXPECT_THAT(counts(), ElementsAre(1, 1, 0, 0));
    press(middle);
    advance(350);
    release(middle);
    EXPECT_THAT(counts(), ElementsAre(1, 1, 1, 0));
    // The bar covers three days of about 159 px, so the pointer is still over it after 150 px. It
    // has moved all the same, which makes it a drag.
    drag(middle, middle + Point{150, 0}, 30);
    EXPECT_THAT(counts(), ElementsAre(1, 1, 1, 1)) << "a slow drag that ends on the bar is no long press";
}

TEST_F(CalendarWidget, FoldersReadOnlyCalendarsAndReplacedViewsChangeNothing) {
    const auto item = allDay("Shoot", "2024-03-12", "2024-03-13");
    const auto folder = allDay("Film", "2024-03-19", "2024-03-20");
    // A folder takes its dates from its children, so neither its body nor its end can be dragged.
    folder->isFolder = true;
    open(CalendarType::MONTH, "2024-03-05", {item, folder});
    const Point elsewhere = cell("2024-03-29").center();
    drag(bar(folder).center(), elsewhere);
    drag(rightEnd(bar(folder)), elsewhere);

    // Editing is switched off while the bar is held, before the release: the drop must then change
    // nothing.
    press(bar(item).center());
    moveMouse(elsewhere);
    calendar->style()->allowEdit = false;
    calendar->updateStyle();
    release(elsewhere);

    // The same drags started on a calendar that is already read-only.
    drag(bar(item).center(), elsewhere);
    drag(rightEnd(bar(item)), elsewhere);
    EXPECT_THAT(changed, IsEmpty());
    EXPECT_EQ(datesOf(item), std::pair(at("2024-03-12"), endOf("2024-03-13")));
}

TEST_F(CalendarWidget, InDeleteModeAPressTicksEveryPieceOfAnItem) {
    // The item runs from Thursday to Tuesday, over the end of a week, so it has two bars.
    const auto item = allDay("Shoot", "2024-03-14", "2024-03-19");
    open(CalendarType::MONTH, "2024-03-05", {item, allDay("Edit", "2024-03-26", "2024-03-26")});
    calendar->setMode(Mode::DELETE);
    // This end would stretch the item in the usual mode; here it ticks it like any other point of
    // the bar. The click is there at once, with no wait for a second one.
    click(rightEnd(bar(item)));
    EXPECT_THAT(clicked, ElementsAre(item));
    EXPECT_THAT(calendar->selectedCalendarTasks(), ElementsAre(item));
    for (const auto& piece : barsOf(item))
        EXPECT_TRUE(piece->getChildByName("ICON_DELETE_SELECTED"));
    screenshot("calendar-delete-mode");
    // A second press on the item takes the tick away.
    click(bar(item).center());
    EXPECT_THAT(calendar->selectedCalendarTasks(), IsEmpty());
}

TEST_F(CalendarWidget, OnATouchDeviceABarMovesOnlyAfterALongPress) {
    // Declared before open(), so that the widget is built as on a touch device, and kept until the
    // test ends.
    const Platform::Scope tablet("IOS");
    const auto item = allDay("Shoot", "2024-03-12", "2024-03-12");
    open(CalendarType::MONTH, "2024-03-05", {item});
    drag(bar(item).center(), cell("2024-03-20").center());
    EXPECT_THAT(changed, IsEmpty());

    press(bar(item).center());
    // The long press puts the bar into its drag state, which outlasts the release: both drags that
    // follow work without another press.
    advance(400);
    release(bar(item).center());
    drag(bar(item).center(), cell("2024-03-20").center());
    drag(rightEnd(bar(item)), cell("2024-03-21").center());
    EXPECT_EQ(datesOf(item), std::pair(at("2024-03-20"), endOf("2024-03-21")));
    // A click elsewhere ends that state.
    click(cell("2024-03-01").center());
    EXPECT_EQ(barsOf(item).at(0)->state(), BasicCalendarTool::State::NORMAL);

    // Just under the bar is elsewhere too, although the bar holds a hidden text there.
    press(bar(item).center());
    advance(400);
    release(bar(item).center());
    // Without this the last check could pass on a bar that had not entered the drag state at all.
    ASSERT_EQ(barsOf(item).at(0)->state(), BasicCalendarTool::State::DRAG_AND_DROP);
    click(Point{bar(item).center().x, bar(item).bottom() + 10});
    EXPECT_EQ(barsOf(item).at(0)->state(), BasicCalendarTool::State::NORMAL);
}

TEST_F(CalendarWidget, TheToolTipAndTheResizeCursorGoWithTheirBar) {
    const auto item = allDay("Shoot", "2024-03-16", "2024-03-16");
    open(CalendarType::MONTH, "2024-03-05", {item});
    const auto tip = make<Sprite>();
    // The drawn rectangle is what gives the window its size.
    tip->graphics().beginFill(0).drawRect(0, 0, 150, 120);
    calendar->style()->tooltipWindow = tip;
    calendar->updateStyle();
    // The 16th is a Saturday, the last column, so 150 px do not fit to the right of the pointer.
    // The window goes to its left, with its right edge 5 px from it.
    const Point pointer = rightEnd(bar(item));
    moveMouse(pointer);
    EXPECT_NEAR(boxOf(*tip).right(), pointer.x - 5, 0.01);
    EXPECT_NEAR(boxOf(*tip).y, pointer.y + 5, 0.01);
    EXPECT_EQ(Cursors::cursor(), "calendar_resize_left_right");
    // The mouse does not move here: taking the bar away has to remove the window and reset the
    // cursor by itself.
    calendar->setTasks({});
    EXPECT_FALSE(tip->parent());
    EXPECT_EQ(Cursors::cursor(), Cursors::AUTO);
}

// A calendar squeezed between both side columns has no room for a wide or tall window on either side of the pointer:
// the window keeps to the view's left and top edges, where the view stops drawing.
TEST_F(CalendarWidget, TheToolTipWithNoRoomBesideThePointerKeepsInsideTheView) {
    const auto item = allDay("Shoot", "2024-03-10", "2024-03-16");
    open(CalendarType::MONTH, "2024-03-05", {item});
    calendar->setWidth(480);
    const Rect shown = boxOf(view());
    const Point pointer = bar(item).center();
    // The bar spans the week, so the pointer is in the middle, with about 240 px on either side: a
    // window of 300 fits on neither and starts at the view's left edge. The tall one has no room
    // above or below and starts at its top. The other coordinate keeps the usual 5 px from the
    // pointer.
    const struct {
        double width, height, left, top;
    } cases[] = {{300, 60, shown.x, pointer.y + 5}, {150, shown.height - 40, pointer.x + 5, shown.y}};
    for (const auto& [width, height, left, top] : cases) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        // The pointer leaves the bar first, so that the move back enters it anew and brings up the
        // new window.
        moveMouse({0, 0});
        const auto tip = make<Sprite>();
        tip->graphics().beginFill(0).drawRect(0, 0, width, height);
        calendar->style()->tooltipWindow = tip;
        calendar->updateStyle();
        moveMouse(pointer);
        ASSERT_TRUE(tip->parent());
        EXPECT_NEAR(boxOf(*tip).x, left, 0.01);
        EXPECT_NEAR(boxOf(*tip).y, top, 0.01);
    }
}

TEST_F(CalendarWidget, EveryViewShowsABusyWeek) {
    const auto film = allDay("Spring film", "2024-03-11", "2024-03-11");
    film->isFolder = true;
    film->color = 0xFCDB6C;
    film->subtasks = {event("Cast", "2024-03-07 09:00", "2024-03-08 12:00"),
                      event("Grade", "2024-03-12 09:00", "2024-03-19 12:00")};
    // The 13th holds what is hard to lay out: items that overlap, one of 20 minutes, one past
    // midnight and one all-day.
    const TaskItems items{film,
                          allDay("Festival", "2024-03-13", "2024-03-14"),
                          event("Night shoot", "2024-03-13 22:00", "2024-03-14 03:00"),
                          event("Standup", "2024-03-13 09:00", "2024-03-13 11:00"),
                          event("Review", "2024-03-13 10:00", "2024-03-13 10:20"),
                          event("Sound mix", "2024-03-13 10:30", "2024-03-13 13:00"),
                          event("Lunch with the client", "2024-03-15 12:00", "2024-03-15 14:00")};
    open(CalendarType::MONTH, "2024-03-13 12:20", items);
    StyleItemVO& style = *calendar->style();
    style.dayCalendar_TaskTitleLableTextFormat = style.weekCalendar_TaskTitleLableTextFormat =
        style.monthCalendar_TaskTitleLableTextFormat = style.allDayPanel_TaskTextFormat = {.size = 14, .color = 0};
    for (const std::string name : {"Day", "Week", "Month", "Agenda"}) {
        clickOn(name);
        // "Festival" covers the 13th, the day the widget opens on, so each of the four views has
        // to show it. The rest is left to the screenshots.
        EXPECT_TRUE(find("Festival")) << name;
        screenshot("calendar-" + name);
    }
}

} // namespace
} // namespace qb::test
