/*
 * Checks the day and week views: how timed bars share a column, snap to quarters, move and
 * stretch, and how the all-day strip, the hour labels and the scroll position behave. The overlap
 * layout is called directly, and the other tests run in each zone of HourViews. Most of those open
 * a view on a given time, work it with the mouse, and compare item dates or recorded events.
 * view() is the hour grid and strip() the panel of whole days that belongs to it. An hour is 40 px
 * high, which the expected offsets and times rest on.
 */
#include "widgets/calendar/calendar_fixture.h"
#include "widgets/calendar/hours/basic_calendar_all_day_place.h"
#include "widgets/calendar/hours/hour_grid_calendar.h"
#include "widgets/calendar/hours/hour_labels.h"
#include "widgets/calendar/hours/hour_scale.h"
#include "widgets/calendar/hours/overlap_layout.h"

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The week of Sunday 10 March 2024 begins with a day of 23 hours in Los Angeles; that of 3 November, with one of 25.
class HourViews : public CalendarInZones {
protected:
    // The cast to a reference throws std::bad_cast if the open view is not an hour grid, so open a
    // day or a week first.
    BasicCalendarAllDayPlace& strip() const { return *dynamic_cast<HourGridCalendar&>(view()).allDayPlace(); }
    Point inStrip(const std::string& day) const { return cellOf(strip(), day).topLeft() + Point{70, 12}; }
};
INSTANTIATE_TEST_SUITE_P(Zones, HourViews, calendarZones());

TEST(OverlapLayout, BarsShareTheirColumnWhereTheyMeet) {
    // `y` and `height` go into the layout; `x` and `width` are what it must answer, with `x`
    // counted from the column's left edge.
    struct Bar {
        double y, height, x, width;
    };
    // Columns go by start, not by place in the list: in the first case the bar at 360 gets x 0,
    // the one at 400 gets 100 and the one at 420 gets 200. In the second, the bar from 360 ends at
    // 400, so one that starts at 400 reuses its place and four columns of 75 suffice. A bar of
    // 43.3 from 360 ends at 403.3 and does meet the one at 400, so the two share the width.
    const std::vector<Bar> cases[] = {
        {{420, 60, 200, 100}, {360, 80, 0, 100}, {400, 40, 100, 100}},
        {{360, 40, 0, 75}, {380, 40, 75, 75}, {400, 40, 0, 75}, {400, 40, 150, 75}, {400, 40, 225, 75}},
        {{360, 43.3, 0, 150}, {400, 40, 150, 150}},
        {{360, 40, 0, 300}, {400, 40, 0, 300}},
        {{955, 40, 0, 150}, {958, 40, 150, 150}},
    };
    for (const auto& bars : cases) {
        auto places = mapped(bars, [](const Bar& bar) { return Rect{0, bar.y, 0, bar.height}; });
        // The layout fills in x and width in place. The column starts at 50 and is 300 wide, so an
        // expected `x` of 200 becomes 250.
        layOutOverlaps(places, 50, 300);
        EXPECT_EQ(places, mapped(bars, [](const Bar& bar) { return Rect{50 + bar.x, bar.y, bar.width, bar.height}; }));
    }
}

TEST_P(HourViews, ADropSnapsToTheNearestQuarter) {
    // With the half minute added below, 09:07 becomes 09:07.5, midway between two quarters, and
    // goes down to 09:00, while 09:08.5 goes up to 09:15. The last case passes midnight into the
    // next day. In Los Angeles 09:00 on this day is only eight hours after midnight, so a height
    // has to stand for the hour on the clock and not for time elapsed.
    const std::pair<int, const char*> cases[] = {{9 * 60 + 7, "2024-03-10 09:00"},
                                                 {9 * 60 + 8, "2024-03-10 09:15"},
                                                 {9 * 60 + 52, "2024-03-10 09:45"},
                                                 {23 * 60 + 55, "2024-03-11 00:00"}};
    for (const auto& [minutes, time] : cases)
        EXPECT_EQ(hour_scale::snappedTime(at("2024-03-10"), hour_scale::heightOfMinutes(minutes + 0.5)), at(time));
}

