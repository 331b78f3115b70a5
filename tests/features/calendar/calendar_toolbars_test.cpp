/*
 * Checks two toolbars, one over the overview of calendars and one over a single calendar: which
 * tools stand in the row, how the mode changes them and which events go out. A row is compared by
 * the names of its tools in order, so a tool that moves fails a test just as a missing one does.
 * The bars only announce what was asked: the tests listen for change, completion and module events
 * and, where needed, play the part of the page that owns the bar. Role, flags and mode are set
 * first, and the clicks follow on the row that results.
 */
#include "features/calendar/overview/calendar_module_modes.h"
#include "features/calendar/overview/calendars_up_panel.h"
#include "features/calendar/view/calendar_up_panel.h"
#include "features/workplace/place_page.h"
#include "platform/display/display_event.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "support/stage_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/kit/toggle_menu.h"
#include "ui/panels/spacer.h"

#include <gmock/gmock.h>
#include <memory>

namespace qb {
namespace {

using namespace calendar_modes;
using testing::ElementsAreArray;
using testing::IsEmpty;

using Toolbars = test::StageFixture;

/// The names of the tools in the row; a spacer is "|".
std::vector<std::string> row(const Panel::Tools& tools) {
    std::vector<std::string> names;
    for (const Ref<DisplayObject>& tool : tools)
        names.push_back(tool.is<Spacer>() ? "|" : tool->name());
    return names;
}

TEST_F(Toolbars, TheOverviewOffersItsToolsByRoleAndDevice) {
    struct Case {
        const char* platform;
        const char* role;
        std::vector<std::string> tools;
    };
    // Role and device both count. On LNX a tier3Admin loses Trash but keeps Download, while a
    // tier1Admin on IOS keeps Trash and goes without Download. Star stands in each of these rows.
    const Case cases[] = {
        {"LNX", "owner", {"btnUp", "Trash", "Download", "Star"}},
        {"LNX", "tier2Admin", {"btnUp", "Trash", "Download", "Star"}},
        {"LNX", "tier3Admin", {"btnUp", "Download", "Star"}},
        {"LNX", "viewer", {"btnUp", "Star"}},
        {"IOS", "tier1Admin", {"btnUp", "Trash", "Star"}},
        {"AND", "user", {"btnUp", "Star"}},
    };
    for (const Case& each : cases) {
        // The scope has to be in place before the bar is built and last until its tools are read,
        // since the row depends on the platform.
        const Platform::Scope platform(each.platform);
        const auto bar = add<CalendarsUpPanel>();
        bar->setRole(each.role);
        EXPECT_THAT(row(bar->tools()), ElementsAreArray(each.tools)) << each.platform << " " << each.role;
    }
}

TEST_F(Toolbars, TheOverviewsToolsChooseOneModeAndTheActionEndsIt) {
    const auto bar = add<CalendarsUpPanel>();
    bar->setSize(900, CalendarsUpPanel::TOOL_ROW_HEIGHT);
    bar->setRole("owner");
    std::vector<std::string> heard;
    // Both handlers note the mode at the moment of the event, so the list also shows the order:
    // completion must come while the mode is still on, or its listener could not tell which action
    // to carry out.
    bar->on(Event::CHANGE, bar.get(), [&] { heard.push_back(bar->mode()); });
    bar->on(Event::COMPLETE, bar.get(), [&] { heard.push_back("complete in " + bar->mode()); });

    click(bar->btnTrash());
    EXPECT_TRUE(bar->btnCancel()->visible());
    // The action waits for a selection.
    EXPECT_FALSE(bar->btnAction()->visible());
    EXPECT_EQ(bar->btnAction()->label(), "Delete");
    EXPECT_EQ(bar->btnAction()->width(), 60);
    // Choosing another tool goes straight from one mode to the next, with no "normal" heard in
    // between.
    click(bar->btnStar());
    EXPECT_FALSE(bar->btnTrash()->toggled());
    EXPECT_EQ(bar->btnAction()->label(), "Star");
    // A click on the tool that is already on ends its mode, just as Cancel does.
    click(bar->btnStar());
    EXPECT_FALSE(bar->btnCancel()->visible());
    EXPECT_EQ(bar->btnAction()->label(), "");

    click(bar->btnDownload());
    EXPECT_EQ(bar->btnAction()->width(), 70);
    // There are no tiles in this test to make a selection, so it shows the action button itself.
    bar->btnAction()->setVisible(true);
    click(bar->btnAction());
    EXPECT_FALSE(bar->btnDownload()->toggled());
    click(bar->btnTrash());
    click(bar->btnCancel());
    // Eight entries: Trash, Star and Star again give the first three. Download and its action give
    // the next three, the return to normal coming after the completion. Trash and Cancel give the
    // last two.
    EXPECT_THAT(heard, ElementsAreArray({"delete", "star", "normal", "download", "complete in download", "normal",
                                         "delete", "normal"}));
}

TEST_F(Toolbars, TheCalendarsRowFollowsItsFlagsAndMode) {
    const auto bar = add<CalendarUpPanel>();
    bar->setSize(1000, CalendarUpPanel::BAR_HEIGHT);
    EXPECT_THAT(row(bar->tools()), ElementsAreArray({"btnUp", "|", "btnShowFiles", "Calendar", "|", "Gantt"}));

    bar->setShowParams(true, true);
    EXPECT_THAT(row(bar->tools()),
                ElementsAreArray({"btnUp", "Trash", "Download", "|", "drawMenu", "Arrow", "Text", "|", "btnUndo",
                                  "btnClear", "btnShowFiles", "Calendar", "|", "Gantt"}));
    EXPECT_EQ(bar->width(), 1000);

    // The drawings flag alone waits for the next building of the row.
    bar->setIsShowDrawings(false);
    // The count includes the three spacers. It still stands at 14 after the flag was cleared,
    // because this setter leaves the row as it is.
    EXPECT_EQ(bar->tools().size(), 14U);
    bar->setMode(CalendarUpPanel::MODE_DELETE);
    EXPECT_THAT(row(bar->tools()), ElementsAreArray({"btnUp", "Trash", "|", "btnAction", "Cancel"}));
    EXPECT_TRUE(bar->btnTrash()->toggled());
    EXPECT_EQ(bar->btnAction()->label(), "Delete");
    bar->setMode(CalendarUpPanel::MODE_NORMAL);
    EXPECT_FALSE(bar->btnTrash()->toggled());
    bar->setIsShowShowTrash(false);
    // The drawing tools are gone now, as the row has been rebuilt since their flag was cleared.
    // Download went with them and not with Trash: with drawings on and trash off, as in the next
    // test, it stays.
    EXPECT_THAT(row(bar->tools()), ElementsAreArray({"btnUp", "|", "btnShowFiles", "Calendar", "|", "Gantt"}));
}

// The page sets the flags at every refresh of its place: a row that comes out as it stood must not take its tools off
// the stage, which blinks the row and closes what a tool had open.
TEST_F(Toolbars, TheCalendarsRowBuiltAsItStoodKeepsItsToolsOnTheStage) {
    const auto bar = add<CalendarUpPanel>();
    bar->setSize(1000, CalendarUpPanel::BAR_HEIGHT);
    bar->setShowParams(true, true);
    // Shared: the tools still announce their leaving when the fixture takes the stage down after the test.
    const auto removed = std::make_shared<int>(0);
    // Counts each tool that leaves the stage, even for a moment, which a comparison of the names
    // before and after would miss.
    for (const Ref<DisplayObject>& tool : bar->tools())
        tool->on(DisplayEvent::REMOVED_FROM_STAGE, bar.get(), [removed] { ++*removed; });

    bar->setShowParams(true, true);
    bar->setIsShowShowTrash(true);
    EXPECT_EQ(*removed, 0);

    // Without the trash the row does change.
    bar->setShowParams(false, true);
    EXPECT_THAT(row(bar->tools()), ElementsAreArray({"btnUp", "Download", "|", "drawMenu", "Arrow", "Text", "|",
                                                     "btnUndo", "btnClear", "btnShowFiles", "Calendar", "|", "Gantt"}));
    // A tool that drops out of the row must leave the stage too, and not just be missing from the
    // list.
    EXPECT_EQ(bar->btnTrash()->stage(), nullptr);
}

TEST_F(Toolbars, OneDrawingToolAtATimeAndOneChangeForEachGesture) {
    const auto bar = add<CalendarUpPanel>();
    bar->setSize(1000, CalendarUpPanel::BAR_HEIGHT);
    bar->setShowParams(true, true);
    int changes = 0;
    bar->on(Event::CHANGE, bar.get(), [&] { ++changes; });

    // The menu's item 0 is the pen.
    bar->drawMenu()->setActive(true);
    // The test plays the menu's part here. The menu is made active before the event goes out, so
    // that the bar finds the choice in place when it hears of it.
    bar->drawMenu()->dispatchEvent(Event::CHANGE);
    EXPECT_EQ(bar->drawType(), DrawTool::DRAW);
    click(bar->btnText());
    EXPECT_EQ(bar->drawType(), DrawTool::TEXT);
    EXPECT_FALSE(bar->drawMenu()->active());
    click(bar->btnArrow());
    EXPECT_EQ(bar->drawType(), DrawTool::ARROW);
    EXPECT_FALSE(bar->btnText()->toggled());
    // Three gestures, three events, although Text also switched the menu off and Arrow also
    // switched Text off. Those side effects must not be announced on their own.
    EXPECT_EQ(changes, 3);
    click(bar->btnArrow());
    EXPECT_EQ(bar->drawType(), DrawTool::NONE);

    click(bar->btnText());
    bar->disablePanel();
    EXPECT_EQ(bar->drawType(), DrawTool::NONE);
    // Arrow switched off is the fourth change, Text switched on the fifth and `disablePanel` the
    // sixth. The second call finds no tool on and stays silent.
    EXPECT_EQ(changes, 6);
    bar->disablePanel();
    EXPECT_EQ(changes, 6);

    bar->setDrawToolEnabled(false);
    EXPECT_FALSE(bar->btnArrow()->enabled());
    EXPECT_FALSE(bar->drawMenu()->enabled());
    // Only the drawing tools are barred: Trash and Download stand in the same row but do not
    // depend on this switch.
    EXPECT_TRUE(bar->btnTrash()->enabled());
    EXPECT_TRUE(bar->btnDownload()->enabled());
}

TEST_F(Toolbars, TheGanttSwitchAsksForTheGanttAndNeverStaysOn) {
    const auto bar = add<CalendarUpPanel>();
    bar->setSize(1000, CalendarUpPanel::BAR_HEIGHT);
    std::vector<PlacePage::CalendarKind> asked;
    // The request is heard on the stage and not on the bar, so any listener up there can act on it
    // without knowing the bar.
    stage().on(PlacePage::CHANGE_MODULE, bar.get(), [&](PlacePage::CalendarKind kind) { asked.push_back(kind); });
    click(bar->btnGantView());
    // Calendar is on already, so this click neither switches it off nor asks for anything: one
    // request in all.
    click(bar->btnCalendarView());
    EXPECT_FALSE(bar->btnGantView()->toggled());
    EXPECT_TRUE(bar->btnCalendarView()->toggled());
    EXPECT_THAT(asked, ElementsAreArray({PlacePage::CalendarKind::CALENDAR_GANTT}));
}

// Delete and Cancel end delete mode, and other tools take their place under the pointer, the gantt switch among them:
// the rest of a double click on them reaches nothing, and a later click reaches what is there.
TEST_F(Toolbars, TheRestOfADoubleClickThatEndsDeleteModeReachesNoToolThatTookItsPlace) {
    const auto bar = add<CalendarUpPanel>();
    bar->setSize(1160, CalendarUpPanel::BAR_HEIGHT);
    bar->setShowParams(true, true);
    // Plays the page: the mode ends on the first click, so the row is rebuilt between the two
    // halves of a double click.
    for (const Ref<Button>& end : {bar->btnAction(), bar->btnCancel()})
        end->on(MouseEvent::CLICK, bar.get(), [&bar] { bar->setMode(CalendarUpPanel::MODE_NORMAL); });
    int clicks = 0;
    stage().on(MouseEvent::CLICK, bar.get(), [&] { ++clicks; });
    int gantt = 0;
    stage().on(PlacePage::CHANGE_MODULE, bar.get(), [&] { ++gantt; });

    for (const Ref<Button>& end : {bar->btnAction(), bar->btnCancel()}) {
        SCOPED_TRACE(end->label());
        bar->setMode(CalendarUpPanel::MODE_DELETE);
        bar->btnAction()->setVisible(true);
        // Taken while delete mode lays out the row. Once the mode has ended, another tool may
        // stand at this spot, and that is where the second half of the double click falls.
        const Point spot = end->getBounds(nullptr).center();
        clicks = 0;
        doubleClick(spot);
        EXPECT_EQ(bar->mode(), CalendarUpPanel::MODE_NORMAL);
        EXPECT_EQ(clicks, 1);
        // Lets enough time pass for the next click to count as a new gesture and not as the rest
        // of the double click.
        advance(1000);
        click(spot);
        EXPECT_EQ(clicks, 2);
    }
    EXPECT_EQ(gantt, 1) << "only the later click on the switch that took Cancel's place asks for the gantt";
}

} // namespace
} // namespace qb
