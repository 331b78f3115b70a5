/*
 * Drives the table on the chart's left with simulated input and checks what its rows show and what
 * the chart reports. Most tests take the same path: open() builds the chart, rowPoint() gives a
 * place on a row, a click, drag or move is sent there, and the outcome is read from the table, the
 * timeline, the items or a recorded list. The table raises events which the chart answers, so some
 * tests listen on the table itself. A click on a name is settled only after CLICK_PAUSE, so the
 * tests let that pass before an unrelated press.
 */
#include "platform/input/gesture_event.h"
#include "platform/text/plain_text_field.h"
#include "ui/kit/qb_horisontal_scroll_bar.h"
#include "widgets/gantt/events/change_num_event.h"
#include "widgets/gantt/gantt_fixture.h"
#include "widgets/gantt/leftpanel/gantt_left_panel_row.h"
#include "widgets/gantt/leftpanel/ui/gantt_left_panel_percent_picker.h"

namespace qb::test {
namespace {

using Column = GanttLeftPanelRow::Column;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class GanttTable : public GanttFixture {
protected:
    std::vector<std::string> titles() const {
        return mapped(table().shownRows(), [](const auto& item) { return item->title; });
    }
    // Works on an item alone, with no chart open. Format 1 writes the day first and format 0 the
    // month.
    static std::string textOf(const Ref<GanttTaskItemVO>& item, Column column, unsigned format = 1) {
        return GanttLeftPanelRow::text(*item, column, format);
    }

    // Serves as an owner for subscriptions apart from the chart, so the chart's own handler can be
    // removed by owner while the test's stays.
    struct Listener : Object {};
    const Ref<Listener> listener = make<Listener>();
};

TEST_F(GanttTable, CellsShowDaysDatesAndTheFoldersMeanProgress) {
    const auto milestone = task("Premiere", "2024-03-05", "2024-03-05");
    milestone->isMileStone = true;
    const auto half = task("Half", "2024-03-05 09:00", "2024-03-05 09:30");
    // 47 hours still give one day and 48 give two. A task that ends before it starts reads as one
    // day, the same least value as half an hour.
    const struct {
        const char* start;
        const char* end;
        const char* text;
    } lengths[] = {{"2024-03-05 09:00", "2024-03-05 09:30", "1 day"},
                   {"2024-03-05 00:00", "2024-03-06 23:00", "1 day"},
                   {"2024-03-05 00:00", "2024-03-07 00:00", "2 days"},
                   {"2024-03-07 00:00", "2024-03-05 00:00", "1 day"}};
    for (const auto& row : lengths)
        EXPECT_EQ(textOf(task("T", row.start, row.end), Column::DURATION), row.text) << row.start;
    // A milestone's cell says "0 day", whereas the label on its bar is empty.
    EXPECT_EQ(textOf(milestone, Column::DURATION), "0 day");
    const auto dateless = task("Undated", "2024-03-05", "2024-03-06");
    // Without an end there is no finish date to write, but the duration still falls back to one
    // day.
    dateless->setEndDate(NAN);
    EXPECT_EQ(textOf(dateless, Column::DURATION), "1 day") << "as its bar reads";
    EXPECT_EQ(textOf(dateless, Column::FINISH), "");
    EXPECT_EQ(textOf(milestone, Column::START), "05.03.2024");
    EXPECT_EQ(textOf(milestone, Column::START, 0), "03.05.2024");
    const auto other = task("Other", "2024-03-01", "2024-03-09");
    half->setProgress(30);
    other->setProgress(45);
    // The mean of 30 and 45 is 37.5, and the fraction is dropped.
    EXPECT_EQ(textOf(folder("F", {half, other}), Column::PERCENT), "37%");
    EXPECT_EQ(textOf(task("Zero", "2024-03-01", "2024-03-02"), Column::PERCENT), "0%");
}

TEST_F(GanttTable, A440PxTableHasTheFiveColumnsAndANameColumnThatGrowsWithIt) {
    open({task("Edit", "2024-03-10", "2024-03-11")});
    // 120 and four times 80 make 440, so nothing is left over to scroll.
    EXPECT_THAT(table().columns().width, ElementsAre(120, 80, 80, 80, 80));
    EXPECT_FALSE(table().hScrollBar()->visible()) << "the columns fill the table exactly";
    table().setWidth(1000);
    // 200 is a fifth of 1000 px. A fifth of 440 would be 88, less than the 120 px the column never
    // goes below.
    EXPECT_EQ(table().columns().width[Column::NAME], 200);
    EXPECT_EQ(timeline().x(), 1000) << "the timeline follows the splitter";
    // The chart is 1200 px wide, so a table of 1000 leaves 200 for the timeline.
    EXPECT_EQ(timeline().width(), 200);
    table().setSectorName(0, "Project/Task name");
    EXPECT_TRUE(find("Project/Task name"));
}

TEST_F(GanttTable, StripesAndSplitterEndAtTheWidgetsLowerEdge) {
    open({task("Edit", "2024-03-10", "2024-03-11")});
    // 615 px cuts the last row in half; 1000 px is the table of a full HD window. Outlines add half a pixel.
    for (const double height : {615.0, 400.0, 1000.0}) {
        gantt->setHeight(height);
        // Bounds are taken in the chart's own coordinates, where its lower edge is simply its
        // height.
        const Rect drawn = table().getBounds(gantt.get());
        EXPECT_LE(drawn.y + drawn.height, height + 0.5) << height;
        const Rect splitter = table().splitter()->getBounds(gantt.get());
        EXPECT_NEAR(splitter.y + splitter.height, height, 0.5) << "the bar runs down the whole table";
        EXPECT_NEAR(splitter.y, -10, 0.5)
            << "the handle's box stands half above the header, clear of the timeline's captions";
    }
}

TEST_F(GanttTable, FoldingHidesRowsOnBothSidesAndASubFolderKeepsItsOwnState) {
    const auto leaf = task("Leaf", "2024-03-10", "2024-03-11");
    const auto sub = folder("Sub", {leaf});
    const auto top = folder("Top", {sub, task("Sibling", "2024-03-12", "2024-03-13")});
    open({top, task("After", "2024-03-14", "2024-03-15")});
    EXPECT_THAT(titles(), ElementsAre("Top", "Sub", "Leaf", "Sibling", "After"));
    // Sub is row 1 and also one level deep, and the arrow's x depends on the depth, not on the
    // row.
    click(rowPoint(1, GanttLeftPanelRow::arrowX(1)));
    EXPECT_THAT(titles(), ElementsAre("Top", "Sub", "Sibling", "After"));
    click(rowPoint(0, GanttLeftPanelRow::arrowX(0)));
    EXPECT_THAT(titles(), ElementsAre("Top", "After"));
    EXPECT_THAT(timeline().tools(), SizeIs(2)) << "the timeline shows the same rows";
    // Opening Top again must not open Sub as well: Leaf stays out because Sub was folded on its
    // own.
    click(rowPoint(0, GanttLeftPanelRow::arrowX(0)));
    EXPECT_THAT(titles(), ElementsAre("Top", "Sub", "Sibling", "After"));
    // Folding is written to the item's visible flag, which is how both sides come to leave out the
    // same rows.
    EXPECT_FALSE(leaf->visible);
    EXPECT_FALSE(table().opened(sub));
    // Moves the timeline to the days of these tasks before the bar's place is read.
    timeline().setStartAndZoom(at("2024-03-09"), 6);
    // Sibling is now row 2. Taking 15 from the row's middle gives its top edge, where the 30 px
    // bar has to begin.
    EXPECT_EQ(bar(top->subtasks[1]).y, rowPoint(2).y - 15);
}

TEST_F(GanttTable, ANameCellPressJumpsAndItsReleaseIsAClickADoubleClickOrALongPress) {
    const auto edit = task("Edit", "2024-03-10", "2024-04-19");
    open({edit, task("Mix", "2024-03-11", "2024-03-12")});
    GanttTaskItems doubles;
    GanttTaskItems longs;
    GanttTaskItems selections;
    record(GanttEvent::TASK_LEFT_PANEL_DOUBLE_CLICK, doubles);
    record(GanttEvent::TASK_LEFT_PANEL_LONG_PRESS, longs);
    record(GanttEvent::SELECT_TASK_LINE, selections);
    click(rowPoint(0));
    // The jump is checked before any time passes, so it does not wait for the click to be settled.
    // Level 10 is what the zoom helper gives for a span of 40 days.
    EXPECT_EQ(timeline().zoom(), 10) << "the timeline shows the item's 40 days";
    advance(CLICK_PAUSE + 1);
    // The selection does wait for the pause, since until then a second click could still turn it
    // into a double click.
    EXPECT_THAT(selections, ElementsAre(edit));
    EXPECT_EQ(timeline().selectedTaskLine(), edit);

    // The two clicks land on different rows within the pause. They still count as a double click,
    // reported for the row clicked last, and select nothing new.
    click(rowPoint(1));
    advance(300);
    click(rowPoint(0));
    advance(CLICK_PAUSE + 1);
    EXPECT_THAT(doubles, ElementsAre(edit));
    EXPECT_THAT(selections, SizeIs(1));

    press(rowPoint(0));
    // Holding for 600 ms, longer than the 500 ms pause, makes the release a long press, which
    // leaves the selection alone.
    advance(600);
    release(rowPoint(0));
    advance(CLICK_PAUSE + 1);
    EXPECT_THAT(longs, ElementsAre(edit));
    EXPECT_THAT(selections, SizeIs(1));
}

TEST_F(GanttTable, ARowDragNamesTheRowAboveTheDropAndNeverTheDraggedSubtree) {
    const auto child = task("Child", "2024-03-10", "2024-03-11");
    const auto film = folder("Film", {child});
    const auto edit = task("Edit", "2024-03-12", "2024-03-13");
    open({film, edit, task("Mix", "2024-03-14", "2024-03-15")});
    std::vector<GanttRowMove> moves;
    table().on(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, listener.get(),
               [&moves](const GanttRowMove& move) { moves.push_back(move); });
    const Point dragged = rowPoint(2);
    // Film's row begins at y 50, but the row named changes 10 px into each row: 55 is still above
    // Film, 60 to 89 name Film, and 90 names Child. Below all rows the last one, Mix, is named.
    const struct {
        double y;
        const char* to;
    } drops[] = {{55, nullptr}, {60, "Film"}, {89, "Film"}, {90, "Child"}, {400, "Mix"}};
    for (const auto& drop : drops) {
        moves.clear();
        // The table answers the drop itself; the widget's own re-parenting is shown apart.
        table().off(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, gantt.get());
        drag(dragged, {dragged.x, drop.y}, 4);
        ASSERT_THAT(moves, SizeIs(1)) << drop.y;
        // A drop above the first row carries no target. It is spelled "none" here so that a
        // mismatch reads clearly.
        EXPECT_EQ(moves[0].to ? moves[0].to->title : "none", drop.to ? drop.to : "none") << drop.y;
        // Lets the pause run out, so that the next drag's press does not pair up with this one.
        advance(CLICK_PAUSE + 1);
    }
    moves.clear();
    // Film may go neither after its own child nor after itself, as it would have to move into or
    // next to its own subtree.
    drag(rowPoint(0), rowPoint(1), 4);
    drag(rowPoint(0), rowPoint(0, 70), 4);
    EXPECT_THAT(moves, IsEmpty()) << "a folder dropped on itself or its child";
    advance(CLICK_PAUSE + 1);
    // This is 8 px to the side, short of the distance at which a press becomes a row drag.
    drag(dragged, {dragged.x + 8, dragged.y}, 2);
    EXPECT_THAT(moves, IsEmpty()) << "under 10 px it is a click";
}

// Another user's change rebuilds the chart from new items, which the rows of a drag in progress no longer name.
TEST_F(GanttTable, ARebuildDuringARowDragEndsTheDragAndMovesNothing) {
    open({task("Shoot", "2024-03-10", "2024-03-11"), task("Edit", "2024-03-12", "2024-03-13"),
          task("Mix", "2024-03-14", "2024-03-15")});
    std::vector<GanttRowMove> moves;
    table().on(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, listener.get(),
               [&moves](const GanttRowMove& move) { moves.push_back(move); });
    // The ghost repeats the dragged row's name, so one more "Edit" on the stage shows that it is
    // there. Counts are compared because the name may already stand in several places.
    const auto editsShown = [] { return std::ranges::count(shownTexts(), std::string("Edit")); };
    const long before = editsShown();
    const Point start = rowPoint(1);
    press(start);
    // The first step of 20 px is already beyond the 10 px that separate a click from a drag.
    for (const double down : {20, 40, 60})
        moveMouse({start.x, start.y + down});
    ASSERT_GT(editsShown(), before) << "the ghost shows";
    gantt->removeAll();
    // The titles are the same but the items are new objects in another order, so the item being
    // dragged is no longer part of the chart.
    gantt->addTasks({task("Mix", "2024-03-14", "2024-03-15"), task("Shoot", "2024-03-10", "2024-03-11"),
                     task("Edit", "2024-03-12", "2024-03-13")});
    // The mouse goes on as if nothing had happened. Neither the move nor the release may bring the
    // ended drag back.
    moveMouse({start.x, start.y + 70});
    release({start.x, start.y + 70});
    EXPECT_THAT(moves, IsEmpty());
    EXPECT_THAT(titles(), ElementsAre("Mix", "Shoot", "Edit"));
    EXPECT_EQ(editsShown(), before) << "the ghost is gone";
}

TEST_F(GanttTable, AViewerCannotDragRowsOrPickProgress) {
    const auto edit = task("Edit", "2024-03-12", "2024-03-13");
    open({task("Shoot", "2024-03-10", "2024-03-11"), edit});
    // Set after the chart is open, so the permission has to be looked up when the gesture comes
    // and not only when the rows are built.
    gantt->style()->allowEdit = false;
    std::vector<GanttRowMove> moves;
    table().on(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, listener.get(),
               [&moves](const GanttRowMove& move) { moves.push_back(move); });
    drag(rowPoint(1), rowPoint(0), 4);
    EXPECT_THAT(moves, IsEmpty());
    EXPECT_EQ(gantt->tasks().back(), edit);
    // 40 px is the middle of the 80 px progress column, where the percent text stands and a press
    // would otherwise open the picker.
    click(rowPoint(1, table().columns().x[Column::PERCENT] + 40));
    EXPECT_FALSE(table().percentPicker()->visible());
}

TEST_F(GanttTable, ThePercentPickerStartsNearTheProgressAndSetsIt) {
    const auto edit = task("Edit", "2024-03-12", "2024-03-13");
    edit->setProgress(45);
    const auto milestone = task("Premiere", "2024-03-14", "2024-03-14");
    milestone->isMileStone = true;
    const auto film = folder("Film", {edit, task("Mix", "2024-03-14", "2024-03-15")});
    open({film, milestone});
    const double percentX = table().columns().x[Column::PERCENT] + 40;
    // The rows are Film, Edit, Mix and Premiere, numbered 0 to 3.
    click(rowPoint(0, percentX));
    EXPECT_FALSE(table().percentPicker()->visible()) << "a folder's progress is its children's";
    // The nearest value wins, the first of two equally near.
    for (const auto& [picker, wanted, shown] : {std::tuple{table().percentPicker(), 45, 40},
                                                {table().percentPicker(), 46, 50},
                                                {table().percentPicker(), 100, 100},
                                                {table().milestonePercentPicker(), 50, 0},
                                                {table().milestonePercentPicker(), 51, 100}}) {
        // 45 is 5 away from both 40 and 50, so the earlier value, 40, is taken, while 46 is nearer
        // to 50. A milestone can only be 0 or 100, so its picker turns at 51.
        picker->setSelectedValue(wanted);
        EXPECT_EQ(picker->selectedValue(), shown) << wanted;
    }
    // A milestone has a picker of its own, since it is either open or done.
    click(rowPoint(3, percentX));
    EXPECT_TRUE(table().milestonePercentPicker()->visible());
    EXPECT_THAT(table().milestonePercentPicker()->values(), ElementsAre(0, 100));
    click({5, 590});
    click(rowPoint(1, percentX));
    const auto& picker = table().percentPicker();
    ASSERT_TRUE(picker->visible());
    EXPECT_EQ(picker->selectedValue(), 40);
    // The cells count up from 0 in tens, so the cell at index 9 sets 90. The 20 px reach into that
    // cell.
    click(picker->localToGlobal({GanttLeftPanelPercentPicker::DEFAULT_CELL_WIDTH * 9 + 20, 15}));
    EXPECT_EQ(edit->progress(), 90u);
    EXPECT_THAT(changed, ElementsAre(edit));
    EXPECT_FALSE(picker->visible());
    // Edit's 90 and Mix's 0 have the mean 45.
    EXPECT_EQ(film->progress(), 45u);
    EXPECT_TRUE(find("45%")) << "the folder's row shows the new mean";

    // Left alone, the strip goes a second after the pointer left it, unless the pointer comes back.
    click(rowPoint(1, percentX));
    const auto over = [&picker](int cell) {
        return picker->localToGlobal({GanttLeftPanelPercentPicker::DEFAULT_CELL_WIDTH * cell + 20, 10});
    };
    moveMouse(over(2));
    moveMouse(over(3));
    moveMouse({5, 590});
    // 900 ms are short of the second after which the strip would go.
    advance(900);
    moveMouse(over(4));
    // 1800 ms have passed since the pointer first left. The strip still shows, so coming back
    // stopped the countdown and did not merely delay it.
    advance(900);
    EXPECT_TRUE(picker->visible());
    moveMouse({5, 590});
    // Leaving once more starts a full second afresh, and this time nothing interrupts it.
    advance(1001);
    EXPECT_FALSE(picker->visible());
    click(rowPoint(1, percentX));
    EXPECT_TRUE(picker->visible()) << "it opens again at once";
}

TEST_F(GanttTable, TheHoverStripStaysWhereThePointerIsWhileTheRowsScroll) {
    GanttTaskItems items;
    for (int index = 0; index < 40; ++index)
        items.push_back(task("Shot " + std::to_string(index), "2024-03-10", "2024-03-11"));
    open(items);
    // Row 2 has its middle at y 125, so the pointer is at 115, inside the row from 110 to 140.
    const Point pointer = rowPoint(2, 60) - Point{0, 10};
    moveMouse(pointer);
    EXPECT_EQ(table().hoverY(), 110);
    // Row tops now stand at 5, 35, 65, 95 and 125. The strip's old top, 110, lies in the row from
    // 95 to 125, and so does the pointer.
    table().setColumsContainerY(-45);
    EXPECT_EQ(table().hoverY(), 95) << "the row of the new grid that holds the strip's old top";
    // A wheel scrolls in steps smaller than a row; the strip must not creep along with the rows.
    for (const double offset : {-50.0, -60.0, -70.0, -85.0, -100.0, -75.0}) {
        table().setColumsContainerY(offset);
        // The strip has to cover y 115 at each offset. At -60 there are row tops at 80 and 110,
        // and only 110 will do: a strip from 80 ends at 110, short of the pointer.
        EXPECT_LE(table().hoverY(), pointer.y) << "at " << offset;
        EXPECT_GT(table().hoverY() + 30, pointer.y) << "at " << offset;
    }
}

TEST_F(GanttTable, TheValueUnderThePointerLightsUp) {
    open({task("Edit", "2024-03-12", "2024-03-14")});
    const auto colour = [](const std::string& text) { return find(text).as<PlainTextField>()->textColor(); };
    // Read before the pointer comes over the text, as the value it must return to.
    const Color plain = colour("2 days");
    const double duration = table().columns().x[Column::DURATION] + 40;
    moveMouse(rowPoint(0, duration));
    EXPECT_EQ(colour("2 days"), 0xFFFFFFu);
    moveMouse(rowPoint(0, table().columns().x[Column::PERCENT] + 40));
    EXPECT_EQ(colour("2 days"), plain);
    EXPECT_EQ(colour("0%"), 0xFFFFFFu);
    // Just 2 px into the 80 px cell, left of the text, so the pointer is in the column but on no
    // value.
    moveMouse(rowPoint(0, duration - 38));
    EXPECT_EQ(colour("0%"), plain) << "beside the text the cell is the empty row";
    EXPECT_EQ(colour("Edit"), 0x48B7F1u) << "a name keeps its item's colour";
}

// The highlight is the blue of a default project: such a name, and any other that would melt into it, is written white
// while its row is selected, and takes its own colour back when the row is let go. Names that stand out keep theirs.
TEST_F(GanttTable, ASelectedRowsNameCanBeRead) {
    const struct {
        Color own;
        Color selected;
    } names[] = {{0x48B7F1, 0xFFFFFF}, {0x3070C0, 0xFFFFFF}, {0xDCDCDC, 0xDCDCDC}, {0xFFE680, 0xFFE680}};
    // Each pass opens a new chart, so no selection is carried over from the colour before.
    for (const auto& [own, selected] : names) {
        const auto edit = task("Edit", "2024-03-12", "2024-03-14");
        edit->color = own;
        const auto mix = task("Mix", "2024-03-12", "2024-03-14");
        open({edit, mix});
        const auto colour = [](const std::string& text) { return find(text).as<PlainTextField>()->textColor(); };
        click(rowPoint(0));
        // The row is selected only once the click is settled, so the colour must not be read
        // earlier.
        advance(CLICK_PAUSE + 1);
        ASSERT_EQ(table().selectedTaskLine(), edit);
        EXPECT_EQ(colour("Edit"), selected) << std::hex << own;
        // Selecting Mix lets go of Edit, which must then return to its own colour.
        table().setSelectedTaskLine(mix);
        EXPECT_EQ(colour("Edit"), own) << std::hex << own;
        // Mix has the fixture's default colour, the same blue as the first case, so it turns white
        // as well.
        EXPECT_EQ(colour("Mix"), 0xFFFFFFu);
    }
}

TEST_F(GanttTable, ATapOffTheTextsOffersAnHourFromTenToday) {
    const auto edit = task("Edit", "2024-03-12", "2024-03-13");
    open({edit}, "2024-03-10 16:20");
    std::vector<GanttTimeRange> ranges;
    record(GanttEvent::SELECT_RANGE, ranges);
    std::vector<GanttTimeRange> jumps;
    table().on(GanttLeftPanelEvent::LEFT_PANEL_DURATION_DOWN, listener.get(),
               [&jumps](const GanttTimeRange& range) { jumps.push_back(range); });
    // Moving 6 px is enough to keep a press on the empty area from counting as a tap, so no hour
    // is offered.
    drag({100, 400}, {106, 400}, 2);
    EXPECT_THAT(ranges, IsEmpty());
    // The hour depends on today's date alone. At 16:20 it is already past and is offered all the
    // same.
    const GanttTimeRange hour{at("2024-03-10 10:00"), at("2024-03-10 11:00")};
    // Below the rows, past the end of a name, and beside the text of a date.
    const double start = table().columns().x[Column::START];
    for (const Point spot : {Point{100, 400}, rowPoint(0, 115), rowPoint(0, start + 3)}) {
        ranges.clear();
        click(spot);
        EXPECT_THAT(ranges, ElementsAre(hour)) << spot.x << ", " << spot.y;
    }
    // A press beside a text must not raise the jump event, which belongs to the name and the
    // duration themselves.
    EXPECT_THAT(jumps, IsEmpty());
    ranges.clear();
    click(rowPoint(0, 60));
    click(rowPoint(0, table().columns().x[Column::DURATION] + 40));
    EXPECT_THAT(jumps, SizeIs(2)) << "the name and the duration";
    EXPECT_THAT(ranges, IsEmpty());

    // A tap on the empty part of the selected row clears the selection too, after offering the hour.
    GanttTaskItems selections;
    // Recorded before the pause ends, so the list also catches the selection that the earlier
    // click on the name brings about.
    record(GanttEvent::SELECT_TASK_LINE, selections);
    advance(CLICK_PAUSE + 1);
    ASSERT_EQ(table().selectedTaskLine(), edit);
    click(rowPoint(0, 115));
    EXPECT_THAT(ranges, SizeIs(1));
    EXPECT_FALSE(table().selectedTaskLine());
    // Clearing the selection is reported too, as an entry without an item.
    EXPECT_THAT(selections, ElementsAre(edit, nullptr));
}

TEST_F(GanttTable, DroppedRowsAreReparentedAndReported) {
    const auto child = task("Child", "2024-03-10", "2024-03-11");
    const auto inner = task("Inner", "2024-03-10", "2024-03-11");
    const auto film = folder("Film", {child, inner});
    const auto edit = task("Edit", "2024-03-12", "2024-03-13");
    const auto sound = folder("Sound", {task("Mix", "2024-03-14", "2024-03-15")});
    open({film, edit, sound});
    std::vector<GanttParentChange> moves;
    record(GanttEvent::TASK_CHANGE_PARENT, moves);
    const auto titlesOf = [](const GanttTaskItems& items) {
        return mapped(items, [](const auto& item) { return item->title; });
    };
    // The event is sent straight to the table, so each step names its row and target exactly and
    // tests only the chart's answer. The first item is moved, the second is the row above the
    // drop.
    table().dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, GanttRowMove{edit, sound});
    EXPECT_THAT(titlesOf(sound->subtasks), ElementsAre("Edit", "Mix")) << "a leaf enters a folder first";
    EXPECT_EQ(moves.back().parent, sound);
    // Child is a leaf, so Edit goes after it within the same parent. That also takes Edit out of
    // Sound, where the step before had put it.
    table().dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, GanttRowMove{edit, child});
    EXPECT_THAT(titlesOf(film->subtasks), ElementsAre("Child", "Edit", "Inner"));
    EXPECT_EQ(moves.back().parent, film);
    table().dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, GanttRowMove{sound, film});
    EXPECT_THAT(titlesOf(gantt->tasks()), ElementsAre("Film", "Sound")) << "a folder goes after its target";
    // With no row above, the item becomes the first at the top level, and the report then carries
    // no parent.
    table().dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, GanttRowMove{inner, nullptr});
    EXPECT_THAT(titlesOf(gantt->tasks()), ElementsAre("Inner", "Film", "Sound"));
    EXPECT_FALSE(moves.back().parent);
    EXPECT_THAT(moves, SizeIs(4));
    // The flat list, the table's rows and the timeline's bars must all follow the new tree. Sound
    // has only Mix left, and Edit stands between Film's own children.
    EXPECT_THAT(titlesOf(gantt->lineTasks()), ElementsAre("Inner", "Film", "Child", "Edit", "Sound", "Mix"));
    EXPECT_THAT(titles(), ElementsAre("Inner", "Film", "Child", "Edit", "Sound", "Mix"));
    EXPECT_THAT(timeline().tools(), SizeIs(6));

    // With editing off, the chart has to turn the event down itself, as no drag stands in front of
    // it here.
    gantt->style()->allowEdit = false;
    table().dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, GanttRowMove{film, nullptr});
    EXPECT_THAT(titlesOf(gantt->tasks()), ElementsAre("Inner", "Film", "Sound")) << "nor by a direct call";
    EXPECT_THAT(moves, SizeIs(4));
}