// An item that ends at 00:00 of the day or starts at 00:00 of the next does not touch it. "Other
// month" falls on the 3rd as well, so matching by day number alone would let it in. "Overnight"
// has just one hour in this day but crosses midnight, which puts it in the strip.
TEST_P(HourViews, TheDayShowsWhatTouchesItOnTheGridOrInTheStrip) {
    const auto timed = event("Timed", "2024-11-03 23:15", "2024-11-03 23:30");
    const auto overnight = event("Overnight", "2024-11-02 22:00", "2024-11-03 01:00");
    const auto around = event("Around", "2024-11-01 10:00", "2024-11-10 10:00");
    open(CalendarType::DAY, "2024-11-03 12:00",
         {timed, overnight, around, event("Before", "2024-11-02 10:00", "2024-11-03 00:00"),
          event("After", "2024-11-04 00:00", "2024-11-04 01:00"),
          event("Other month", "2024-10-03 10:00", "2024-10-03 11:00")});
    const auto itemsOf = [](const CalendarSurface& surface) {
        return mapped(surface.tasksTools(), [](const auto& tool) { return tool->itemVO(); });
    };
    EXPECT_THAT(itemsOf(view()), ElementsAre(timed));
    EXPECT_THAT(itemsOf(strip()), ElementsAre(overnight, around));
    // A quarter of an hour is 10 px. The bar is as tall as a whole hour although it lasts only 15
    // minutes.
    EXPECT_EQ(bar(timed), cell("2024-11-03 23:00").translated({0, 10}));
    EXPECT_TRUE(find("23:15 - 23:30 Timed"));

    // The strip of a day view holds a single day, so a drag sideways has no other day to reach.
    drag(bar(overnight).center(), bar(overnight).center() + Point{200, 0});
    EXPECT_THAT(changed, IsEmpty());
    // A click on an hour's label selects that hour.
    clickOn("09");
    EXPECT_THAT(selections, ElementsAre(CellRangeSelection{at("2024-11-03 09:00"), at("2024-11-03 10:00")}));
}

TEST_P(HourViews, ABarTooNarrowForAWordShortensItInsteadOfBreakingItBetweenLetters) {
    // Six items at the same time split one day's column of the week into six narrow bars.
    std::vector<Ref<TaskItemVO>> crowd;
    for (const char* title : {"Grade", "Sound", "Call", "Render", "Deliver", "Review"})
        crowd.push_back(event(title, "2024-03-12 09:00", "2024-03-12 10:00"));
    open(CalendarType::WEEK, "2024-03-12 09:00", crowd);
    // Looked up on each call, so that it stays right if a new width replaces the bars.
    const auto title = [&] { return barsOf(crowd[0]).at(0)->titleLabel(); };
    EXPECT_EQ(title()->numLines(), 1) << "too narrow even for its start, " << title()->text();
    EXPECT_THAT(title()->text(), testing::EndsWith("..."));
    // The gutter lies on both sides of the text, so the room for letters is the width less two
    // gutters.
    EXPECT_LE(title()->textWidth(), title()->width() - 2 * PlainTextField::GUTTER);

    // A seventh of 8000 is about 1140 px, and a sixth of that about 190, enough for the times and
    // the title.
    calendar->setWidth(8000);
    EXPECT_EQ(title()->text(), "09:00 - 10:00 Grade");
    EXPECT_TRUE(title()->wordWrap()) << "a bar wide enough for every word wraps its title again";

    // Beside two others, a bar holds its times but not the long word: that word alone gives way.
    const std::vector<Ref<TaskItemVO>> trio{event("Grade", "2024-03-12 09:00", "2024-03-12 10:30"),
                                            event("Sound", "2024-03-12 09:00", "2024-03-12 10:30"),
                                            event("Postproduction review", "2024-03-12 09:00", "2024-03-12 10:30")};
    open(CalendarType::WEEK, "2024-03-12 09:00", trio);
    calendar->setWidth(1250);
    const Ref<PlainTextField>& review = barsOf(trio[2]).at(0)->titleLabel();
    EXPECT_TRUE(review->wordWrap());
    EXPECT_THAT(review->text(),
                testing::AllOf(testing::StartsWith("09:00 - 10:30 Post"), testing::EndsWith("... review")));
    for (int line = 0; line < review->numLines(); ++line)
        EXPECT_LE(review->getLineMetrics(line).width, review->width() - 2 * PlainTextField::GUTTER)
            << review->getLineText(line);
}

TEST_P(HourViews, ASelectionCoversItsHoursOrDaysInEitherDirection) {
    open(CalendarType::WEEK, "2024-03-12 12:00");
    // Both end cells belong to the selection: from 12:00 up to 10:00 it runs from 10:00 to 13:00,
    // the end of the hour where the drag began.
    drag(cell("2024-03-10 12:00").center(), cell("2024-03-10 10:00").center());
    const Point hour = cell("2024-03-12 09:00").center();
    press(hour);
    // A press held in place and then released selects its one hour.
    advance(400);
    release(hour);
    // Days are selected up to the last moment of the last one and are marked as all-day, even when
    // dragged backwards.
    drag(inStrip("2024-03-14"), inStrip("2024-03-10"));
    click(inStrip("2024-03-10"));
    EXPECT_THAT(selections, ElementsAre(CellRangeSelection{at("2024-03-10 10:00"), at("2024-03-10 13:00")},
                                        CellRangeSelection{at("2024-03-12 09:00"), at("2024-03-12 10:00")},
                                        CellRangeSelection{at("2024-03-10"), endOf("2024-03-14"), true},
                                        CellRangeSelection{at("2024-03-10"), endOf("2024-03-10"), true}));
}

