/*
 * Checks which controls the gantt toolbar shows for a role and mode, where they sit, what they
 * draw and how clicks on them act. Each test gets a fresh bar 1000 wide, whose requests to change
 * module are collected in a list. Layout is checked by comparing coordinates, while drawing is
 * checked on screenshots, against background pixels taken from the same picture. Several tests set
 * a role first, since the bar starts with the short row of tools.
 */
#include "platform/input/mouse_event.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/path_label.h"
#include "widgets/gantt/ui/gantt_up_panel.h"
#include "widgets/gantt/vo/gantt_mode.h"

namespace qb {
namespace {

class GanttToolbar : public test::UiFixture {
protected:
    // The member initializers have run by now, so the bar exists when it is sized and listened to.
    GanttToolbar() {
        bar->setWidth(1000);
        bar->on(GanttUpPanel::CHANGE_MODULE, bar.get(),
                [this](const std::string& module) { modules.push_back(module); });
    }

    // Being on the bar means having a parent, whatever the visibility: in delete mode the delete
    // button is hidden and still counts.
    static bool onBar(const Ref<DisplayObject>& control) { return control->parent() != nullptr; }
    static Ref<ToggleIconButton> viewToggle(const std::string& toolTip) { return find(toolTip).as<ToggleIconButton>(); }

    /// The controls of the first row that are on the bar, left to right.
    std::vector<std::string> firstRow() const {
        // Built anew on each call, so that the view toggles are looked up in the bar's present
        // state.
        const std::vector<std::pair<std::string, Ref<DisplayObject>>> controls{
            {"up", bar->btnUp()},
            {"trash", bar->btnTrash()},
            {"download", bar->btnDownload()},
            {"project", bar->btnAddProject},
            {"task", bar->btnAddTask},
            {"milestone", bar->btnAddMilestone},
            {"files", bar->btnShowFiles},
            {"calendar", viewToggle("Calendar")},
            {"gantt", viewToggle("Gantt")},
            {"delete", bar->btnAction()},
            {"cancel", bar->btnCancel()},
        };
        // The x comes first in the pair, so sorting gives the order on screen; the name decides
        // only between equal x.
        std::vector<std::pair<double, std::string>> shown;
        for (const auto& [name, control] : controls)
            if (control && onBar(control))
                shown.emplace_back(control->x(), name);
        std::ranges::sort(shown);
        std::vector<std::string> names;
        for (const auto& entry : shown)
            names.push_back(entry.second);
        return names;
    }