TEST_F(GanttTable, TheNameColumnsEdgeResizesItAndAWideTableScrollsSideways) {
    open({task("Edit", "2024-03-10", "2024-03-11")});
    const Point edge = table().sectorEdge()->localToGlobal({});
    // The pointer ends at x 60, which would make the column 60 px wide.
    drag({edge.x, 25}, {60, 25}, 4);
    EXPECT_EQ(table().columns().width[Column::NAME], 120) << "never below its least width";
    drag({edge.x, 25}, {300, 25}, 4);
    EXPECT_EQ(table().columns().width[Column::NAME], 300);
    EXPECT_TRUE(table().hScrollBar()->visible()) << "the columns now need 620 px";
    // A pan moves the columns sideways, ten pixels for each, and hands its vertical part to the timeline as a wheel.
    std::vector<MouseEvent> wheels;
    record(MouseEvent::MOUSE_WHEEL, wheels);
    // The edge stands at the scroll offset plus the name column's 300 px, so taking 300 away
    // leaves the offset.
    const auto columnsX = [this] { return table().sectorEdge()->localToGlobal({}).x - 300; };
    GestureEvent pan;
    pan.offsetX = -3;
    pan.offsetY = 6;
    table().dispatchEvent(GestureEvent::GESTURE_PAN, pan);
    // Three pixels of pan, ten for each, make 30.
    EXPECT_EQ(columnsX(), -30);
    // This asks for 1000 px more, but the columns stop once their right edge meets the table's:
    // 440 less 620 is -180.
    pan.offsetX = -100;
    table().dispatchEvent(GestureEvent::GESTURE_PAN, pan);
    EXPECT_EQ(columnsX(), 440 - 620) << "no further than the last column's edge";
    // Each pan passes its vertical part on, even the one whose sideways part was cut short.
    ASSERT_THAT(wheels, SizeIs(2));
    EXPECT_EQ(wheels[0].delta, 6);
    table().setWidth(880);
    // The drag set the column to 300 of 440 px. Doubling the table to 880 keeps that share and
    // gives 600.
    EXPECT_EQ(table().columns().width[Column::NAME], 600) << "the column keeps its share of the table";
}

