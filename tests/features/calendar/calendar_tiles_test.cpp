/*
 * Lays calendar tiles on a test stage and checks where the grid puts them, how a marker selects
 * them and when a press on the title opens the name editor. Tiles are built from records made in
 * memory, and the pointer works by stage position, so each test has to place its tiles where the
 * clicks will land. The grid orders its items and owns the tile for adding, while a tile keeps its
 * own mode, marker, selection and editor and reports presses as select events. Handlers in these
 * tests write to local variables, which must live as long as the handler may be called.
 */
#include "features/calendar/overview/calendar_module_calendar.h"
#include "features/calendar/overview/calendar_module_container.h"
#include "features/calendar/overview/calendar_module_modes.h"
#include "support/stage_fixture.h"
#include "ui/controls/inputs/name_editor.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/kit/qb_vertical_scroll_bar.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using namespace calendar_modes;
using testing::ElementsAreArray;

using Tiles = test::StageFixture;

// A `marked` value of 0 gives a tile without a star, and the text "1" gives one with it.
CalendarRecord calendar(std::string title, Value marked = 0) {
    return CalendarRecord(Value::record({{"id", 5},
                                         {"title", std::move(title)},
                                         {"parentType", "account"},
                                         {"parentId", 1},
                                         {"marked", std::move(marked)}}));
}

std::vector<Ref<DisplayObject>> tilesOf(int count) {
    std::vector<Ref<DisplayObject>> tiles;
    for (int index = 0; index < count; ++index)
        tiles.push_back(make<CalendarModuleCalendar>(calendar("Cal")));
    return tiles;
}

TEST_F(Tiles, TheGridSpreadsItsColumnsOverItsWidthAndLeavesRoomForTheTitles) {
    struct Case {
        double width;
        std::vector<double> xs;
        std::vector<double> ys;
    };
    // The step between columns depends on the width: seven columns stand 142 apart at 1000, two
    // stand 153 apart at 300. Rows stay 129 apart, so the eighth tile at 1000 wraps to x 5, y 134.
    const Case cases[] = {
        {1000, {5, 147, 289, 431, 573, 715, 857, 5}, {5, 5, 5, 5, 5, 5, 5, 134}},
        // Narrower than two tiles: one column, a row for each.
        {283, {5, 5, 5}, {5, 134, 263}},
        {300, {5, 158, 5}, {5, 5, 134}},
    };
    for (const Case& each : cases) {
        const auto grid = add<CalendarModuleContainer>();
        grid->setWidth(each.width);
        grid->setHeight(400);
        grid->addItems(tilesOf(static_cast<int>(each.xs.size())));
        std::vector<double> xs, ys;
        for (const Ref<DisplayObject>& item : grid->items()) {
            xs.push_back(item->x());
            ys.push_back(item->y());
        }
        EXPECT_THAT(xs, ElementsAreArray(each.xs)) << each.width;
        EXPECT_THAT(ys, ElementsAreArray(each.ys)) << each.width;
        // The content ends a margin of 5 below the last row, so at width 283 it is 263 plus the
        // height of a tile plus 5.
        EXPECT_EQ(grid->contentHeight(), ys.back() + CalendarModuleCalendar::TILE_HEIGHT + 5);
    }
}

TEST_F(Tiles, TheAddTileStandsFirstAfterEveryEmptyingAndAnEmptyGridHasNoScrollBar) {
    const auto grid = add<CalendarModuleContainer>();
    grid->setWidth(600);
    grid->setHeight(300);
    // Without items only the margins remain, 5 above and 5 below.
    EXPECT_EQ(grid->contentHeight(), 10);
    EXPECT_FALSE(grid->scrollBar()->visible());

    grid->addItems(tilesOf(2));
    grid->setShowAddCalendar(true);
    // Switched on after two tiles were added, the add tile goes behind them. Emptying the grid
    // puts it back at once, so whatever is added next stands after it.
    EXPECT_EQ(grid->items().back(), grid->addCalendarTile());
    grid->removeAll();
    grid->addItems(tilesOf(2));
    ASSERT_EQ(grid->items().size(), 3U);
    EXPECT_EQ(grid->items().front(), grid->addCalendarTile());

    int added = 0;
    grid->on(CalendarModuleContainer::EVENT_ADD_CALENDAR, grid.get(), [&] { ++added; });
    click(grid->addCalendarTile());
    EXPECT_EQ(added, 1);

    // Many rows scroll.
    grid->addItems(tilesOf(30));
    // The grid now holds 33 items: the add tile, the two tiles from before and these 30. Hiding
    // the add tile takes it out of the list, which leaves 32.
    EXPECT_TRUE(grid->scrollBar()->visible());
    grid->setShowAddCalendar(false);
    EXPECT_EQ(grid->items().size(), 32U);
}