TEST_P(HourViews, ABarIsDraggedAndStretchedOntoTheTimeThatTheGridShows) {
    // Each pair lies within one week, so the target is on show. The pairs lead onto the two days
    // of clock change, over the end of a month and back onto a leap day.
    const std::pair<std::string, std::string> moves[] = {{"2024-03-12", "2024-03-10"},
                                                         {"2024-11-05", "2024-11-03"},
                                                         {"2023-01-31", "2023-02-01"},
                                                         {"2024-03-01", "2024-02-29"}};
    for (const auto& [from, to] : moves) {
        const auto item = event("Review", from + " 10:00", from + " 12:00");
        open(CalendarType::WEEK, from + " 12:00", {item});
        // open() does not clear the list, and each round counts its own changes.
        changed.clear();
        // The middle of the bar is 11:00 and the middle of the target cell 14:30, so the item
        // moves by three and a half hours and starts at 13:30, which is 20 px into its hour.
        drag(bar(item).center(), cell(to + " 14:00").center());
        EXPECT_EQ(datesOf(item), dates(to + " 13:30", to + " 15:30"));
        EXPECT_EQ(bar(item).y, cell(to + " 13:00").y + 20);

        // Worked out anew for each drag, because the bar has moved or grown since the last one.
        const auto bottom = [&] { return Point{bar(item).center().x, bar(item).bottom() - 5}; };
        // The end follows the pointer: 12 px into the hour is 17:18, which snaps to 17:15.
        drag(bottom(), cell(to + " 17:00").topLeft() + Point{9, 12});
        EXPECT_EQ(datesOf(item), dates(to + " 13:30", to + " 17:15"));
        drag(bottom(), cell(to + " 11:00").center(), 1);
        EXPECT_THAT(changed, ElementsAre(item, item)) << "an end before the start is not taken";
    }
}

// The first line of a bar's title lies on its start zone, and an hour's bar is mostly its two zones: a press there that
// goes nowhere is a click on the bar, while one that stretches it is none.
TEST_P(HourViews, APressOnABarsEdgeThatGoesNowhereIsAClick) {
    const auto item = event("Review", "2024-03-12 10:00", "2024-03-12 11:00");
    open(CalendarType::WEEK, "2024-03-12 12:00", {item});
    const Rect box = bar(item);
    // The bar is 40 px high; 8 px from its top lies on the start zone and 5 px from its bottom on
    // the end zone.
    for (const Point edge : {Point{box.center().x, box.y + 8}, Point{box.center().x, box.bottom() - 5}}) {
        clicked.clear();
        click(edge);
        advance(CLICK_DELAY);
        EXPECT_THAT(clicked, ElementsAre(item)) << "at " << edge.y - box.y << " px into the bar";
    }
    EXPECT_THAT(changed, IsEmpty());

    clicked.clear();
    drag({box.center().x, box.y + 8}, cell("2024-03-12 08:00").center());
    // A click would be reported late, so its absence means something only after the wait.
    advance(CLICK_DELAY);
    EXPECT_THAT(changed, ElementsAre(item));
    EXPECT_THAT(clicked, IsEmpty());
}

TEST_P(HourViews, ADragScrollsNearTheEdgeAndOneOutsideTheColumnsIsDropped) {
    const auto item = event("Review", "2024-03-10 10:00", "2024-03-10 12:00");
    open(CalendarType::WEEK, "2024-03-12 10:00", {item});
    // The item sits in the first column, and x 20 lies to the left of it, over the hour labels.
    drag(bar(item).center(), {20, 400}, 1);
    EXPECT_THAT(changed, IsEmpty());

    const double gridTop = view().cellsContainer()->y();
    press(bar(item).center());
    // The button is still down when the scroll is read: near the lower edge the grid has moved up
    // by 20 px, half an hour, in the middle of the drag.
    moveMouse({300, 700});
    moveMouse({300, 701});
    EXPECT_EQ(view().cellsContainer()->y(), gridTop - 20);
}

