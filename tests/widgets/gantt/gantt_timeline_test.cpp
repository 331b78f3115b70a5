/*
 * Drives a Gantt chart through simulated pointer, wheel and gesture input and checks the resulting
 * bars, header cells, link lines and item dates. A test builds items with task() and folder(),
 * hands them to open(), and fixes the view with setStartAndZoom(), because pixel distances mean
 * nothing until a level is set. Expected positions come from stageX(), xOf() and widthOf(), so
 * dates and pixels are compared on the timeline's own scale. Clicks and changes gather in lists
 * such as clicked and changed, which keep growing through a test unless it clears them. Simulated
 * time moves through frames() and advance(), so click, pinch and pan timing is exact.
 */
#include "platform/input/gesture_event.h"
#include "platform/system/platform.h"
#include "platform/text/plain_text_field.h"
#include "ui/kit/qb_horisontal_scroll_bar.h"
#include "ui/kit/qb_vertical_scroll_bar.h"
#include "widgets/gantt/calendar/gantt_calendar_cell.h"
#include "widgets/gantt/calendar/gantt_calendar_zoom_util.h"
#include "widgets/gantt/calendar/link_line.h"
#include "widgets/gantt/gantt_fixture.h"
#include "widgets/gantt/leftpanel/gantt_left_panel_row.h"

