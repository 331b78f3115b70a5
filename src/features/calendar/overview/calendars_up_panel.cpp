/*
 * Runs the toolbar above the calendar tiles, keeping its tools, its mode and its action button in
 * step. The role decides which tools stand in the row. A click on a mode tool goes through
 * onModeTool to setMode, which alone changes the mode, sets up the buttons and announces the
 * change. Cancel, the action button and the loss of an active tool to a new role end in setMode
 * too. A change of mode leaves the action button hidden, so code outside the panel has to show it
 * through btnAction().
 */
#include "features/calendar/overview/calendars_up_panel.h"

#include "features/calendar/overview/calendar_module_modes.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/path_label.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

using namespace calendar_modes;

constexpr double SIDE = 10;
constexpr double CANCEL_WIDTH = 55;
constexpr int BUTTON_MARGIN = 15;

struct ActionLook {
    std::string_view mode;
    const char* caption;
    double width;
    Color glow;
};

// MODE_NORMAL has no row here, and setMode treats a mode without a row as one that has no action
// to offer.
constexpr ActionLook ACTIONS[] = {{MODE_DELETE, "Delete", 60, AppColors::WARNING},
                                  {MODE_STAR, "Star", 60, AppColors::ACCENT},
                                  {MODE_DOWNLOAD, "Download", 70, AppColors::ACCENT}};

// Roles are compared letter for letter, so the empty role that holds until setRole is called gives
// false and keeps the trash tool out of the row.
bool mayDelete(const std::string& role) {
    return role == "owner" || role == "tier1Admin" || role == "tier2Admin";
}

} // namespace

void CalendarsUpPanel::build() {
    UpPanel::build();
    _btnUp = make<IconButton>(IconAssets::FOLDER_UP_ICON, IconAssets::FOLDER_UP_ICON);
    _btnUp->setName("btnUp");
    ToolTipManager::registerToolTip(_btnUp, "Back to Account");
    _btnTrash =
        addModeTool(IconAssets::TRASH_ICON, IconAssets::TRASH_ICON_ACTIVE, "Trash", MODE_DELETE, AppColors::WARNING);
    _btnDownload = addModeTool(IconAssets::FOLDER_DOWNLOAD_ICON, IconAssets::FOLDER_DOWNLOAD_ICON_ACTIVE, "Download",
                               MODE_DOWNLOAD, AppColors::ACCENT);
    _btnStar = addModeTool(IconAssets::FLAG_ICON, IconAssets::FLAG_ICON_ACTIVE, "Star", MODE_STAR, AppColors::ACCENT);

    _btnAction = make<Button>();
    _btnAction->setName("btnAction");
    _btnAction->setHeight(DefaultSizes::BUTTON_HEIGHT);
    _btnAction->setVisible(false);
    _btnAction->on(MouseEvent::CLICK, this, &CalendarsUpPanel::onAction);
    _btnCancel = make<Button>("Cancel");
    _btnCancel->setSize(CANCEL_WIDTH, DefaultSizes::BUTTON_HEIGHT);
    _btnCancel->setVisible(false);
    _btnCancel->on(MouseEvent::CLICK, this, [this] { setMode(MODE_NORMAL); });
    // The action and Cancel keep to the right end of the tool row, in the middle of its height.
    _actions = add<HBox>();
    _actions->setPadding(BUTTON_MARGIN, 0);
    _actions->setGap(BUTTON_MARGIN);
    _actions->setAlign(LayoutTypes::CENTER);
    _actions->setElements({make<EmptySpace>(), _btnAction, _btnCancel});

    positionLable =
        add<PathLabel>(AppFontNames::ARIAL, AppFontSizes::TOOLBAR_TITLE, AppColors::TITLE_TEXT, false, AutoSize::NONE);
    positionLable->setName("positionLable");
    positionLable->setHeight(DefaultSizes::TOOLBAR_TITLE_HEIGHT);
    positionLable->setPosition(SIDE, TOOL_ROW_HEIGHT);
    positionLable->setMouseEnabled(false);
    // Comes last because it reads the tools made above.
    placeTools();
}

