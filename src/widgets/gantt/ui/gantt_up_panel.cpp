/*
 * Builds a toolbar of two rows. The constructor makes the buttons once; updateButtons() then picks
 * those of the first row from _role and _mode and passes them to createElements(). The second
 * row's controls are lasting children, which draw() places from the right edge inwards. setRole()
 * and setMode() change the state and lay out the first row again, unless the value is the same as
 * before.
 */
#include "widgets/gantt/ui/gantt_up_panel.h"

#include "model/users/account_permition_rules.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/input/stage_input.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/icon_style.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/path_label.h"
#include "ui/windows/tool_tip_manager.h"
#include "widgets/gantt/vo/gantt_mode.h"

namespace qb {
namespace {

using namespace icon_style;

constexpr double ACTION_WIDTH = 55;
constexpr double ACTION_HEIGHT = 50;
constexpr GlowFilter DELETE_GLOW{.color = AppColors::WARNING, .alpha = 0.9};
constexpr double TITLE_Y = 65;
constexpr double TODAY_Y = 62;
constexpr double TODAY_SCALE = 0.9;
constexpr double ZOOM_Y = 53;
/// The strip of the second row that the conference lock covers too.
constexpr double SECOND_ROW_TOP = 50;
constexpr double SECOND_ROW_BOTTOM = 100;
/// Takes the gap and three pixels more, so that the two view toggles overlap and read as one switch.
constexpr double VIEW_SWITCH_OVERLAP = -3;

// Each call makes a picture of its own, so scaling it leaves the icon, which other code may use at
// full size, as it is.
Ref<DisplayObject> scaledPicture(const Icon& icon, double scale) {
    const auto picture = make<IconImage>(icon);
    picture->setScaleX(scale);
    picture->setScaleY(scale);
    return picture;
}

// The today and zoom buttons stand where the second row begins, and their glyphs low in their pictures, so that these
// lie beside the title, inside its row.
constexpr Icon secondRowGlyph(std::string_view name, double height) {
    // The glyph fills a square of TOOL at the bottom of the picture, which leaves height - TOOL
    // empty above it.
    return Icon::blank(TOOL, height, IDLE).glyph(name, {0, height - TOOL, TOOL, TOOL});
}
// Counted from the button's y, a zoom picture ends at 53 + 47 = 100, the bottom of the second row,
// and the scaled today picture at 62 + 39 * 0.9 = 97.1.
constexpr double TODAY_PICTURE_HEIGHT = 39;
constexpr double ZOOM_PICTURE_HEIGHT = 47;

} // namespace

QB_ICON_PAIR(GanttUpPanel, IMAGE_BTN_TODAY, IMAGE_BTN_TODAY_BLUE,
             secondRowGlyph("calendar-today", TODAY_PICTURE_HEIGHT));
QB_ICON_PAIR(GanttUpPanel, IMAGE_BTN_SHOWFILES, IMAGE_BTN_SHOWFILES_BLUE, glyph("file-multiple", TOOL));
QB_ICON(GanttUpPanel, IMAGE_BTN_SHOWFILES_BLUE_NOTEXT, glyph("file-multiple", TOOL, LIT));
QB_ICON_PAIR(GanttUpPanel, IMAGE_BTN_ADD_TASK, IMAGE_BTN_ADD_TASK_BLUE, badged("file-document", "plus", TOOL));
QB_ICON_PAIR(GanttUpPanel, IMAGE_BTN_ADD_PROJECT, IMAGE_BTN_ADD_PROJECT_BLUE, badged("folder", "plus", TOOL));
QB_ICON_PAIR(GanttUpPanel, IMAGE_BTN_ADD_MILESTONE, IMAGE_BTN_ADD_MILESTONE_BLUE, badged("diamond", "plus", TOOL));
QB_ICON_PAIR(GanttUpPanel, IMAGE_BTN_ZOOM_IN, IMAGE_BTN_ZOOM_IN_BLUE,
             secondRowGlyph("magnify-plus", ZOOM_PICTURE_HEIGHT));
QB_ICON_PAIR(GanttUpPanel, IMAGE_BTN_ZOOM_OUT, IMAGE_BTN_ZOOM_OUT_BLUE,
             secondRowGlyph("magnify-minus", ZOOM_PICTURE_HEIGHT));

GanttUpPanel::GanttUpPanel() {
    using I = IconAssets;
    _btnUp = make<IconButton>(I::FOLDER_UP_ICON, I::FOLDER_UP_ICON);
    ToolTipManager::registerToolTip(_btnUp, "Back to Calendars");
    _btnTrash = make<ToggleIconButton>(I::TRASH_ICON, I::TRASH_ICON_ACTIVE);
    _btnDownload = make<IconButton>(I::FOLDER_DOWNLOAD_ICON, I::FOLDER_DOWNLOAD_ICON_ACTIVE);
    btnAddProject = make<IconButton>(IMAGE_BTN_ADD_PROJECT, IMAGE_BTN_ADD_PROJECT_BLUE);
    btnAddTask = make<IconButton>(IMAGE_BTN_ADD_TASK, IMAGE_BTN_ADD_TASK_BLUE);
    btnAddMilestone = make<IconButton>(IMAGE_BTN_ADD_MILESTONE, IMAGE_BTN_ADD_MILESTONE_BLUE);
    btnShowFiles = make<ToggleIconButton>(IMAGE_BTN_SHOWFILES, IMAGE_BTN_SHOWFILES_BLUE);
    btnShowFiles->setGlowShape(make<IconImage>(IMAGE_BTN_SHOWFILES_BLUE_NOTEXT));
    _btnAction = make<Button>();
    _btnAction->setSize(ACTION_WIDTH, ACTION_HEIGHT);
    _btnCancel = make<Button>("Cancel");
    _btnCancel->setSize(ACTION_WIDTH, ACTION_HEIGHT);
    makeViewSwitch();
    makeSecondRow();
    // Must come last: it runs updateButtons(), which needs the buttons made above. _mode is still
    // empty here, so the call is not taken for a repeat.
    setMode(GanttMode::NORMAL);
}

void GanttUpPanel::makeViewSwitch() {
    using I = IconAssets;
    _btnCalendarView = make<ToggleIconButton>(I::TOOL_BAR_CALENDAR_ICON_CLASS, I::TOOL_BAR_CALENDAR_ICON_BLUE_CLASS);
    _btnGantView = make<ToggleIconButton>(I::TOOL_BAR_GANTT_ICON_CLASS, I::TOOL_BAR_GANTT_ICON_BLUE_CLASS);
    ToolTipManager::registerToolTip(_btnCalendarView, "Calendar");
    ToolTipManager::registerToolTip(_btnGantView, "Gantt");
    _btnGantView->setToggled(true);
    // Keeps the switch on the gantt: when a press changes this toggle, it is turned on again.
    _btnGantView->on(Event::CHANGE, this, [this] { _btnGantView->setToggled(true); });
    _btnCalendarView->on(Event::CHANGE, this, [this] {
        // Both toggles go back to the gantt state before the event leaves, so the switch is right
        // when this toolbar is seen again. The event bubbles, so an ancestor can listen for it.
        _btnCalendarView->setToggled(false);
        _btnGantView->setToggled(true);
        dispatchEvent(CHANGE_MODULE.bubbling(), std::string(CALENDAR_CALENDAR));
    });
}

// Only the y of the buttons is set here, as their x depends on the toolbar's width and is left to
// draw(). The title has no automatic size, so that the width given there holds.
void GanttUpPanel::makeSecondRow() {
    positionLable =
        add<PathLabel>(AppFontNames::ARIAL, AppFontSizes::TOOLBAR_TITLE, AppColors::TITLE_TEXT, false, AutoSize::NONE);
    positionLable->setName("positionLable");
    positionLable->setHeight(DefaultSizes::TOOLBAR_TITLE_HEIGHT);
    positionLable->setPosition(PADDING, TITLE_Y);
    _btn_today =
        add<IconButton>(scaledPicture(IMAGE_BTN_TODAY, TODAY_SCALE), scaledPicture(IMAGE_BTN_TODAY_BLUE, TODAY_SCALE));
    ToolTipManager::registerToolTip(_btn_today, "Today");
    _btn_today->setY(TODAY_Y);
    btnZoomIn = add<IconButton>(IMAGE_BTN_ZOOM_IN, IMAGE_BTN_ZOOM_IN_BLUE);
    ToolTipManager::registerToolTip(btnZoomIn, "Zoom in");
    btnZoomIn->setY(ZOOM_Y);
    btnZoomOut = add<IconButton>(IMAGE_BTN_ZOOM_OUT, IMAGE_BTN_ZOOM_OUT_BLUE);
    ToolTipManager::registerToolTip(btnZoomOut, "Zoom out");
    btnZoomOut->setY(ZOOM_Y);
}

void GanttUpPanel::setRole(UserRole role) {
    if (role == _role)
        return;
    _role = role;
    updateButtons();
}

void GanttUpPanel::setMode(std::string_view mode) {
    if (mode == _mode)
        return;
    // _mode is a string of its own, so the caller's text need not outlive the call. The view that
    // mode() returns points into it and should not be kept across a change.
    _mode = mode;
    // Has to precede updateButtons(), which turns the toggle on again when the new mode is delete.
    _btnTrash->setToggled(false);
    updateButtons();
    // Delete and Cancel give their place to the view switches: the rest of a double click on them must not reach
    // what the user has not seen yet.
    Stage::instance().input().absorbDoubleClick();
}

void GanttUpPanel::updateButtons() {
    using Rules = AccountPermitionRules;
    // The tools are listed in their order in the row. The two plain spacers go in whatever the
    // role, so the groups stay apart even when the role allows nothing in the middle one.
    Tools tools{_btnUp};
    if (Rules::canAddProject(_role))
        tools.push_back(_btnTrash);
    if (Rules::canDownload(_role))
        tools.push_back(_btnDownload);
    tools.push_back(make<Spacer>());
    if (Rules::canAddProject(_role))
        tools.push_back(btnAddProject);
    if (Rules::canAddTasks(_role)) {
        tools.push_back(btnAddTask);
        tools.push_back(btnAddMilestone);
    }
    tools.push_back(make<Spacer>());
    // In delete mode, Delete and Cancel replace the files toggle and the view switch; the tools
    // before them depend on the role alone.
    const Tools last = _mode == GanttMode::DELETE
                           ? deleteModeTools()
                           : Tools{btnShowFiles, _btnCalendarView, make<Spacer>(0, VIEW_SWITCH_OVERLAP), _btnGantView};
    tools.insert(tools.end(), last.begin(), last.end());
    createElements(std::move(tools));
}

Panel::Tools GanttUpPanel::deleteModeTools() {
    _btnTrash->setToggled(true);
    _btnAction->setGlowColor(DELETE_GLOW.color);
    _btnAction->setFilters({DELETE_GLOW});
    _btnAction->setLabel("Delete");
    // A change of role in delete mode runs this again too, so the owner then has to show the
    // button anew.
    _btnAction->setVisible(false);
    return {_btnAction, _btnCancel};
}

void GanttUpPanel::draw() {
    UpPanel::draw();
    graphics().lineStyle(1, AppColors::LINE).moveTo(0, BOTTOM_LINE_Y).lineTo(_width, BOTTOM_LINE_Y);
    // Each x builds on the one before, so the order matters. At width 800, with zoom buttons 40
    // wide and a today button 36 wide, they stand at 750, 710 and 664, and the title gets 664 - 10
    // - 10 = 644.
    btnZoomOut->setX(_width - PADDING - btnZoomOut->width());
    btnZoomIn->setX(btnZoomOut->x() - btnZoomIn->width());
    _btn_today->setX(btnZoomIn->x() - _btn_today->width() - PADDING);
    // The path ends before the buttons of its row, rather than running under them.
    positionLable->setWidth(std::max(0.0, _btn_today->x() - PADDING - positionLable->x()));
    // Filled with alpha 0: the blocker covers the second row without being seen.
    _contentBlocker->graphics()
        .beginFill(AppColors::BLACK, 0)
        .drawRect(0, SECOND_ROW_TOP, _width, SECOND_ROW_BOTTOM - SECOND_ROW_TOP);
    // Added after the second row's controls, so that it lies above them.
    addChild(_contentBlocker);
}

} // namespace qb