namespace qb::test {
namespace {

using Zoom = GanttCalendarZoomUtil;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using GanttTimeline = GanttFixture;

// Runs its tests once per zone named below: one without clock changes, one with them, and one
// whose offset is not a whole number of hours. Day and hour boundaries worked out by plain
// division of UTC time would fail in the last two.
class GanttLevels : public GanttFixture, public testing::WithParamInterface<const char*> {
    // Built from the test parameter before the test body runs, so the zone object already exists
    // when the body parses its first date.
    TimeZone _zone{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(Zones, GanttLevels, testing::Values("UTC", "America/Los_Angeles", "Asia/Kolkata"));

TEST_P(GanttLevels, AtEveryLevelColumnsBeginOnUnitsAndBarsStandUnderTheirDatesBesideTheirRows) {
    // A Tuesday, in the week that the clocks change in Los Angeles.
    const auto shoot = task("Shoot", "2024-03-12 09:00", "2024-03-14 18:00");
    const auto grade = task("Grade", "2024-05-02", "2024-07-20");
    open({folder("Film", {shoot, grade})});
    for (int level = 0; level < Zoom::LEVELS; ++level) {
        timeline().setStartAndZoom(at("2024-03-12 08:00"), level);
        SCOPED_TRACE(Zoom::getTypeFromZoom(level));
        // The first character of the level's type name is the unit that unitStart() and
        // nextUnitStart() take.
        const char letter = Zoom::getTypeFromZoom(level)[0];
        const auto cells = headerCells();
        // An empty header would let the loop below pass without checking a single cell, so the
        // test stops here.
        ASSERT_THAT(cells, testing::Not(IsEmpty()));
        bool found = false;
        for (const auto& cell : cells) {
            const Point corner = cell->localToGlobal({});
            EXPECT_NEAR(corner.x, stageX(cell->startDate), 0.001);
            // Cells at stage height 0 form the upper header row. The lower row has had its
            // position checked just above, but its cells are not held to the level's unit.
            if (corner.y != 0)
                continue;
            EXPECT_EQ(Zoom::unitStart(letter, cell->startDate), cell->startDate);
            EXPECT_EQ(Zoom::nextUnitStart(letter, cell->startDate), cell->endDate);
            // The interval is half open: a bar that starts exactly on a boundary belongs to the
            // cell beginning there and not to the one ending there, so two neighbours cannot both
            // claim it.
            if (cell->startDate <= shoot->startDate() && shoot->startDate() < cell->endDate) {
                found = true;
                EXPECT_GE(bar(shoot).x, corner.x);
                EXPECT_LT(bar(shoot).x, corner.x + cell->width());
            }
        }
        EXPECT_TRUE(found) << "the unit of the bar's start is in the header";
        EXPECT_NEAR(bar(shoot).x, stageX(shoot->startDate()), 0.001);
        // Row 0 is the folder, which puts Shoot in row 1. Rows are 30 px high, and the bar's top
        // stands 15 px above the point that rowPoint() gives.
        EXPECT_EQ(bar(shoot).y, rowPoint(1).y - 15) << "rows line up with the table";
        for (const auto& column : findAll<GanttCalendarCell>())
            EXPECT_EQ(Zoom::unitStart(letter, column->startDate), column->startDate);
    }
}

TEST_F(GanttTimeline, ANewTimelineStartsAtTheFinestLevelAndSizesItsContentByWholeSteps) {
    open({task("Edit", "2024-03-10", "2024-03-20")});
    EXPECT_EQ(timeline().zoom(), 0);
    timeline().setStartAndZoom(at("2024-03-10"), 3);
    const double span = timeline().showDateTo() - timeline().showDateFrom();
    // A day is 625 px at level 3, and a started day counts as a whole one. A span of 10.5 days
    // gives (10 + 1) * 625 = 6875 px.
    EXPECT_EQ(timeline().contentWidth(), (std::floor(span / MS_PER_DAY) + 1) * 625);
    EXPECT_EQ(Date(timeline().showDateFrom()).hours(), 0) << "the content begins on a day";
}

TEST_F(GanttTimeline, ItemsWithoutDatesLeaveTheBodyEmpty) {
    const auto blank = task("Blank", "2024-03-10", "2024-03-12");
    // The dates are cleared before open(), so the timeline is built from an item that has never
    // shown a date in it.
    blank->setStartDate(NAN);
    blank->setEndDate(NAN);
    open({blank});
    EXPECT_THAT(findAll<GanttCalendarCell>(), IsEmpty());
    EXPECT_THAT(headerCells(), IsEmpty());
    EXPECT_THAT(findAll<GanttCalendarTaskTool>(), IsEmpty());
}

TEST_F(GanttTimeline, MillionsOfPixelsWideAndAThousandRowsLeaveOnlyTheViewOnTheDisplay) {
    GanttTaskItems items;
    for (int index = 0; index < 1000; ++index)
        items.push_back(task("Task " + std::to_string(index), "2024-01-01", "2024-06-01", index + 1));
    // Ids run from 1, so the item at index - 1 has the id index and links to the next id. Item 0,
    // with id 1, links to 2, and the last item links to nothing, which makes 999 links.
    for (int index = 1; index < 1000; ++index)
        items[index - 1]->linkedTo.push_back(index + 1);
    open(items);
    EXPECT_GT(timeline().contentWidth(), 1e6);
    // tools() holds a bar for each item, while findAll() finds those on the display. The gap
    // between 1000 and 20 is what this test protects.
    EXPECT_THAT(timeline().tools(), SizeIs(1000));
    EXPECT_LE(findAll<GanttCalendarTaskTool>().size(), 20u);
    EXPECT_LE(findAll<GanttCalendarCell>().size(), 20u);
    EXPECT_LE(findAll<LinkLine>().size(), 20u);
    EXPECT_LE(headerCells().size(), 40u);
    // A negative wheel step moves the content up, so the container's y drops below 0. The counts
    // are taken again afterwards, because scrolling must take old bars off the display as it puts
    // new ones on.
    wheel({800, 300}, -100);
    EXPECT_LT(timeline().cellsContainer()->y(), 0);
    EXPECT_EQ(table().columsContainerY(), timeline().cellsContainer()->y()) << "the table scrolls with the timeline";
    EXPECT_LE(findAll<GanttCalendarTaskTool>().size(), 20u);
}

TEST_P(GanttLevels, ADroppedBarMovesByWholeCellsOrDaysAndStandsOnTheDatesItShows) {
    // One drag at one level. The dates are text, so at() reads them in the zone under test.
    struct Case {
        int level;
        const char* start;
        const char* end;
        /// Where the bar's start is dropped: the column of that time, found as a person finds it.
        const char* drop;
        // The end expected after the drop. It is written out rather than computed, so that a
        // day-long entry must end at 23:59:59.999 even where the days between are not all 24 hours
        // long.
        const char* dropEnd;
    };
    // Over the night that the clocks change in Los Angeles, a day-long entry keeps its days.
    const Case cases[] = {
        {1, "2024-03-08 09:00", "2024-03-08 09:30", "2024-03-08 09:45", "2024-03-08 10:15"},
        {3, "2024-03-08 09:00", "2024-03-08 17:00", "2024-03-08 13:00", "2024-03-08 21:00"},
        {4, "2024-03-08 09:00", "2024-03-08 17:00", "2024-03-08 21:00", "2024-03-09 05:00"},
        {6, "2024-03-08", "2024-03-08 23:59:59.999", "2024-03-11", "2024-03-11 23:59:59.999"},
        {8, "2024-03-08", "2024-03-08 23:59:59.999", "2024-03-11", "2024-03-11 23:59:59.999"},
        {10, "2024-03-08", "2024-03-08 23:59:59.999", "2024-03-11", "2024-03-11 23:59:59.999"},
    };
    // At level 1 the bar goes from 09:00 to 09:45 and its end from 09:30 to 10:15, keeping its
    // half hour. At level 6 it goes from 8 to 11 March, which is 72 hours in UTC but 71 in Los
    // Angeles, so adding a fixed number of hours would miss midnight there.
    for (const Case& step : cases) {
        SCOPED_TRACE(Zoom::getTypeFromZoom(step.level));
        // The list outlives a pass of the loop, and the check below expects this case's item
        // alone.
        changed.clear();
        const auto edit = task("Edit", step.start, step.end);
        // Mix runs from 1 February to 1 April, which gives the chart dates well before and after
        // each drop.
        open({edit, task("Mix", "2024-02-01", "2024-04-01")});
        timeline().setStartAndZoom(at(step.start), step.level);
        // Centres the view halfway between the old start and the drop, so both ends of the drag
        // lie equally far from the middle.
        timeline().setCurrentDate((at(step.start) + at(step.drop)) / 2);
        const double distance = stageX(at(step.drop)) - stageX(at(step.start));
        // Grips the bar 15 px from its left end, or in its middle when it is narrower than 30 px:
        // a 20 px bar is held at 10 px. Nearer to an end the press could start a resize instead of
        // a move.
        const Point grip{bar(edit).x + std::min(15.0, bar(edit).width / 2), bar(edit).center().y};
        press(grip);
        // The pointer stops at nine tenths of the way and then at the drop, with frames in
        // between, so the move is under way before its final position is judged.
        for (const double part : {0.9, 1.0}) {
            moveMouse({grip.x + part * distance, grip.y});
            frames();
        }
        // The next line dereferences the ghost, and the release takes it away, so both checks have
        // to come before release().
        ASSERT_TRUE(timeline().ghost());
        EXPECT_NEAR(timeline().ghost()->localToGlobal({}).x, stageX(at(step.drop)), 1) << "the ghost shows the drop";
        release({grip.x + distance, grip.y});
        EXPECT_EQ(edit->startDate(), at(step.drop));
        EXPECT_EQ(edit->endDate(), at(step.dropEnd));
        EXPECT_THAT(changed, ElementsAre(edit));
        EXPECT_EQ(bar(edit).x, stageX(at(step.drop))) << "the bar stands on its new start";
        EXPECT_FALSE(timeline().ghost());
        EXPECT_THAT(clicked, IsEmpty());
    }
}

TEST_F(GanttTimeline, ABarDraggedTooLittleStaysWhereItWas) {
    const auto edit = task("Edit", "2024-03-10 09:00", "2024-03-10 17:00");
    open({edit, task("Mix", "2024-03-11", "2024-03-12")});
    timeline().setStartAndZoom(at("2024-03-08"), 6);
    const Point grip = bar(edit).center();
    drag(grip, {grip.x + 24, grip.y}, 4);
    // A single click is held back until no second click can follow, so time must pass the pause
    // before it is reported. This also keeps the next press from pairing with this one.
    advance(CLICK_PAUSE + 1);
    EXPECT_THAT(clicked, ElementsAre(edit)) << "24 px is still a click";
    // 30 px is past the limit for a click, so this is a real drag, but it rounds to zero days. The
    // dates stay and no change is reported.
    drag(grip, {grip.x + 30, grip.y}, 4);
    EXPECT_EQ(edit->startDate(), at("2024-03-10 09:00")) << "less than half a day";
    EXPECT_THAT(changed, IsEmpty());
    EXPECT_FALSE(timeline().ghost());
}

TEST_F(GanttTimeline, ABarThatBeginsLeftOfTheViewMovesByTheDragAndTheEdgeScroll) {
    const auto edit = task("Edit", "2024-03-10 00:00", "2024-03-13 00:00");
    open({edit});
    timeline().setStartAndZoom(at("2024-03-11 00:00"), 3);
    // The scale is taken from the content itself. At 625 px a day one pixel is about 138,240 ms.
    const double msPerPx = (timeline().showDateTo() - timeline().showDateFrom()) / timeline().contentWidth();
    const double twoHours = 2 * MS_PER_HOUR;
    // This is the condition under test: the bar's own left end is out of view, so the move has to
    // be measured from the pointer's travel.
    ASSERT_LT(bar(edit).x, timeline().localToGlobal({}).x);
    const Point grip{timeline().localToGlobal({}).x + 300, bar(edit).center().y};
    drag(grip, {grip.x + 60, grip.y}, 5);
    // Moves at level 3 go in steps of two hours. 60 px is about 2.3 hours, or 1.15 steps, which
    // rounds to one step, so the bar now starts at 02:00.
    EXPECT_EQ(edit->startDate(), at("2024-03-10 00:00") + std::round(60 * msPerPx / twoHours) * twoHours);

    // Near the left edge the content scrolls under the pointer, and the bar goes with it.
    const double before = timeline().offset();
    const Point near{timeline().localToGlobal({}).x + 200, grip.y};
    press(near);
    // Leaves the pointer 50 px from the left edge and holds it there for 20 frames, in which the
    // edge scroll runs.
    moveMouse({near.x - 150, near.y});
    frames(20);
    // Read before the release, so that it holds just the scrolling done while the bar was held.
    const double scrolled = timeline().offset() - before;
    release({near.x - 150, near.y});
    ASSERT_GT(scrolled, 0);
    // The pointer goes left while the content moves right beneath it, so the two distances add up.
    // With 100 px scrolled, the bar travels -250 px over the content.
    const double travel = -150 - scrolled;
    // The two drags are rounded separately, since the second starts from the dates the first one
    // stored. For a travel of -250 px, about -9.6 hours or -4.8 steps, the second drag takes off
    // five steps, which is ten hours.
    EXPECT_EQ(edit->startDate(), at("2024-03-10 00:00") + std::round(60 * msPerPx / twoHours) * twoHours +
                                     std::round(travel * msPerPx / twoHours) * twoHours);
}

TEST_F(GanttTimeline, ResizingChangesOnlyTheDraggedEdge) {
    // The odd minutes are deliberate: if the edge that is not dragged were snapped to a cell as
    // well, its time would visibly change.
    const auto edit = task("Edit", "2024-03-10 09:17", "2024-03-20 13:41");
    open({edit});
    timeline().setStartAndZoom(at("2024-03-01"), 11);
    GanttTaskItems changing;
    record(GanttCalendarToolEvent::TOOL_CHANGING, changing);
    const Rect box = bar(edit);
    // A press 2 px inside the right end takes hold of that edge. In the middle of the bar the same
    // drag would move the whole bar.
    drag({box.right() - 2, box.center().y}, {box.right() + 40, box.center().y}, 4);
    EXPECT_EQ(edit->startDate(), at("2024-03-10 09:17"));
    EXPECT_GT(edit->endDate(), at("2024-03-20 13:41"));
    EXPECT_THAT(changing, testing::Not(IsEmpty()));
    EXPECT_THAT(changed, ElementsAre(edit));

    const double end = edit->endDate();
    // The first resize changed the bar's box, so the grip for the left edge is taken from the new
    // one.
    const Rect moved = bar(edit);
    drag({moved.x + 1, moved.center().y}, {moved.x - 30, moved.center().y}, 4);
    EXPECT_EQ(edit->endDate(), end);
    EXPECT_LT(edit->startDate(), at("2024-03-10 09:17"));
    EXPECT_THAT(clicked, IsEmpty()) << "a resize is no click";
}

TEST_F(GanttTimeline, ABarGestureGoesOnWithTheNewBarWhenTheChartIsRebuiltUnderIt) {
    // As when another user's change arrives while the pointer is down: the owner hands in fresh items.
    const auto rebuild = [this](bool withEdit) {
        // The new item has the same id as the old one but is another object, and it starts again
        // from 10 to 12 March. Each gesture is therefore judged from those dates, whatever the one
        // before it did.
        const auto fresh = task("Edit", "2024-03-10", "2024-03-12", 1);
        gantt->removeAll();
        gantt->addTasks(withEdit ? GanttTaskItems{fresh, task("Mix", "2024-03-13", "2024-03-14", 2)}
                                 : GanttTaskItems{task("Mix", "2024-03-13", "2024-03-14", 2)});
        return fresh;
    };
    open({task("Edit", "2024-03-10", "2024-03-12", 1), task("Mix", "2024-03-13", "2024-03-14", 2)});
    timeline().setStartAndZoom(at("2024-03-08"), 6);
    std::vector<GanttLink> links;
    record(GanttCalendarToolEvent::TOOL_LINKED, links);
    // Looks the bar up again on each call, because a rebuild replaces the items and a stored one
    // would belong to the old chart.
    const auto edit = [this] { return bar(timeline().tasks()[0]); };
    // Presses, goes half the way, rebuilds the chart, then finishes the gesture. It returns the
    // item made by the rebuild, since that is the one the result must land on.
    const auto gesture = [&](Point from, Point to, bool withEdit) {
        press(from);
        moveMouse(from + (to - from) * 0.5);
        frames();
        const auto fresh = rebuild(withEdit);
        moveMouse(to);
        frames();
        release(to);
        // Runs past the click pause, so that a click wrongly raised by the release would be
        // recorded, and so that the next press cannot count as a second click.
        advance(CLICK_PAUSE + 1);
        EXPECT_FALSE(timeline().ghost());
        for (const auto& shown : findAll<GanttCalendarTaskTool>())
            EXPECT_TRUE(contains(timeline().tools(), shown)) << "no bar of the old chart stays";
        return fresh;
    };

    // At level 6, 180 px rounds to two days, which takes the start from 10 to 12 March.
    const auto moved = gesture(edit().center(), {edit().center().x + 180, edit().center().y}, true);
    EXPECT_THAT(changed, ElementsAre(moved));
    EXPECT_EQ(moved->startDate(), at("2024-03-12"));
    const auto resized =
        gesture({edit().right() - 2, edit().center().y}, {edit().right() + 90, edit().center().y}, true);
    // The list still holds the move, so the resize is its second entry.
    EXPECT_THAT(changed, ElementsAre(moved, resized));
    EXPECT_EQ(resized->startDate(), at("2024-03-10"));
    EXPECT_GT(resized->endDate(), at("2024-03-12"));
    // Dropping on the middle of another bar makes a link instead of a move. The link must name the
    // rebuilt item as its source.
    const auto linked = gesture(edit().center(), bar(timeline().tasks()[1]).center(), true);
    ASSERT_THAT(links, SizeIs(1));
    EXPECT_EQ(links[0].from, linked);
    EXPECT_THAT(linked->linkedTo, ElementsAre(2));

    // This time the rebuild leaves Edit out, so the release has no item to apply the move to. The
    // two entries in the list are the earlier move and resize.
    gesture(edit().center(), {edit().center().x + 180, edit().center().y}, false);
    EXPECT_THAT(changed, SizeIs(2)) << "without its item the move ends unreported";
    EXPECT_THAT(clicked, IsEmpty());
}

TEST_F(GanttTimeline, DraggingOneTaskOntoAnotherLinksThemOnce) {
    const auto first = task("Shoot", "2024-03-10", "2024-03-11", 1);
    // The middle of Shoot is noon on 10 March and the middle of Edit is 03:00 on 11 March. The
    // drag between them covers 15 hours, enough to round to a whole day as a move, so an unchanged
    // start proves that the link took its place.
    const auto second = task("Edit", "2024-03-10 06:00", "2024-03-12", 2);
    open({first, second});
    timeline().setStartAndZoom(at("2024-03-09"), 6);
    std::vector<GanttLink> links;
    record(GanttCalendarToolEvent::TOOL_LINKED, links);
    drag(bar(first).center(), bar(second).center(), 6);
    EXPECT_THAT(first->linkedTo, ElementsAre(2));
    ASSERT_THAT(links, SizeIs(1));
    EXPECT_EQ(links[0].to, second);
    EXPECT_THAT(timeline().links(), SizeIs(1));
    // Repeats the drag with the link already there: neither a second id nor a second event may
    // follow.
    drag(bar(first).center(), bar(second).center(), 6);
    EXPECT_THAT(first->linkedTo, ElementsAre(2));
    EXPECT_THAT(links, SizeIs(1));
    EXPECT_EQ(first->startDate(), at("2024-03-10")) << "a link moves nothing";
    EXPECT_THAT(changed, IsEmpty());
}

TEST_F(GanttTimeline, TheItemTooltipStandsBesideThePointerAndWhollyInsideTheTimeline) {
    const auto shoot = task("Shoot", "2024-03-01", "2024-03-30");
    open({shoot});
    timeline().setStartAndZoom(at("2024-03-09"), 6);
    const Point corner = timeline().localToGlobal({});
    const double width = timeline().width();
    const double height = timeline().height();
    struct Case {
        // pointerAt is a fraction of the timeline's width, the tip's sizes are in pixels, and the
        // expected corner is in stage coordinates.
        double pointerAt, tipWidth, tipHeight, expectedLeft, expectedTop;
    };
    const double pointerY = bar(shoot).center().y;
    // With the pointer in the middle, half the width is free on either side, so a tip of 0.7 of
    // the width fits on neither.
    const double wideTip = width * 0.7;
    const double tallTip = height - 40;
    const double mid = corner.x + width / 2;
    // The first tip has room and stands 5 px right of and below the pointer. The second, at 0.95
    // of the width, has none on the right and flips over, so that its right edge ends 5 px left of
    // the pointer.
    for (const Case& c : {
             Case{0.3, 150, 60, corner.x + width * 0.3 + 5, pointerY + 5},
             Case{0.95, 150, 60, corner.x + width * 0.95 - 150 - 5, pointerY + 5},
             // No room on either side of the pointer: the tooltip keeps to the timeline's left and top edges.
             Case{0.5, wideTip, 60, corner.x, pointerY + 5},
             Case{0.5, 150, tallTip, mid + 5, corner.y},
         }) {
        SCOPED_TRACE(testing::Message() << c.pointerAt << " " << c.tipWidth << "x" << c.tipHeight);
        // Takes the pointer off the bar first, so that the later move enters it afresh and puts up
        // the new tip rather than the last one.
        moveMouse({0, 0});
        const auto tip = make<Sprite>();
        // The sprite gets its size from what is drawn in it, so the rectangle sets the width and
        // height used for placing it.
        tip->graphics().beginFill(0).drawRect(0, 0, c.tipWidth, c.tipHeight);
        timeline().tooltipWindow = tip;
        moveMouse({corner.x + width * c.pointerAt, pointerY});
        ASSERT_EQ(tip->parent(), &timeline());
        const Point shown = tip->localToGlobal({});
        EXPECT_NEAR(shown.x, c.expectedLeft, 0.01);
        EXPECT_NEAR(shown.y, c.expectedTop, 0.01);
    }
}

TEST_F(GanttTimeline, LinkLinesFindTheirTargetsByIdAndAMilestoneOverItsTargetDropsStraightDown) {
    const auto shoot = task("Shoot", "2024-03-10", "2024-03-11", 1);
    const auto edit = task("Edit", "2024-03-12", "2024-03-14");
    // The id is stored as text here, while linkedTo holds numbers, so finding the target depends
    // on matching the two forms.
    edit->data.set("id", "2");
    const auto review = task("Review", "2024-03-13", "2024-03-13", 3);
    review->isMileStone = true;
    const auto hidden = task("Hidden", "2024-03-12", "2024-03-13", 4);
    // Id 2 is Edit, 4 is inside the folder that gets closed, and 9 belongs to no item.
    shoot->linkedTo = {2, 4, 9};
    review->linkedTo = {2};
    open({shoot, review, edit, folder("Extras", {hidden})});
    timeline().setStartAndZoom(at("2024-03-09"), 6);
    // With the folder open there are Shoot to Edit, Shoot to Hidden and Review to Edit. Id 9 adds
    // none.
    ASSERT_THAT(timeline().links(), SizeIs(3));
    // Row 3 is the folder, after Shoot, Review and Edit. A click on its arrow closes it and takes
    // away the line to Hidden.
    click(rowPoint(3, GanttLeftPanelRow::arrowX(0)));
    ASSERT_THAT(timeline().links(), SizeIs(2))
        << "an id stored as text matches; a hidden or missing target draws nothing";
    const auto& fromShoot = *timeline().links()[0];
    EXPECT_EQ(fromShoot.linkTo->task(), edit);
    const double shootEnd =
        timeline().xOf(shoot->startDate()) + timeline().widthOf(shoot->startDate(), shoot->endDate());
    EXPECT_EQ(fromShoot.origin, (Point{shootEnd, 15})) << "from the bar's right end, mid row";
    const auto& fromReview = *timeline().links()[1];
    EXPECT_EQ(fromReview.linkTo->task(), edit);
    // Review falls on 13 March, inside Edit's 12 to 14 March, and stands one 30 px row above it.
    // The line therefore needs no sideways part and ends after about 25 px.
    const Rect drop = fromReview.getBounds(nullptr);
    EXPECT_LE(drop.width, 2);
    EXPECT_NEAR(drop.height, 30 - 5, 2) << "from the milestone's row middle to 5 px above the middle of Edit's";
}

TEST_F(GanttTimeline, AViewerClicksButNeverMovesResizesOrLinks) {
    const auto first = task("Shoot", "2024-03-10", "2024-03-11", 1);
    const auto second = task("Edit", "2024-03-10 06:00", "2024-03-12", 2);
    open({first, second});
    // Editing is switched off for the whole chart before any gesture. The three drags below would
    // otherwise move, resize and link.
    gantt->style()->allowEdit = false;
    timeline().setStartAndZoom(at("2024-03-09"), 6);
    const Rect box = bar(first);
    drag(box.center(), {box.center().x + 80, box.center().y}, 4);
    // The pauses keep two releases on the same bar from being taken as a double click.
    advance(CLICK_PAUSE + 1);
    drag({box.right() - 2, box.center().y}, {box.right() + 60, box.center().y}, 4);
    advance(CLICK_PAUSE + 1);
    drag(box.center(), bar(second).center(), 6);
    EXPECT_EQ(std::pair(first->startDate(), first->endDate()), std::pair(at("2024-03-10"), at("2024-03-11")));
    EXPECT_THAT(first->linkedTo, IsEmpty());
    EXPECT_THAT(changed, IsEmpty());
    advance(CLICK_PAUSE + 1);
    click(box.center());
    advance(CLICK_PAUSE + 1);
    EXPECT_THAT(clicked, ElementsAre(first, first, first)) << "each short release still counts as a click";
}

TEST_F(GanttTimeline, ClicksDoubleClicksAndLongPressesAreTimedOnTheRelease) {
    const auto first = task("Shoot", "2024-03-10", "2024-03-11");
    const auto second = task("Edit", "2024-03-10", "2024-03-12");
    open({first, second});
    timeline().setStartAndZoom(at("2024-03-09"), 6);
    click(bar(first).center());
    // One millisecond short of the pause nothing may be reported. The next step of 2 ms goes just
    // past it.
    advance(CLICK_PAUSE - 1);
    EXPECT_THAT(clicked, IsEmpty());
    advance(2);
    EXPECT_THAT(clicked, ElementsAre(first));
    EXPECT_EQ(gantt->selectedLine(), first);
    EXPECT_EQ(table().selectedTaskLine(), first) << "the table selects the same row";

    // Two clicks within the pause make a double click even on different bars. It belongs to the
    // bar of the second, and the first click is dropped, so clicked keeps its one earlier entry.
    click(bar(first).center());
    advance(300);
    click(bar(second).center());
    advance(CLICK_PAUSE + 1);
    EXPECT_THAT(doubleClicked, ElementsAre(second));
    EXPECT_THAT(clicked, SizeIs(1));

    press(bar(first).center());
    // Held for 600 ms, the press becomes a long press, and its release must not add a click as
    // well.
    advance(600);
    release(bar(first).center());
    advance(CLICK_PAUSE + 1);
    EXPECT_THAT(longPressed, ElementsAre(first));
    EXPECT_THAT(clicked, SizeIs(1));
}

TEST_F(GanttTimeline, NavigationKeepsTheCentreAndReportsTheView) {
    open({task("Edit", "2024-01-01", "2024-12-31")});
    std::vector<GanttViewState> views;
    record(GanttEvent::CHANGE_SHOW_DATE, views);
    timeline().setStartAndZoom(at("2024-06-01"), 0);
    const double centre = timeline().getCurrentDate();
    // Level 0 is the finest, so zooming in has nowhere to go and must leave both level and centre
    // alone.
    gantt->zoomIn();
    EXPECT_EQ(timeline().zoom(), 0);
    EXPECT_NEAR(timeline().getCurrentDate(), centre, 10 * MS_PER_SECOND);
    gantt->zoomOut();
    EXPECT_EQ(timeline().zoom(), 1);
    EXPECT_NEAR(timeline().getCurrentDate(), centre, 20 * MS_PER_SECOND);

    // The range is 40 days long, which picks level 10, and its middle is 20 days after 1 March.
    timeline().gotoDateRange(at("2024-03-01"), at("2024-04-10"));
    EXPECT_EQ(timeline().zoom(), 10);
    EXPECT_NEAR(timeline().getCurrentDate(), at("2024-03-21"), MS_PER_DAY);
    timeline().setStartAndZoom(at("2024-05-01"), 9);
    // Calling back() on an empty vector is undefined, so the test must stop here if no view was
    // reported.
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back().zoom, 9);
    EXPECT_NEAR(views.back().startDate, at("2024-05-01"), 1 * MS_PER_DAY);

    // June can also begin a cell in the lower row, so the height of 0 picks the month's cell in
    // the upper one.
    const auto month = findFirst(headerCells(), [&](const auto& cell) {
        return cell->startDate == at("2024-06-01") && cell->localToGlobal({}).y == 0;
    });
    ASSERT_TRUE(month);
    // A click on a header cell goes one level finer, from 9 to 8, and brings the start of that
    // cell to the left edge.
    click(Point{month->localToGlobal({}).x + 20, 10});
    EXPECT_EQ(timeline().zoom(), 8);
    const double onePixel = (timeline().showDateTo() - timeline().showDateFrom()) / timeline().contentWidth();
    EXPECT_NEAR(views.back().startDate, at("2024-06-01"), onePixel) << "the month begins at the left edge";
}

// The arrows stand 5 px inside both ends of the lower header row, 10 px wide: wherever the view stops, the names there
// stand clear of them, and only a name squeezed out of a cell cut by the view's end is left out.
TEST_F(GanttTimeline, TheNamesOfTheLowerHeaderRowStandClearOfItsArrows) {
    open({task("Edit", "2024-03-10 09:00", "2024-03-10 17:00")});
    const double left = timeline().localToGlobal({}).x;
    const double right = left + timeline().width();
    for (int level = 0; level <= 3; ++level)
        for (int minutes = 0; minutes < 60; minutes += 3) {
            // Moves the start in steps of three minutes, 20 positions a level, so that the view's
            // edges cut the cells at many different places.
            timeline().setStartAndZoom(at("2024-03-10 12:00") + minutes * MS_PER_MINUTE, level);
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << minutes << " minutes past noon");
            int names = 0;
            for (const auto& label : findAll<PlainTextField>()) {
                const auto cell = label->closest<GanttCalendarTopPanelCell>();
                // The lower row lies one cell height below the top. Text outside a header cell,
                // such as a bar's label, has no such ancestor and is skipped too.
                if (!cell || cell->localToGlobal({}).y != GanttCalendarTopPanelCell::HEIGHT)
                    continue;
                const double x = label->localToGlobal({}).x;
                // Names wholly outside the view cannot meet an arrow, so they are neither counted
                // nor checked.
                if (x + label->width() <= left || x >= right)
                    continue;
                ++names;
                // The arrow's 5 px inset and 10 px width together take up the first 15 px.
                EXPECT_GE(x, left + 15) << label->text();
                EXPECT_LE(x + label->width(), right - 15) << label->text();
            }
            // Sets a lower limit, so that leaving out too many names cannot pass. In a view 1000
            // px wide with 120 px cells, at least floor(8.33) - 1 = 7 names must be there.
            const double cellWidth = timeline().widthOf(0, Zoom::getZoomSizeDownPanel(Zoom::getTypeFromZoom(level), 0));
            EXPECT_GE(names, std::floor(timeline().width() / cellWidth) - 1) << "the other names are shown";
        }
}

// A name of the upper header row keeps to the part of its cell in view: whole and in view while that part is as wide
// as the name, and left out once it is narrower, never cut by the view's edge nor hidden under the table's splitter
// handle, whose box reaches over the header's left end.
TEST_F(GanttTimeline, TheNamesOfTheUpperHeaderRowStayWholeInViewWhileTheirCellHasRoom) {
    open({task("Edit", "2024-01-01", "2024-12-31")});
    // The left limit is the right side of the splitter's box, which lies inside the timeline. The
    // assertion below confirms that overlap, without which the handle could hide nothing.
    const double left = gantt->leftPanel()->splitter()->getBounds(nullptr).right();
    ASSERT_GT(left, timeline().localToGlobal({}).x);
    const double right = left + timeline().width();
    for (const int level : {3, 6, 9, 12})
        for (int day = 0; day < 40; day += 3) {
            timeline().setStartAndZoom(at("2024-05-20") + day * MS_PER_DAY, level);
            SCOPED_TRACE(testing::Message() << "level " << level << ", day " << day);
            int names = 0;
            for (const auto& label : findAll<PlainTextField>()) {
                const auto cell = label->closest<GanttCalendarTopPanelCell>();
                // Leaves out the lower row, and also names wider than their whole cell, which
                // could not fit wherever the view stood.
                if (!cell || cell->localToGlobal({}).y != 0 || label->width() > cell->width())
                    continue;
                const double cellLeft = cell->localToGlobal({}).x;
                // The width of the cell's part in view. For a view from 300 to 1100 and a 200 px
                // cell at 180 it is 380 - 300 = 80, so a 70 px name must show whole and a 90 px
                // one must be hidden.
                const double shown = std::min(right, cellLeft + cell->width()) - std::max(left, cellLeft);
                if (shown <= 0)
                    continue;
                const double x = label->localToGlobal({}).x;
                if (shown >= label->width()) {
                    ++names;
                    EXPECT_GE(x, left) << label->text();
                    EXPECT_LE(x + label->width(), right) << label->text();
                } else {
                    EXPECT_FALSE(label->visible()) << label->text();
                }
            }
            EXPECT_GE(names, 1) << "a name stands over the view";
        }
}

// Under the months the weeks start again on the 1st, so the last week of a month may be a day or three wide: its
// day number is left out when the cell has no room for it, never cut by the cell's edges.
TEST_F(GanttTimeline, AHeaderNameThatItsCellHasNoRoomForIsLeftOut) {
    open({task("Edit", "2024-01-01", "2024-12-31")});
    for (const int level : {9, 10, 11}) {
        timeline().setStartAndZoom(at("2024-04-01"), level);
        SCOPED_TRACE(testing::Message() << "level " << level);
        int shown = 0;
        for (const auto& label : findAll<PlainTextField>()) {
            const auto cell = label->closest<GanttCalendarTopPanelCell>();
            if (!cell || !label->visible())
                continue;
            ++shown;
            // Measured from the cell's own left edge, so the check does not depend on where the
            // view stands.
            const double x = label->localToGlobal({}).x - cell->localToGlobal({}).x;
            if (x < 0 || x + label->width() > cell->width())
                ADD_FAILURE() << "\"" << label->text() << "\" is cut, in a cell " << cell->width() << " px wide";
        }
        // Hiding all names would also avoid cutting any, so a minimum has to stay visible.
        EXPECT_GE(shown, 5) << "the names that fit are shown";
    }
}

// A bar's day count stands whole in the view or not at all: wherever the view's edges stop, they cut none of it.
TEST_F(GanttTimeline, ABarsDayCountIsNeverCutByTheViewsEdge) {
    const auto edit = task("Edit", "2024-03-10", "2024-03-12");
    const auto grade = task("Grade", "2024-03-11", "2024-03-14");
    open({edit, folder("Cut", {grade})});
    const double left = timeline().localToGlobal({}).x;
    const auto& scrollBar = *timeline().vScrollBar();
    // The vertical scroll bar covers the right end of the timeline, so the usable view ends where
    // the bar begins.
    const double right = left + timeline().width() - (scrollBar.visible() ? scrollBar.width() : 0);
    int leftOut = 0;
    // 120 steps of six hours carry the view's start from 20 February to 20 March, past the bars
    // that begin on 10 and 11 March, so both edges of the view sweep over them.
    for (int step = 0; step < 120; ++step) {
        timeline().setStartAndZoom(at("2024-02-20") + step * 6 * MS_PER_HOUR, 6);
        for (const auto& label : findAll<PlainTextField>()) {
            if (!label->closest<GanttCalendarTaskTool>() || label->text().empty())
                continue;
            const double x = label->localToGlobal({}).x;
            // Three places are allowed: wholly left of the view, wholly inside it, or wholly right
            // of it. Anything else means that an edge cuts the text.
            EXPECT_TRUE(x + label->width() <= left || (x >= left && x + label->width() <= right) || x >= right)
                << label->text() << " at step " << step;
        }
        for (const auto& item : {edit, grade}) {
            const auto bar = timeline().toolOf(item);
            // Counts the cases where the bar's right end is in view but its label is left out.
            const double end = bar->localToGlobal({bar->width(), 0}).x;
            leftOut += end > left && end < right && !bar->labelShown();
        }
    }
    // Without this the test could pass with no label ever having met an edge.
    EXPECT_GT(leftOut, 0) << "the view's edges crossed a day count, which was left out";
}

// A bar below the view while the view moves across must have its day count judged when a scroll brings it in.
TEST_F(GanttTimeline, ABarScrolledIntoViewShowsItsDayCountOnlyWhereItIsWhole) {
    GanttTaskItems items;
    // The 25 rows put Grade below the view until the wheel is turned.
    for (int index = 0; index < 25; ++index)
        items.push_back(task("Row " + std::to_string(index), "2024-02-01", "2024-02-02", index + 1));
    const auto grade = task("Grade", "2024-03-11", "2024-03-14", 100);
    items.push_back(grade);
    open(items);
    const double left = timeline().localToGlobal({}).x;
    const double right = left + timeline().width() - timeline().vScrollBar()->width();
    // Searches the bar's own children rather than the display, so it finds the day count even
    // while it is hidden. It returns null if no child has text.
    const auto dayCount = [&]() -> Ref<PlainTextField> {
        const auto bar = barOf(grade);
        for (int index = 0; index < bar->numChildren(); ++index)
            if (const auto label = bar->getChildAt(index).as<PlainTextField>(); label && !label->text().empty())
                return label;
        return nullptr;
    };
    // whole counts the labels that lie entirely in view, and cut those that are partly in view.
    // Both must end above zero, or one of the two outcomes was never met.
    int whole = 0;
    int cut = 0;
    for (int step = 0; step < 80; ++step) {
        // The order matters: the wheel first takes Grade off the display, then the view moves
        // across, and the second wheel brings the bar back. Its label can then not rely on a
        // decision made for the earlier position.
        wheel({800, 300}, 100);
        ASSERT_FALSE(barOf(grade)->parent());
        timeline().setStartAndZoom(at("2024-03-01") + step * 6 * MS_PER_HOUR, 6);
        wheel({800, 300}, -100);
        // Beyond either side of the view it is not on the display.
        if (!barOf(grade)->parent())
            continue;
        const auto label = dayCount();
        ASSERT_TRUE(label);
        const double x = label->localToGlobal({}).x;
        const bool inView = x >= left && x + label->width() <= right;
        // Works in both directions: a label that fits must show, and one that does not must be
        // hidden.
        EXPECT_EQ(label->visible(), inView) << "at step " << step;
        (inView ? whole : cut) += label->localToGlobal({label->width(), 0}).x > left && x < right;
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(cut, 0) << "the view's edge crossed the day count";
}

TEST_F(GanttTimeline, ARangeDrawnOnTheEmptyGridIsReportedAndASmallDragOnlyClearsTheSelection) {
    const auto edit = task("Edit", "2024-03-10", "2024-03-11");
    open({edit});
    timeline().setStartAndZoom(at("2024-03-01"), 6);
    std::vector<GanttTimeRange> ranges;
    record(GanttEvent::SELECT_RANGE, ranges);
    // Selects a line first, so that the small drag has something to clear.
    timeline().setSelectedTaskLine(edit);
    drag({700, 400}, {708, 400}, 2);
    EXPECT_THAT(ranges, IsEmpty());
    EXPECT_FALSE(timeline().selectedTaskLine());
    // Drawn from right to left, yet the range reported must still have its start before its end.
    drag({700, 400}, {600, 400}, 4);
    ASSERT_THAT(ranges, SizeIs(1));
    EXPECT_LT(ranges[0].start, ranges[0].end);
}

TEST_F(GanttTimeline, APinchStepsOneLevelAtATimeAndADesktopPanCountsOverTheHeader) {
    open({task("Edit", "2024-01-01", "2024-12-31")});
    timeline().setStartAndZoom(at("2024-06-01"), 3);
    GestureEvent closing;
    closing.scaleX = 0.9;
    // The 20 events come 50 ms apart, one second in all. At one level per 300 ms that allows at
    // most four steps, from 3 to 7, and at least two must happen.
    for (int step = 0; step < 20; ++step) {
        timeline().dispatchEvent(GestureEvent::GESTURE_ZOOM, closing);
        advance(50);
    }
    EXPECT_GE(timeline().zoom(), 5);
    EXPECT_LE(timeline().zoom(), 7) << "at most one level in 300 ms";

    GestureEvent pan;
    pan.offsetX = -3;
    const double before = timeline().offset();
    // On the desktop the pointer's place decides: the same pan is ignored over the body and
    // applied over the header, where -3 moves the content by -30 px.
    moveMouse({800, 300});
    timeline().dispatchEvent(GestureEvent::GESTURE_PAN, pan);
    EXPECT_EQ(timeline().offset(), before) << "over the middle of the body";
    moveMouse({800, 20});
    timeline().dispatchEvent(GestureEvent::GESTURE_PAN, pan);
    EXPECT_EQ(timeline().offset(), before - 30);
}

TEST_F(GanttTimeline, OnATabletHeaderDragsWaitForTwentyPixelsAndPansAreSummed) {
    // Set before open(), so that the chart is built as on a tablet. The scroll bar's height of 20
    // shows that it was.
    const Platform::Scope tablet("IOS");
    open({task("Edit", "2024-01-01", "2024-12-31")});
    timeline().setStartAndZoom(at("2024-06-01"), 6);
    EXPECT_EQ(timeline().hScrollBar()->height(), 20);
    const Point header = timeline().localToGlobal({400, 40});
    const double start = timeline().offset();
    press(header);
    moveMouse({header.x - 15, header.y});
    EXPECT_EQ(timeline().offset(), start) << "less than 20 px";
    // Once the limit is passed the whole 30 px count, not just the part beyond 20.
    moveMouse({header.x - 30, header.y});
    EXPECT_EQ(timeline().offset(), start - 30);
    release({header.x - 30, header.y});

    const int level = timeline().zoom();
    // A plain click on a header cell would zoom. Here 5 px of movement is too little to scroll but
    // enough to stop being a click.
    press(header);
    moveMouse({header.x - 5, header.y});
    release({header.x - 5, header.y});
    EXPECT_EQ(timeline().zoom(), level) << "a press that moved does not zoom";

    GestureEvent pan;
    pan.offsetX = -2;
    const double before = timeline().offset();
    // Each pan of -2 is worth -20 px. The first goes through at once, and the other two are held
    // and add -40 when the time window ends.
    for (int step = 0; step < 3; ++step)
        timeline().dispatchEvent(GestureEvent::GESTURE_PAN, pan);
    EXPECT_EQ(timeline().offset(), before - 20) << "the first applies at once, the others wait";
    advance(200);
    EXPECT_EQ(timeline().offset(), before - 60) << "the window applies what it summed";
}

} // namespace
} // namespace qb::test
