/*
 * Builds the controls once and then only rearranges them: a change of role or of full screen picks
 * the fitting controls and hands them to the base panel as a new list. The name label takes part
 * in the width sums, since it shrinks to leave the tools their room.
 */
#include "features/desktop/desktop_up_panel.h"

#include "base/numbers.h"
#include "features/desktop/nick_lable.h"
#include "platform/display/icon_image.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/kit/toggle_menu.h"
#include "ui/kit/toggle_menu_item.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

Ref<ToggleMenuItem> item(const Icon& normal, const Icon& active) {
    return make<ToggleMenuItem>(make<IconImage>(normal), make<IconImage>(active));
}

// Makes a two-icon control of the given class and marks it for conference use; the download and
// screen buttons are made without that mark.
template <class Control> Ref<Control> conferenceTool(const Icon& normal, const Icon& active) {
    auto control = make<Control>(normal, active);
    control->enableForConference = true;
    return control;
}

} // namespace

DesktopUpPanel::DesktopUpPanel() {
    using I = IconAssets;
    nickLable = make<NickLable>();
    nickLable->setVisible(false);
    drawMenu = make<ToggleMenu>(ToggleMenu::Items{item(I::PENCIL_ICON_BW, I::PENCIL_ICON_COLOR),
                                                  item(I::MARKER_ICON_EMBED, I::MARKER_ICON_BW_EMBED),
                                                  item(I::LASER_ICON_EMBED, I::LASER_ICON_BW_EMBED)});
    drawMenu->enableForConference = true;
    btnArrow = conferenceTool<ToggleIconButton>(I::ARROW_ICON_EMBED, I::ARROW_ICON_BW_EMBED);
    btnText = conferenceTool<ToggleIconButton>(I::ADD_TEXT_ICON_BW, I::ADD_TEXT_ICON_COLOR);
    btnDownload = make<IconButton>(I::FOLDER_DOWNLOAD_ICON, I::FOLDER_DOWNLOAD_ICON_ACTIVE);
    btnUndo = conferenceTool<IconButton>(I::UNDO_ICON_BW, I::UNDO_ICON_COLOR);
    btnClear = conferenceTool<IconButton>(I::ERASE_ICON_BW, I::ERASE_ICON_COLOR);
    btnFullSreen = make<IconButton>(I::FULLSCREEN_BW, I::FULLSCREEN_COLOR);
    btnNormalScreen = make<IconButton>(I::NORMAL_SCREEN_BW, I::NORMAL_SCREEN_COLOR);
    ToolTipManager::registerToolTip(btnArrow, "Arrow");
    // Below the pointer they would lie over the menu's open column.
    ToolTipManager::registerToolTip(drawMenu->items().at(0), "Pen", ToolTipManager::Place::LEFT_OF_CONTROL);
    ToolTipManager::registerToolTip(drawMenu->items().at(1), "Highlighter", ToolTipManager::Place::LEFT_OF_CONTROL);
    ToolTipManager::registerToolTip(btnText, "Text");
    updateButtons();
    buttonsEnabled(false);
}

void DesktopUpPanel::buttonsEnabled(bool enabled) {
    drawMenu->setEnabled(enabled);
    // The toggle buttons and the plain ones need a loop each, because a braced list must hold
    // references of one type.
    for (const auto& button : {btnText, btnArrow})
        button->setEnabled(enabled);
    for (const auto& button : {btnClear, btnDownload, btnUndo, btnFullSreen})
        button->setEnabled(enabled);
}

void DesktopUpPanel::updateButtons() {
    Tools tools{nickLable, make<Spacer>()};
    // The role is empty until `setRole` is called, so the constructor lays out the full set of
    // tools.
    if (_role != VIEWER) {
        for (const Ref<DisplayObject>& tool : Tools{drawMenu, btnArrow, btnText, make<Spacer>()})
            tools.push_back(tool);
        if (!Platform::isMobile())
            tools.push_back(btnDownload);
        tools.push_back(btnUndo);
        tools.push_back(btnClear);
    }
    // One of the two screen buttons is in the bar at a time, so `setFullscreen` has to lay the bar
    // out again to swap them.
    tools.push_back(_fullscreen ? btnNormalScreen : btnFullSreen);
    createElements(std::move(tools));
}

int DesktopUpPanel::minContentWidth() const {
    // Swaps the label's present width for its narrowest one. With a base minimum of 500, a label
    // now 120 wide and 80 at its narrowest, the result is 460.
    return toInt(UpPanel::minContentWidth() - nickLable->width() + nickLable->narrowestWidth());
}

void DesktopUpPanel::rebuildPanel() {
    // The base minimum less the label's present width is what the other controls take; the label
    // gets the rest. In a bar 480 wide, with a base minimum of 500 and a label of 120, that is 480
    // - 380 = 100. The room is set first, so that the base lays out a label that already fits.
    nickLable->setRoom(_width - (UpPanel::minContentWidth() - nickLable->width()));
    UpPanel::rebuildPanel();
}

void DesktopUpPanel::setFullscreen(bool fullscreen) {
    _fullscreen = fullscreen;
    updateButtons();
}

void DesktopUpPanel::setRole(const std::string& role) {
    if (role == _role)
        return;
    _role = role;
    updateButtons();
}

} // namespace qb