TEST_F(Tiles, AMarkerSelectsWhatTheActionWillChange) {
    const auto plain = add<CalendarModuleCalendar>(calendar("Plain"));
    const auto starred = add<CalendarModuleCalendar>(calendar("Starred", "1"));
    // Both tiles are on the same stage and clicks go by position, so they must not lie over each
    // other.
    starred->setX(200);
    EXPECT_TRUE(starred->showsStar());
    EXPECT_FALSE(plain->showsStar());

    struct Case {
        std::string_view mode;
        Ref<CalendarModuleCalendar> tile;
        bool markerAtStart;
        bool selectedAfterOneClick;
    };
    const Case cases[] = {
        {MODE_DELETE, plain, false, true},
        {MODE_DOWNLOAD, starred, false, true},
        // In star mode the marker shows the star that the calendar will have.
        {MODE_STAR, plain, false, true},
        {MODE_STAR, starred, true, true},
    };
    for (const Case& each : cases) {
        each.tile->setMode(each.mode);
        ASSERT_TRUE(each.tile->marker()) << each.mode;
        // The marker's toggle is not the selection. A starred tile in star mode starts toggled on
        // yet unselected, and the first click turns the star off and selects the tile.
        EXPECT_EQ(each.tile->marker()->toggled(), each.markerAtStart) << each.mode;
        EXPECT_FALSE(each.tile->selected());
        int selects = 0;
        each.tile->on(Event::SELECT, each.tile.get(), [&] { ++selects; });
        click(each.tile->marker());
        EXPECT_EQ(each.tile->selected(), each.selectedAfterOneClick) << each.mode;
        click(each.tile->marker());
        EXPECT_FALSE(each.tile->selected()) << each.mode;
        // A press and a click each time.
        EXPECT_EQ(selects, 4);
        // The handler refers to a counter that ends with this pass, and the same tile comes again
        // in a later case, so it has to go here.
        each.tile->off(Event::SELECT, each.tile.get());

        // A click beside the marker leaves it as it is; a new mode clears the selection.
        click(each.tile->marker());
        click(Point{each.tile->x() + 20, each.tile->y() + 40});
        EXPECT_TRUE(each.tile->selected());
        each.tile->setMode(MODE_NORMAL);
        EXPECT_FALSE(each.tile->selected());
        EXPECT_FALSE(each.tile->marker());
    }
}

TEST_F(Tiles, ThePressOnTheTitleRenamesForThoseWhoMayAndOpensTheTileForTheOthers) {
    const auto tile = add<CalendarModuleCalendar>(calendar("Festival"));
    tile->setPosition(100, 100);
    int selects = 0;
    tile->on(Event::SELECT, tile.get(), [&] { ++selects; });
    // The title lies under the face of the tile: this point is 4 below the face and 50 in from the
    // tile's left edge at 100.
    const Point title{150, 100 + CalendarModuleCalendar::TILE_HEIGHT + 4};

    // Only those who may add workspaces rename; for the others the press opens the workspace.
    click(title);
    EXPECT_FALSE(tile->nameEditor()->visible());
    EXPECT_EQ(selects, 1);
    selects = 0;
    tile->setMayRename(true);
    for (std::string_view mode : {MODE_NORMAL, MODE_DELETE}) {
        tile->setMode(mode);
        click(title);
        EXPECT_TRUE(tile->nameEditor()->visible()) << mode;
        EXPECT_EQ(tile->nameEditor()->text(), "Festival");
        // A press elsewhere closes it without a change.
        click(Point{600, 500});
        EXPECT_FALSE(tile->nameEditor()->visible());
    }
    // Neither opening the editor nor closing it with a press elsewhere may count as choosing the
    // tile.
    EXPECT_EQ(selects, 0);
    tile->setMode(MODE_NORMAL);
    // This point is on the face, 50 across and 40 down. In normal mode one click there gives one
    // select event, where a click on a marker gives two.
    click(Point{150, 140});
    EXPECT_EQ(selects, 1);

    // The same title again sends nothing and changes nothing.
    click(title);
    // The editor's own event stands in for typing and confirming. This test sets up no service, so
    // the tile has to recognise the unchanged title by itself.
    tile->nameEditor()->dispatchEvent(NameEditorEvent::APPLY_EDIT, std::string("Festival"));
    EXPECT_FALSE(tile->nameEditor()->visible());
    EXPECT_EQ(tile->task().title(), "Festival");
}

} // namespace
} // namespace qb