// A name too long for its column ends in "..." before the column's edge instead of being cut inside a letter, at any
// depth, and shows whole again once the column is wide enough.
TEST_F(GanttTable, ANameTooLongForItsColumnEndsInDots) {
    const std::string name = "Colour grading of the second reel";
    open({folder(name, {task(name, "2024-03-10", "2024-03-11")})});
    // Asks the rows for the text they write, since the items' titles stay whole.
    const auto namesShown = [] {
        return mapped(findAll<GanttLeftPanelRow>(), [](const auto& row) { return row->shownText(Column::NAME); });
    };
    const auto columnRight = [this] { return table().sectorEdge()->localToGlobal({}).x; };
    // The folder and its child have the same name, but the child's starts further in and has less
    // room before the same edge.
    ASSERT_THAT(namesShown(), SizeIs(2));
    for (const std::string& shown : namesShown()) {
        EXPECT_TRUE(shown.starts_with("Colour") && shown.ends_with("...")) << shown;
        // The dots have to fit as well, so the right end of the shortened text is measured against
        // the column's edge.
        EXPECT_LE(find(shown)->getBounds(nullptr).right(), columnRight()) << shown;
    }
    drag({columnRight(), 25}, {440, 25}, 4);
    EXPECT_THAT(namesShown(), ElementsAre(name, name));
}

