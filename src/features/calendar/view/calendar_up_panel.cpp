/*
 * Makes the controls of the tool bar once and composes them into a row each time the page changes
 * what may stand there. The setters for the trash, the drawings and the mode store their value,
 * and buildRow picks from the existing controls by those values. Changes of the text, arrow and
 * menu tools all pass through onToolChange, which keeps one of them chosen at most and turns the
 * result into a drawing type. The page listens to the buttons itself, while the view switches are
 * answered here.
 */
#include "features/calendar/view/calendar_up_panel.h"

#include "features/workplace/place_page.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/icon_style.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/path_label.h"
#include "ui/kit/toggle_menu.h"
#include "ui/panels/spacer.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

using namespace icon_style;

constexpr Size ACTION_SIZE{55, 50};
constexpr Size CANCEL_SIZE{70, 50};
constexpr double DELETE_GLOW_ALPHA = 0.9;
constexpr double TITLE_X = 10;
constexpr double TITLE_Y = 65;
/// Pulls the gantt switch over the calendar switch, so that the two read as one.
constexpr double VIEW_SWITCH_OVERLAP = -3;

struct MenuEntry {
    Icon normal;
    Icon active;
    const char* tip;
    DrawTool drawType;
};

// The order counts: the menu gets its items in this order, and onToolChange uses the selected
// index to look up the tool here. Index 1, for example, gives HIGHLIGHTER.
const MenuEntry MENU[] = {
    {IconAssets::PENCIL_ICON_BW, IconAssets::PENCIL_ICON_COLOR, "Pen", DrawTool::DRAW},
    {IconAssets::MARKER_ICON_EMBED, IconAssets::MARKER_ICON_BW_EMBED, "Highlighter", DrawTool::HIGHLIGHTER},
    {IconAssets::LASER_ICON_EMBED, IconAssets::LASER_ICON_BW_EMBED, "Laser tool", DrawTool::LASER},
};

// A tip also serves as the control's name. Without one the caller names the button itself, as for
// the files switch and the two view switches.
Ref<ToggleIconButton> toggle(const Icon& normal, const Icon& active, const std::string& tip = {}) {
    const auto button = make<ToggleIconButton>(normal, active);
    if (!tip.empty()) {
        button->setName(tip);
        ToolTipManager::registerToolTip(button, tip);
    }
    return button;
}

} // namespace

QB_ICON_PAIR(CalendarUpPanel, IMAGE_BTN_SHOWFILES_CLASS, IMAGE_BTN_SHOWFILES_BLUE_CLASS, glyph("file-multiple", TOOL));
QB_ICON(CalendarUpPanel, IMAGE_BTN_SHOWFILES_BLUE_NOTEXT_CLASS, glyph("file-multiple", TOOL, LIT));

CalendarUpPanel::CalendarUpPanel() = default;

void CalendarUpPanel::build() {
    UpPanel::build();
    using I = IconAssets;
    _btnUp = make<IconButton>(I::FOLDER_UP_ICON, I::FOLDER_UP_ICON);
    _btnUp->setName("btnUp");
    ToolTipManager::registerToolTip(_btnUp, "Back to Calendars");
    _btnTrash = toggle(I::TRASH_ICON, I::TRASH_ICON_ACTIVE, "Trash");
    // The same warning glow that buildRow gives the action button in delete mode.
    _btnTrash->customGlow = GlowFilter{.color = AppColors::WARNING, .alpha = DELETE_GLOW_ALPHA};
    _btnDownload = make<IconButton>(I::FOLDER_DOWNLOAD_ICON, I::FOLDER_DOWNLOAD_ICON_ACTIVE);
    _btnDownload->setName("Download");
    ToolTipManager::registerToolTip(_btnDownload, "Download");
    buildDrawingTools();
    _btnAction = make<Button>();
    _btnAction->setName("btnAction");
    _btnAction->setSize(ACTION_SIZE.width, ACTION_SIZE.height);
    _btnCancel = make<Button>("Cancel");
    _btnCancel->setName("Cancel");
    _btnCancel->setSize(CANCEL_SIZE.width, CANCEL_SIZE.height);
    btnShowFiles = toggle(IMAGE_BTN_SHOWFILES_CLASS, IMAGE_BTN_SHOWFILES_BLUE_CLASS);
    btnShowFiles->setName("btnShowFiles");
    btnShowFiles->setGlowShape(make<IconImage>(IMAGE_BTN_SHOWFILES_BLUE_NOTEXT_CLASS));
    buildViewSwitches();
    btnCreate = make<IconButton>(I::FOLDER_UP_ICON, I::FOLDER_UP_ICON);
    // The same spacers in every row, so that a row built anew as it stood leaves every control where it is, with
    // its pointer and its open menu.
    _spacers = {make<Spacer>(), make<Spacer>()};
    _viewSwitchOverlap = make<Spacer>(0, VIEW_SWITCH_OVERLAP);

    positionLable =
        add<PathLabel>(AppFontNames::ARIAL, AppFontSizes::TOOLBAR_TITLE, AppColors::TITLE_TEXT, false, AutoSize::NONE);
    positionLable->setName("positionLable");
    positionLable->setHeight(DefaultSizes::TOOLBAR_TITLE_HEIGHT);
    positionLable->setPosition(TITLE_X, TITLE_Y);
    positionLable->setMouseEnabled(false);
    // The height covers the row of tools alone: the title at 65 and the rule at 102 lie below
    // these 62, and the page therefore places its widget by RULE_Y and not by this height.
    setHeight(BAR_HEIGHT);
    // Comes last, because the row is put together from the controls made above.
    buildRow();
}