Ref<ToggleIconButton> CalendarsUpPanel::addModeTool(const Icon& icon, const Icon& active, const std::string& tip,
                                                    std::string_view mode, Color glow) {
    const auto tool = make<ToggleIconButton>(icon, active);
    tool->setName(tip);
    ToolTipManager::registerToolTip(tool, tip);
    tool->customGlow = GlowFilter{.color = glow, .alpha = 0.9};
    // The handler takes a plain pointer, so that it does not itself keep the tool alive. The mode
    // is captured as a view, so its characters must outlive the tool, as the MODE_ constants
    // passed by build() do.
    tool->on(Event::CHANGE, this, [this, tool = tool.get(), mode] { onModeTool(Ref<ToggleIconButton>(tool), mode); });
    return tool;
}

// Needs build() to have run, since placeTools asks each mode tool whether it is toggled.
void CalendarsUpPanel::setRole(const std::string& role) {
    _role = role;
    placeTools();
}

void CalendarsUpPanel::placeTools() {
    _tools = {_btnUp};
    if (mayDelete(_role))
        _tools.push_back(_btnTrash);
    if (!Platform::isMobile() && _role != "viewer")
        _tools.push_back(_btnDownload);
    _tools.push_back(_btnStar);
    // Ends the mode of a tool that the role takes away. If "owner" becomes "viewer" while the
    // trash is on, the row keeps only the way up and Star, and the mode goes back to normal.
    for (const Ref<ToggleIconButton>& tool : {_btnTrash, _btnDownload, _btnStar})
        if (tool->toggled() && std::ranges::find(_tools, Ref<DisplayObject>(tool)) == _tools.end())
            setMode(MODE_NORMAL);
    createElements(_tools);
}

void CalendarsUpPanel::onModeTool(const Ref<ToggleIconButton>& tool, std::string_view mode) {
    // The tool has already flipped when this runs, so a click on the active tool reads as off and
    // ends the mode.
    const bool on = tool->toggled();
    for (const Ref<ToggleIconButton>& other : {_btnTrash, _btnDownload, _btnStar})
        if (other != tool)
            other->setToggled(false);
    setMode(on ? mode : MODE_NORMAL);
}

void CalendarsUpPanel::onAction() {
    // Announced before the mode is reset, so that listeners can still read from mode() which
    // action was pressed.
    dispatchEvent(Event::COMPLETE);
    setMode(MODE_NORMAL);
}

void CalendarsUpPanel::setMode(std::string_view mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    const ActionLook* look = nullptr;
    for (const ActionLook& action : ACTIONS)
        if (action.mode == mode)
            look = &action;
    // Hidden even when one mode follows another directly, so an action button shown for the last
    // mode does not carry over.
    _btnAction->setVisible(false);
    _btnCancel->setVisible(look != nullptr);
    if (look) {
        _btnAction->setLabel(look->caption);
        _btnAction->setSize(look->width, DefaultSizes::BUTTON_HEIGHT);
        _btnAction->setGlowColor(look->glow);
    } else {
        _btnAction->setLabel("");
        // Cancel and the action button end a mode without touching the tools, so the active one is
        // switched off here.
        for (const Ref<ToggleIconButton>& tool : {_btnTrash, _btnDownload, _btnStar})
            tool->setToggled(false);
    }
    invalidate();
    dispatchEvent(Event::CHANGE);
}

void CalendarsUpPanel::draw() {
    UpPanel::draw();
    graphics().lineStyle(1, AppColors::LINE).moveTo(0, RULE_Y).lineTo(_width, RULE_Y);
    // The title keeps SIDE free at both ends: a width of 300 gives it 280, and a width below 20
    // gives 0 rather than a negative size.
    positionLable->setWidth(std::max(0.0, _width - 2 * SIDE));
    _actions->setSize(_width, TOOL_ROW_HEIGHT);
}

} // namespace qb