// A nested name stands 10 px further in for each level below the top one, and 5 px more at the first: 20, 35 and 45 px
// from the name column's left edge, so that the tree reads from the names themselves.
TEST_F(GanttTable, NestedNamesAreIndentedByTheirDepth) {
    const auto grading = task("Grading", "2024-03-10", "2024-03-11");
    open({folder("Scene", {folder("Reel", {grading})})});
    // Positions are taken relative to the table's left edge, where the name column begins while
    // nothing is scrolled sideways.
    const double left = table().localToGlobal({}).x;
    const struct {
        const char* name;
        double x;
    } rows[] = {{"Scene", 20}, {"Reel", 35}, {"Grading", 45}};
    for (const auto& [name, x] : rows)
        EXPECT_EQ(find(name)->localToGlobal({}).x - left, x) << name;
}

TEST_F(GanttTable, DeleteModeTicksRowsAndBarsAlike) {
    const auto edit = task("Edit", "2024-03-12", "2024-03-13");
    open({edit});
    // Brings the bar's days into view, so that the click on its middle further down can reach it.
    timeline().setStartAndZoom(at("2024-03-10"), 6);
    gantt->setMode("mode_delete");
    GanttTaskItems ticked;
    record(GanttCalendarToolEvent::TOOL_SELECTED, ticked);
    // In delete mode a click on a row ticks its item at once, so the flag is checked before the
    // pause has passed.
    click(rowPoint(0));
    EXPECT_TRUE(edit->selected());
    advance(CLICK_PAUSE + 1);
    click(bar(edit).center());
    // Row and bar flip the same flag on the item, so the bar takes back the tick the row had set,
    // and the chart reports both.
    EXPECT_FALSE(edit->selected());
    EXPECT_THAT(ticked, ElementsAre(edit, edit));
}

} // namespace
} // namespace qb::test