void CalendarUpPanel::buildDrawingTools() {
    using I = IconAssets;
    ToggleMenu::Items items;
    for (const MenuEntry& entry : MENU) {
        const auto item = make<ToggleMenuItem>(make<IconImage>(entry.normal), make<IconImage>(entry.active));
        item->setName(entry.tip);
        ToolTipManager::registerToolTip(item, entry.tip);
        items.push_back(item);
    }
    _drawMenu = make<ToggleMenu>(std::move(items));
    _drawMenu->setName("drawMenu");
    _btnArrow = toggle(I::ARROW_ICON_EMBED, I::ARROW_ICON_BW_EMBED, "Arrow");
    _btnText = toggle(I::ADD_TEXT_ICON_BW, I::ADD_TEXT_ICON_COLOR, "Text");
    _btnUndo = make<IconButton>(I::UNDO_ICON_BW, I::UNDO_ICON_COLOR);
    _btnUndo->setName("btnUndo");
    _btnClear = make<IconButton>(I::ERASE_ICON_BW, I::ERASE_ICON_COLOR);
    _btnClear->setName("btnClear");
    // The handlers keep a plain pointer to their control, which the panel's own members hold.
    // onToolChange compares that address to learn which tool has changed.
    for (DisplayObject* source :
         {static_cast<DisplayObject*>(_btnText.get()), static_cast<DisplayObject*>(_btnArrow.get()),
          static_cast<DisplayObject*>(_drawMenu.get())})
        source->on(Event::CHANGE, this, [this, source] { onToolChange(*source); });
}

void CalendarUpPanel::buildViewSwitches() {
    using I = IconAssets;
    _btnCalendarView = toggle(I::TOOL_BAR_CALENDAR_ICON_CLASS, I::TOOL_BAR_CALENDAR_ICON_BLUE_CLASS);
    _btnCalendarView->setName("Calendar");
    ToolTipManager::registerToolTip(_btnCalendarView, "Calendar");
    _btnCalendarView->setToggled(true);
    // A press on the lit switch would turn it off, yet the calendar is still the view on show, so
    // it is lit again at once.
    _btnCalendarView->on(Event::CHANGE, this, [this] { _btnCalendarView->setToggled(true); });
    _btnGantView = toggle(I::TOOL_BAR_GANTT_ICON_CLASS, I::TOOL_BAR_GANTT_ICON_BLUE_CLASS);
    _btnGantView->setName("Gantt");
    ToolTipManager::registerToolTip(_btnGantView, "Gantt");
    _btnGantView->on(Event::CHANGE, this, [this] {
        // Both switches go back to the state that fits this page. Moving to the gantt is left to
        // whoever hears the bubbling event.
        _btnCalendarView->setToggled(true);
        _btnGantView->setToggled(false);
        dispatchEvent(PlacePage::CHANGE_MODULE.bubbling(), PlacePage::CalendarKind::CALENDAR_GANTT);
    });
}

void CalendarUpPanel::setShowParams(bool showTrash, bool showDrawings) {
    _showTrash = showTrash;
    _showDrawings = showDrawings;
    buildRow();
}

void CalendarUpPanel::setIsShowShowTrash(bool show) {
    // An unchanged flag leaves the row alone, whereas setShowParams builds it on every call.
    if (show == _showTrash)
        return;
    _showTrash = show;
    buildRow();
}