TEST_P(HourViews, TheStripMovesAndStretchesItemsByWholeDays) {
    const auto days = allDay("Festival", "2024-03-10", "2024-03-11");
    open(CalendarType::WEEK, "2024-03-12 12:00", {days});
    // Dropped on the 12th, the item starts there and keeps its length of two days.
    drag(bar(days).center(), inStrip("2024-03-12"));
    EXPECT_EQ(datesOf(days), std::pair(at("2024-03-12"), endOf("2024-03-13")));
    drag(rightEnd(bar(days)), inStrip("2024-03-14"));
    // The start would come after the end, so this drag is not taken and only two changes are
    // counted.
    drag(leftEnd(bar(days)), inStrip("2024-03-16"), 1);
    EXPECT_EQ(datesOf(days), std::pair(at("2024-03-12"), endOf("2024-03-14")));
    EXPECT_EQ(bar(days).width, 3 * cell("2024-03-12").width);
    EXPECT_EQ(changed.size(), 2);

    const auto timed = event("Shoot", "2024-03-11 10:00", "2024-03-12 09:00");
    calendar->setTasks({timed});
    // A timed item stretched to the 14th ends at the midnight after it, where an all-day one would
    // end on the day's last moment. It keeps its start at 10:00 and covers four days, the 11th to
    // the 14th.
    drag(rightEnd(bar(timed)), inStrip("2024-03-14"));
    EXPECT_EQ(datesOf(timed), dates("2024-03-11 10:00", "2024-03-15 00:00"));
    EXPECT_EQ(bar(timed).width, 4 * cell("2024-03-12").width);
}

TEST_P(HourViews, TheStripGrowsWithItsRowsAndFillsAViewWithoutHours) {
    open(CalendarType::WEEK, "2024-03-12 00:00");
    TaskItems items;
    // One row takes 30 px and each further row 25, up to a limit of 110: five rows would need 130
    // and six 155.
    for (const double height : {30, 55, 80, 105, 110, 110}) {
        items.push_back(allDay("Festival", "2024-03-12", "2024-03-13"));
        calendar->setTasks(items);
        EXPECT_EQ(strip().height(), height);
    }
    const double top = bar(items[0]).y;
    // Six rows need 155 px and 110 are shown, so the scroll stops after 45 however far the wheel
    // turns.
    wheel(inStrip("2024-03-10"), -5);
    EXPECT_EQ(bar(items[0]).y, top - 45);
    EXPECT_FALSE(find("PROJECTS"));

    host->inWorkspace = true;
    // Without the hours the strip takes over the room of the grid.
    calendar->style()->weekCalendar_ShowTimeList = false;
    calendar->updateStyle();
    EXPECT_EQ(boxOf(strip()), (Rect{0, 70, 1100, 690}));
    EXPECT_TRUE(find("PROJECTS"));
    screenshot("calendar-workspace-week");
}

TEST_P(HourViews, AtRestTheFirstHourShownHasItsWholeLabel) {
    const auto labels = [] {
        return filtered(findAll<PlainTextField>(), [](const Ref<PlainTextField>& text) {
            return dynamic_cast<const HourLabels*>(text->parent()) && !text->text().empty();
        });
    };
    for (const char* now : {"2024-02-28 20:43", "2024-02-28 11:20", "2024-02-28 03:07"})
        for (const double height : {612.0, 751.0})
            for (const CalendarType type : {CalendarType::WEEK, CalendarType::DAY}) {
                // The host remembers the scroll position of each type; without this a later round
                // would open where an earlier one stood, not where the clock puts it.
                host->gridTops.clear();
                open(type, now);
                calendar->setHeight(height);
                const double gridTop = view().cellsContainer()->mask()->getBounds(nullptr).y;
                for (const auto& label : labels()) {
                    const Rect box = label->getBounds(nullptr);
                    // A label may lie wholly below the grid's top edge or wholly above it. One
                    // that the edge cuts through fails.
                    EXPECT_TRUE(box.y >= gridTop || box.bottom() <= gridTop)
                        << now << " " << wireWord(type) << " " << height << ": " << label->text() << " from " << box.y
                        << " to " << box.bottom() << ", the grid from " << gridTop;
                }
            }
}

TEST_P(HourViews, EachViewRemembersItsScrollPositionAndTodayFollowsTheClock) {
    open(CalendarType::WEEK, "2024-02-28 14:52:30");
    EXPECT_EQ(pixel(cell("2024-02-26 14:00").topLeft() + Point{30, 31}), AppColors::SKY_BLUE);
    const double centred = view().cellsContainer()->y();
    // Only the week is scrolled. The day then opens at the position the clock gives, and the week
    // comes back 60 px away from it, since each type has its own entry in the host.
    wheel({500, 400}, 2);
    clickOn("Day");
    EXPECT_EQ(view().cellsContainer()->y(), centred);
    clickOn("Week");
    EXPECT_EQ(view().cellsContainer()->y(), centred + 60);

    // Midnight passes with no input at all; the view has to notice it by itself. The new day lies
    // in the same week, so the same cells stay on show.
    Clock::setNow(at("2024-02-29 00:01").time());
    advance(15'000);
    const auto today = filtered(view().cells(), [](const auto& cell) { return cell->isToday(); });
    // Stops the test if no cell is today's, since front() needs one.
    ASSERT_EQ(today.size(), 24);
    EXPECT_EQ(today.front()->date(), at("2024-02-29"));
}

} // namespace
} // namespace qb::test