    Ref<GanttUpPanel> bar = add<GanttUpPanel>();
    // Modules asked for, oldest first. It stays empty while no switch has requested a change.
    std::vector<std::string> modules;
};

TEST_F(GanttToolbar, TheRoleChoosesTheTools) {
    using Row = std::vector<std::string>;
    const Row viewSwitch{"files", "calendar", "gantt"};
    const Row admin{"up", "trash", "download", "project", "task", "milestone", "files", "calendar", "gantt"};
    const std::vector<std::pair<UserRole, Row>> cases{
        {UserRole::OWNER, admin},
        {UserRole::ADMIN_TIER_1, admin},
        {UserRole::ADMIN_TIER_3, admin},
        {UserRole::USER, {"up", "download", "files", "calendar", "gantt"}},
        {UserRole::VIEWER, {"up", "files", "calendar", "gantt"}},
        {UserRole::NONE, {"up", "files", "calendar", "gantt"}},
    };
    // Before a role is set, the row is the one that VIEWER and NONE get.
    EXPECT_EQ(firstRow(), (Row{"up", "files", "calendar", "gantt"}));
    // One bar goes through all the roles, so tools must also leave it: from ADMIN_TIER_3 to USER
    // it loses trash, project, task and milestone, and then VIEWER loses download.
    for (const auto& [role, expected] : cases) {
        bar->setRole(role);
        EXPECT_EQ(firstRow(), expected) << wireWord(role);
    }
}

TEST_F(GanttToolbar, TheViewTogglesOverlapAndOnlyTheCalendarOneSwitches) {
    const auto calendar = viewToggle("Calendar");
    const auto gantt = viewToggle("Gantt");
    EXPECT_DOUBLE_EQ(gantt->x(), calendar->x() + calendar->width() - 3);
    EXPECT_LE(gantt->x() + gantt->width(), 1000);

    // The gantt toggle is already the current view: a click neither turns it off nor asks for a
    // module.
    click(gantt);
    EXPECT_TRUE(gantt->toggled());
    EXPECT_TRUE(modules.empty());

    click(calendar);
    EXPECT_EQ(modules, std::vector<std::string>{"calendar_calendar"});
    // The calendar click is just a request. The listener here only records it, so the toggles keep
    // their state.
    EXPECT_TRUE(gantt->toggled());
    EXPECT_FALSE(calendar->toggled());
}

// The two view switches overlap by 3 px to read as one pair, but their pictures keep apart, and the glow of the one
// that is on leaves the gaps between the gantt's bars darker than the bars.
TEST_F(GanttToolbar, TheViewSwitchesKeepApartAndTheLitGanttKeepsItsBars) {
    const Point calendar = viewToggle("Calendar")->localToGlobal({});
    const Point gantt = viewToggle("Gantt")->localToGlobal({});
    const auto shot = stage().screenshot();
    // The sum of the red, green and blue channels, 0 to 765: 0x3D3F43 gives 61 + 63 + 67 = 191.
    const auto brightness = [&shot](double x, double y) {
        const Color color = shot->getPixel(static_cast<int>(x), static_cast<int>(y));
        return static_cast<int>((color >> 16 & 0xFF) + (color >> 8 & 0xFF) + (color & 0xFF));
    };
    // The bar's own colour, taken 7 px left of the calendar toggle, is the base for both checks
    // below.
    const int ground = brightness(calendar.x - 7, gantt.y + 16);
    int darkRun = 0, longestDarkRun = 0;
    // Walks from 16 px inside one toggle to 16 px inside the other, across their overlap. Any
    // pixel of another brightness, even a faint glow, starts the run again at 0.
    for (double x = calendar.x + 16; x < gantt.x + 16; ++x) {
        darkRun = brightness(x, gantt.y + 7) == ground ? darkRun + 1 : 0;
        longestDarkRun = std::max(longestDarkRun, darkRun);
    }
    EXPECT_GE(longestDarkRun, 3) << "pixels of the toolbar's own colour between the calendar and the gantt's top bar";

    const auto contrast = [&](double y) { return brightness(gantt.x + 16, gantt.y + y) - ground; };
    // Rows 7 and 16 lie on bars, 11 and 12 in the gap between them. The brightest bar row is set
    // against the darkest gap row, so one clear gap row is enough: with a bar contrast of 200, it
    // must stay below 100.
    const int bar = std::max(contrast(7), contrast(16)), gap = std::min(contrast(11), contrast(12));
    EXPECT_LT(gap, bar / 2) << "the glow fills the gap between two bars";
}

// Today and the zoom buttons draw inside the second row, beside the title, not up into the row of tools.
TEST_F(GanttToolbar, TheSecondRowsButtonsDrawWithinTheirRow) {
    // Below the tools of the first row, which end at 49; the title's row begins at 65.
    constexpr int SECOND_ROW_SCAN_TOP = 50, TITLE_TOP = 65;
    const auto shot = stage().screenshot();
    for (const auto& button : {bar->btn_today(), bar->btnZoomIn, bar->btnZoomOut}) {
        const Rect box = button->getBounds(nullptr);
        double top = 1e9, bottom = -1e9;
        for (int y = SECOND_ROW_SCAN_TOP; y < GanttUpPanel::BOTTOM_LINE_Y; ++y)
            for (int x = static_cast<int>(box.x); x < box.right(); ++x)
                if (shot->getPixel(x, y) != shot->getPixel(995, y))
                    top = std::min<double>(top, y), bottom = std::max<double>(bottom, y);
        EXPECT_GE(top, TITLE_TOP) << button->toolTip();
        EXPECT_LT(bottom, GanttUpPanel::BOTTOM_LINE_Y) << button->toolTip();
    }
}

TEST_F(GanttToolbar, DeleteModeSwapsTheViewSwitchForDeleteAndCancel) {
    // The owner's row has the trash and the add tools, which must stay in place while the end of
    // the row changes.
    bar->setRole(UserRole::OWNER);
    bar->setMode(GanttMode::DELETE);
    EXPECT_EQ(firstRow(), (std::vector<std::string>{"up", "trash", "download", "project", "task", "milestone", "delete",
                                                    "cancel"}));
    EXPECT_TRUE(bar->btnTrash()->toggled());
    EXPECT_EQ(bar->btnAction()->label(), "Delete");
    EXPECT_FALSE(bar->btnAction()->visible());
    EXPECT_EQ(bar->btnAction()->glowColor(), 0xEE050B);
    EXPECT_EQ(bar->btnCancel()->label(), "Cancel");

    // Entering delete mode hides this button, so showing it by hand reveals whether the repeated
    // call runs that step again.
    bar->btnAction()->setVisible(true);
    bar->setMode(GanttMode::DELETE);
    EXPECT_TRUE(bar->btnAction()->visible()) << "setting the same mode again changes nothing";

    bar->setMode(GanttMode::NORMAL);
    EXPECT_FALSE(bar->btnTrash()->toggled());
    EXPECT_EQ(firstRow(), (std::vector<std::string>{"up", "trash", "download", "project", "task", "milestone", "files",
                                                    "calendar", "gantt"}));
}

// Cancel gives its place to the view switches: the rest of a double click on it leaves the user in the gantt.
TEST_F(GanttToolbar, TheRestOfADoubleClickOnCancelReachesNoSwitchThatTookItsPlace) {
    bar->setRole(UserRole::OWNER);
    // The first click of the pair already leaves delete mode, so the second one lands where the
    // switches are back.
    bar->btnCancel()->on(MouseEvent::CLICK, bar.get(), [this] { bar->setMode(GanttMode::NORMAL); });
    // Measured before delete mode takes the toggle off the bar.
    const Rect calendar = viewToggle("Calendar")->getBounds(nullptr);
    bar->setMode(GanttMode::DELETE);
    const Rect cancel = bar->btnCancel()->getBounds(nullptr);
    const Point spot{cancel.x + 2, cancel.center().y};
    // Without this overlap the second click could not hit the calendar toggle and the test would
    // prove nothing, so it stops here.
    ASSERT_TRUE(calendar.contains(spot));
    doubleClick(spot);
    EXPECT_EQ(bar->mode(), GanttMode::NORMAL);
    EXPECT_TRUE(modules.empty());
    // Lets enough time pass that the next click no longer belongs to the double click.
    advance(1000);
    click(spot);
    EXPECT_EQ(modules, std::vector<std::string>{"calendar_calendar"}) << "a later click reaches the switch";
}

TEST_F(GanttToolbar, TheSecondRowHangsFromTheRightEdgeAboveTheLine) {
    bar->setRole(UserRole::OWNER);
    bar->positionLable->setText("Launch plan");
    // The new text is laid out by running frames, so positions are read after them.
    frames();
    // The row is chained from the right: zoom out ends 10 before the edge at 1000, zoom in touches
    // it, and today and then the path follow with gaps of 10.
    EXPECT_DOUBLE_EQ(bar->btnZoomOut->x() + bar->btnZoomOut->width(), 990);
    EXPECT_DOUBLE_EQ(bar->btnZoomIn->x() + bar->btnZoomIn->width(), bar->btnZoomOut->x());
    EXPECT_DOUBLE_EQ(bar->btn_today()->x() + bar->btn_today()->width() + 10, bar->btnZoomIn->x());
    EXPECT_DOUBLE_EQ(bar->positionLable->x() + bar->positionLable->width() + 10, bar->btn_today()->x())
        << "the path ends before the buttons of its row";
    bar->positionLable->setText(std::string(200, 'w'));
    frames();
    // Measures the text that the label now holds, which must fit the width left beside the
    // buttons.
    EXPECT_LE(bar->positionLable->measure(bar->positionLable->text()).width, bar->positionLable->width())
        << "a long path is shortened to its room";
    // Points near both ends and in the middle show that the line spans the bar.
    for (const double x : {1.0, 500.0, 998.0})
        EXPECT_EQ(pixel({x, GanttUpPanel::BOTTOM_LINE_Y}), 0x3D3F43) << x;

    int zooms = 0;
    bar->btnZoomIn->on(MouseEvent::CLICK, bar.get(), [&zooms] { ++zooms; });
    // This click before the lock proves that the listener counts, so a total still at 1 afterwards
    // means the lock stopped the second click.
    click(bar->btnZoomIn);
    bar->setLockContent(true);
    frames();
    click(bar->btnZoomIn);
    EXPECT_EQ(zooms, 1) << "the lock covers the second row too";
}

} // namespace
} // namespace qb