void CalendarUpPanel::setMode(std::string_view mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    // Off for either mode, since buildRow lights it again for the delete mode. Without this the
    // trash would stay lit after Cancel.
    _btnTrash->setToggled(false);
    buildRow();
    // Delete and Cancel give their place to the eraser and the view switches: the rest of a double click on them
    // must not reach what the user has not seen yet.
    Stage::instance().input().absorbDoubleClick();
}

void CalendarUpPanel::setDrawType(DrawTool type) {
    // Choosing the same type again announces nothing, which is what lets disablePanel run through
    // several tools with one announcement at most.
    if (type == _drawType)
        return;
    _drawType = type;
    dispatchEvent(Event::CHANGE);
}

void CalendarUpPanel::setDrawToolEnabled(bool enabled) {
    for (const Ref<IconButton>& tool : {Ref<IconButton>(_btnArrow), Ref<IconButton>(_btnText), _btnUndo, _btnClear})
        tool->setEnabled(enabled);
    _drawMenu->setEnabled(enabled);
}

void CalendarUpPanel::disablePanel() {
    for (const Ref<ToggleIconButton>& tool : {_btnArrow, _btnText}) {
        tool->setToggled(false);
        // Setting the toggle by code raises no change event, so the handler is called by hand. The
        // first call sets the type to NONE, and the second finds it there already and stays
        // silent.
        onToolChange(*tool);
    }
}

// Switching the others off from here announces nothing, so one gesture makes at most one change.
void CalendarUpPanel::onToolChange(const DisplayObject& source) {
    // With the arrow chosen, a press on the text tool turns the arrow off silently and announces
    // TEXT once, with no NONE in between.
    if (&source == _btnText.get()) {
        // A tool that the user switches off leaves none chosen, because the others went off when
        // this one was switched on.
        if (!_btnText->toggled())
            return setDrawType(DrawTool::NONE);
        _drawMenu->setActive(false);
        _btnArrow->setToggled(false);
        return setDrawType(DrawTool::TEXT);
    }
    if (&source == _btnArrow.get()) {
        if (!_btnArrow->toggled())
            return setDrawType(DrawTool::NONE);
        _btnText->setToggled(false);
        _drawMenu->setActive(false);
        return setDrawType(DrawTool::ARROW);
    }
    // Neither button was the source, so it is the menu, whose active state plays the part of a
    // toggle.
    if (!_drawMenu->active())
        return setDrawType(DrawTool::NONE);
    _btnArrow->setToggled(false);
    _btnText->setToggled(false);
    setDrawType(MENU[_drawMenu->selectedItemIndex()].drawType);
}

void CalendarUpPanel::buildRow() {
    // The list starts afresh, and the order of insertion is the order in the row. With drawings
    // the two spacers stand on either side of the menu, arrow and text; without them one spacer
    // parts the left controls from the right.
    _tools = {_btnUp};
    if (_showTrash)
        _tools.push_back(_btnTrash);
    if (_showDrawings)
        _tools.insert(_tools.end(),
                      {_btnDownload, _spacers[0], _drawMenu, _btnArrow, _btnText, _spacers[1], _btnUndo, _btnClear});
    else
        _tools.push_back(_spacers[0]);
    if (_mode == MODE_DELETE) {
        // The lit trash shows the mode that is on; setMode has just switched it off for both
        // cases.
        _btnTrash->setToggled(true);
        _btnAction->setLabel("Delete");
        _btnAction->setGlowColor(AppColors::WARNING);
        _btnAction->setFilters({GlowFilter{.color = AppColors::WARNING, .alpha = DELETE_GLOW_ALPHA}});
        _tools.insert(_tools.end(), {_btnAction, _btnCancel});
    } else {
        _tools.insert(_tools.end(), {btnShowFiles, _btnCalendarView, _viewSwitchOverlap, _btnGantView});
    }
    // The width is taken before the elements are created and set again afterwards, so the new row
    // is laid out over the width that the bar had.
    const double width = _width;
    createElements(_tools);
    setWidth(width);
}

void CalendarUpPanel::draw() {
    UpPanel::draw();
    graphics().lineStyle(1, AppColors::LINE).moveTo(0, RULE_Y).lineTo(_width, RULE_Y);
    // A bar 300 wide leaves the title 280, with 10 free at each side. Below 20 the result would be
    // negative, so it stops at 0.
    positionLable->setWidth(std::max(0.0, _width - 2 * TITLE_X));
}

} // namespace qb
