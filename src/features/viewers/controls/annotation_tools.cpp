/*
 * Builds the annotation buttons and lets at most one of drawing menu, arrow and text stay on: the
 * handler of the one switched on switches off the other two, then announces the change. The
 * buttons' own states are the record of the chosen tool, and the queries read them afresh at each
 * call. The handlers never touch a board; a chosen tool takes effect there once applyTo is called
 * with the board and the drawing permission.
 */
#include "features/viewers/controls/annotation_tools.h"

#include "base/event.h"
#include "features/viewers/drawing_board.h"
#include "model/settings/stage_settings.h"
#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/kit/toggle_menu.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

struct MenuEntry {
    const Icon& normal;
    const Icon& active;
    const char* toolTip;
};

Ref<ToggleMenuItem> menuItem(const MenuEntry& entry) {
    const auto item = make<ToggleMenuItem>(make<IconImage>(entry.normal), make<IconImage>(entry.active));
    ToolTipManager::registerToolTip(item, entry.toolTip);
    return item;
}

// A null toolTip registers none, as for the hide button.
Ref<ToggleIconButton> toggle(const Icon& normal, const Icon& active, const char* toolTip, const char* name) {
    const auto button = make<ToggleIconButton>(normal, active);
    button->setName(name);
    if (toolTip)
        ToolTipManager::registerToolTip(button, toolTip);
    button->enableForConference = true;
    return button;
}

Ref<IconButton> button(const Icon& normal, const Icon& active, const char* name) {
    const auto made = make<IconButton>(normal, active);
    made->setName(name);
    made->enableForConference = true;
    return made;
}

} // namespace

AnnotationTools::AnnotationTools(DrawTool highlighterType) : _highlighterType(highlighterType) {
    // The order of these items is tied to menuTypes in inputType, which turns the selected index
    // into a tool; reorder both together.
    _drawMenu = make<ToggleMenu>(
        ToggleMenu::Items{menuItem({IconAssets::PENCIL_ICON_BW, IconAssets::PENCIL_ICON_COLOR, "Pen"}),
                          menuItem({IconAssets::MARKER_ICON_EMBED, IconAssets::MARKER_ICON_BW_EMBED, "Highlighter"}),
                          menuItem({IconAssets::LASER_ICON_EMBED, IconAssets::LASER_ICON_BW_EMBED, "Laser pointer"})});
    _drawMenu->setName("drawMenu");
    _btnArrow = toggle(IconAssets::ARROW_ICON_EMBED, IconAssets::ARROW_ICON_BW_EMBED, "Arrow", "btnArrow");
    _btnText = toggle(IconAssets::ADD_TEXT_ICON_BW, IconAssets::ADD_TEXT_ICON_COLOR, "Text", "btnText");
    _btnUndo = button(IconAssets::UNDO_ICON_BW, IconAssets::UNDO_ICON_COLOR, "btnUndo");
    _btnClear = button(IconAssets::ERASE_ICON_BW, IconAssets::ERASE_ICON_COLOR, "btnClear");
    _btnHide = toggle(IconAssets::HIDE_ICON_BW, IconAssets::UNHIDE_ICON_COLOR, nullptr, "btnHide");
    _drawMenu->on(Event::CHANGE, this, &AnnotationTools::onMenuChange);
    _btnArrow->on(Event::CHANGE, this, &AnnotationTools::onArrowChange);
    _btnText->on(Event::CHANGE, this, &AnnotationTools::onTextChange);
    // Hiding leaves the tool buttons as they are, so the tool that was on is in force again once
    // the annotations are shown.
    _btnHide->on(Event::CHANGE, this, [this] { dispatchEvent(Event::CHANGE); });
}

AnnotationTools::~AnnotationTools() = default;

void AnnotationTools::onMenuChange() {
    // The others are cleared only when the menu went on. With the arrow down, choosing the pen
    // puts the arrow up; a change to inactive must leave alone the arrow or text button that may
    // just have replaced the menu.
    if (_drawMenu->active()) {
        _btnArrow->setToggled(false);
        _btnText->setToggled(false);
    }
    dispatchEvent(Event::CHANGE);
}

void AnnotationTools::onArrowChange() {
    if (_btnArrow->toggled()) {
        _btnText->setToggled(false);
        _drawMenu->setActive(false);
    }
    dispatchEvent(Event::CHANGE);
}

void AnnotationTools::onTextChange() {
    if (_btnText->toggled()) {
        _btnArrow->setToggled(false);
        _drawMenu->setActive(false);
    }
    dispatchEvent(Event::CHANGE);
}

// The drawing menu keeps its state, so an active pen stays on. The change is announced even if
// both buttons were already up.
void AnnotationTools::dropPlacingTools() {
    _btnArrow->setToggled(false);
    _btnText->setToggled(false);
    dispatchEvent(Event::CHANGE);
}

bool AnnotationTools::anyOn() const {
    return _drawMenu->active() || _btnArrow->toggled() || _btnText->toggled();
}

bool AnnotationTools::hidden() const {
    return _btnHide->toggled();
}

// With no tool on, this still answers with the menu's selected item, so ask anyOn first, as
// applyTo does.
DrawTool AnnotationTools::inputType() const {
    if (_btnText->toggled())
        return DrawTool::TEXT;
    if (_btnArrow->toggled())
        return DrawTool::ARROW;
    // Index 0 is the pen, 1 the highlighter type given to the constructor, 2 the laser; the
    // selected index must lie within these.
    const DrawTool menuTypes[] = {DrawTool::DRAW, _highlighterType, DrawTool::LASER};
    return menuTypes[_drawMenu->selectedItemIndex()];
}

// Switching a tool off leaves the board's input as it was, so that a stroke in progress keeps its kind. A tablet
// that turned while a tool is in hand would turn the picture under the stroke.
void AnnotationTools::applyTo(DrawingBoard& board, bool drawEnable) const {
    StageSettings::setAutoOrientsEnabled(!anyOn());
    if (anyOn())
        board.setInputType(inputType());
    board.setVisible(!hidden());
    // With the pen active and the annotations hidden, the board is invisible and takes no input,
    // even if drawEnable is true.
    board.setEnabled(drawEnable && anyOn() && !hidden());
    // Undo and clear need no tool to be on, only a visible board and the permission. They read the
    // board's visibility, so it has to be set first.
    _btnUndo->setVisible(board.visible() && drawEnable);
    _btnClear->setVisible(board.visible() && drawEnable);
}

// Only enabling changes here: a chosen tool stays chosen while blocked, the hide button stays
// usable, and the board is not touched.
void AnnotationTools::setBlocked(bool blocked) {
    _btnUndo->setEnabled(!blocked);
    _btnClear->setEnabled(!blocked);
    _drawMenu->setEnabled(!blocked);
    _btnText->setEnabled(!blocked);
    _btnArrow->setEnabled(!blocked);
}

} // namespace qb
