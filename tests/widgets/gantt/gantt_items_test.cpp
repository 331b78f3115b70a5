/*
 * Checks the data and date arithmetic under the chart without opening one: how a folder derives
 * its span and progress, how items list their descendants and take named values, and how the zoom
 * helper turns levels and dates into widths, unit lengths and captions. The calendar test runs
 * once in each of three time zones, because units end on local boundaries and may gain or lose an
 * hour there. Expected times are mostly built with at(), so they are read in the same zone as the
 * results.
 */
#include "widgets/gantt/calendar/gantt_calendar_zoom_util.h"
#include "widgets/gantt/gantt_fixture.h"

#include <cmath>

namespace qb::test {
namespace {

using Zoom = GanttCalendarZoomUtil;
using testing::ElementsAre;

using GanttItems = GanttFixture;

TEST_F(GanttItems, AFolderReportsTheSpanAndTruncatedMeanOfItsChildrenDownToTheInnermost) {
    const auto inner = folder("Inner", {task("A", "2024-03-04", "2024-03-05"), task("B", "2024-03-01", "2024-03-03")});
    inner->subtasks[0]->setProgress(1);
    const auto late = task("Late", "2024-03-02", "2024-03-20");
    late->setProgress(100);
    const auto outer = folder("Outer", {inner, late});
    EXPECT_EQ(inner->progress(), 0u) << "1 and 0 give 0";
    // The start comes from B, two levels down, and the end from Late, a direct child.
    EXPECT_EQ(outer->startDate(), at("2024-03-01"));
    EXPECT_EQ(outer->endDate(), at("2024-03-20"));
    // The mean is taken level by level: Inner's 0 and Late's 100 give 50. A mean over the three
    // leaves, 1, 0 and 100, would give 33.
    EXPECT_EQ(outer->progress(), 50u);

    inner->subtasks.clear();
    EXPECT_EQ(inner->startDate(), at("2024-01-01")) << "the stored values come back without children";
    late->isFolder = false;
    late->subtasks = {task("Child", "2020-01-01", "2030-01-01")};
    EXPECT_EQ(late->startDate(), at("2024-03-02")) << "only a folder derives its values";

    const auto unset = task("Unset", "2024-03-01", "2024-03-02");
    // A child without a start is passed over and must not turn the folder's start into NaN.
    unset->setStartDate(NAN);
    EXPECT_EQ(folder("F", {unset, task("C", "2024-05-01", "2024-05-02")})->startDate(), at("2024-05-01"));
}

TEST_F(GanttItems, VisibleSubtasksListTheShownItemsDepthFirstByTheirOwnFlags) {
    const auto hidden = task("Hidden", "2024-03-01", "2024-03-02");
    const auto shownUnderHidden = task("Shown", "2024-03-01", "2024-03-02");
    const auto sub = folder("Sub", {hidden, shownUnderHidden});
    // Hiding a folder takes only its own line out of the list. Its child Shown stays because each
    // item is judged by its own flag.
    sub->visible = false;
    hidden->visible = false;
    const auto root = folder("Root", {sub, task("Last", "2024-03-01", "2024-03-02")});
    EXPECT_THAT(mapped(root->visibleSubtasks(), [](const auto& item) { return item->title; }),
                ElementsAre("Root", "Shown", "Last"));
    // The count includes the root itself and the hidden items, so all five are in it.
    EXPECT_EQ(root->totalSubtasks(), 5u);
}

TEST_F(GanttItems, NamedValuesOverrideFieldsAndIgnoreTheRest) {
    // The named startDate replaces the 1000 given first, the end keeps its 2000, and a name that
    // fits no field is ignored.
    const GanttTaskItemVO item(1000, 2000, Value::record({{"startDate", 5000}, {"title", "Cut"}, {"nothing", 1}}));
    EXPECT_EQ(item.startDate(), 5000);
    EXPECT_EQ(item.endDate(), 2000);
    EXPECT_EQ(item.title, "Cut");
    // Each item must own its data and its links, so filling those of one leaves the other's empty.
    const auto first = make<GanttTaskItemVO>(0, 1);
    const auto second = make<GanttTaskItemVO>(0, 1);
    first->data.set("id", 3);
    first->linkedTo.push_back(3);
    EXPECT_FALSE(second->data.has("id"));
    EXPECT_TRUE(second->linkedTo.empty());
}

// The zone is a member, so it is in place before the test body runs and lasts until the body ends.
class GanttScale : public GanttFixture, public testing::WithParamInterface<const char*> {
    TimeZone _zone{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(Zones, GanttScale, testing::Values("UTC", "America/Los_Angeles", "Asia/Kolkata"));

TEST_P(GanttScale, UnitsFollowTheLocalCalendar) {
    EXPECT_EQ(Zoom::getCellWidthFromZoom(4), 312.5);
    EXPECT_EQ(Zoom::getCellWidthFromZoom(17), 156.25);
    EXPECT_EQ(Zoom::getZoomSize('m', at("2016-02-10")), 29 * MS_PER_DAY);
    // Los Angeles went back to winter time on 1 November 2015, which makes that quarter an hour
    // longer. The other two zones do not change their clocks.
    const double hourShift = std::string(GetParam()) == "America/Los_Angeles" ? MS_PER_HOUR : 0;
    EXPECT_EQ(Zoom::getZoomSize('q', at("2015-05-15")), 91 * MS_PER_DAY) << "April to June";
    EXPECT_EQ(Zoom::getZoomSize('q', at("2015-11-15")), 92 * MS_PER_DAY + hourShift)
        << "October to December, back to winter time";
    EXPECT_EQ(Zoom::getZoomSize('y', at("2016-06-01")), 366 * MS_PER_DAY);
    EXPECT_EQ(Zoom::getZoomSize('d', at("2024-03-10 12:00")), MS_PER_DAY) << "fixed, also over a change of clocks";
    // The lower cell covers three months counted from the date's own month, not a calendar
    // quarter. Subtracting two local dates takes in the hour Los Angeles loses in March.
    EXPECT_EQ(Zoom::getZoomSizeDownPanel("y1", at("2024-02-10")), at("2024-05-01") - at("2024-02-01"));

    // Level 4 measures from the start of the week, here Sunday 3 March, level 1 from midnight, and
    // level 13 from 1 January.
    EXPECT_EQ(Zoom::getOffsetForDate(at("2024-03-06 14:00"), 4), 3 * MS_PER_DAY + 14 * MS_PER_HOUR) << "a Wednesday";
    EXPECT_EQ(Zoom::getOffsetForDate(at("2024-03-06 14:00"), 1), 14 * MS_PER_HOUR);
    EXPECT_EQ(Zoom::getOffsetForDate(at("2024-03-06"), 13), at("2024-03-06") - at("2024-01-01"));

    // Each unit begins where the last one ended, on the local boundary, across the change of clocks.
    for (const char letter : std::string("hdwmqy")) {
        // Starting on Saturday 9 March, the second day step crosses 10 March, which has only 23
        // hours in Los Angeles. Adding a fixed 24 hours would miss the next midnight there.
        double start = Zoom::unitStart(letter, at("2024-03-09 13:37"));
        for (int step = 0; step < 3; ++step) {
            const double next = Zoom::nextUnitStart(letter, start);
            // A boundary belongs to the unit it opens and the millisecond before it to the
            // previous one, so units neither overlap nor leave a gap.
            EXPECT_EQ(Zoom::unitStart(letter, next), next) << letter;
            EXPECT_EQ(Zoom::unitStart(letter, next - 1), start) << letter;
            start = next;
        }
    }
    EXPECT_EQ(Zoom::unitStart('w', at("2024-03-13 09:00")), at("2024-03-10")) << "weeks begin on Sunday";
}

TEST_F(GanttItems, FittingPicksTheFirstLevelWhoseUnitCoversASlot) {
    const struct {
        double span;
        double width;
        int level;
    } cases[] = {
        {10 * MS_PER_DAY, 1000, 6},
        {8 * MS_PER_HOUR, 1000, 0},
        {3 * 365 * MS_PER_DAY, 1000, 15},
        {9 * 365 * MS_PER_DAY, 1000, 17},
        {0, 100, 0},
        {MS_PER_HOUR, 100, 17},
    };
    // An empty span gives level 0. An hour in 100 px gives 17, although the span is short: the
    // width is less than one 156.25 px cell of that level.
    for (const auto& row : cases)
        EXPECT_EQ(Zoom::getMaxZoom(0, row.span, row.width), row.level) << row.span << " in " << row.width;
    // Ranges that merely touch, as at 10, count as overlapping.
    EXPECT_TRUE(Zoom::isRangeInRange(0, 10, 10, 20));
    EXPECT_FALSE(Zoom::isRangeInRange(0, 10, 11, 20));
    EXPECT_EQ(Zoom::zoomForSpan(40 * MS_PER_DAY), 10);
    // Two years give -1, which is no level, so a caller has to tell it apart before using the
    // result.
    EXPECT_EQ(Zoom::zoomForSpan(2 * 365 * MS_PER_DAY), -1);
}

TEST_F(GanttItems, HeaderTextsFollowTheClock) {
    const double monday = at("2015-01-05 14:37");
    const struct {
        const char* type;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"h0", "Monday January 05, 14", "30"},
        {"h2", "Mon January 05, 14", "30"},
        {"d0", "Monday January 05", "14"},
        {"d2", "Monday January 05", "12"},
        {"w1", "05 January '2015", "Mon"},
        {"m0", "January 2015", "05 Jan"},
        {"q1", "Qtr 1, 2015", "J"},
        {"y1", "2015", "Q1"},
    };
    // The last argument 1 selects the 24-hour clock and 0 the 12-hour one. Lower captions name the
    // cell that holds the time: 14:37 reads "30" below an hour and "12" in the wider cells of d2.
    for (const auto& row : cases) {
        EXPECT_EQ(Zoom::getTitleFromType(monday, row.type, 1), row.upper);
        EXPECT_EQ(Zoom::getDownTitleFromType(monday, row.type, 1), row.lower);
    }
    // On the 12-hour clock, the hours after midnight and after noon both read 12, not 0.
    EXPECT_EQ(Zoom::getTitleFromType(at("2015-01-05 00:10"), "h1", 0), "Monday January 05, 12 AM");
    EXPECT_EQ(Zoom::getDownTitleFromType(at("2015-01-05 12:10"), "d0", 0), "12 PM");
    // The d2 caption drops AM and PM but keeps the blank after the number.
    EXPECT_EQ(Zoom::getDownTitleFromType(at("2015-01-05 06:10"), "d2", 0), "6 ");
}

} // namespace
} // namespace qb::test
