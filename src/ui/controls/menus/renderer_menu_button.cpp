/*
 * Opens and closes a panel of icons from an arrow button. Clicks, keys, leaving the stage and
 * clicks elsewhere all end in setIsOpened, which acts when the state changes. The panel goes into
 * the parent if that is an IMenuPanelHost, otherwise to the pop-up layer, and a stage listener
 * lives from opening to closing.
 */
#include "ui/controls/menus/renderer_menu_button.h"

#include "base/numbers.h"
#include "platform/display/display_event.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/menus/i_menu_panel_host.h"
#include "ui/core/app_colors.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {

namespace {

constexpr double ARROW_X = 15;
/// After the icons' own handlers.
constexpr ListenOptions LAST{.priority = -1000};

} // namespace

RendererMenuButton::RendererMenuButton()
    : Pressable(static_cast<Sprite&>(*this)), _panel(make<IconsMenu>()),
      _arrow(add<IconImage>(IconAssets::ARROW_DOWN_ICON)) {
    on(MouseEvent::CLICK, this, [this] { setIsOpened(!_opened); });
    on(DisplayEvent::REMOVED_FROM_STAGE, this, [this] { setIsOpened(false); });
    _panel->on(
        MouseEvent::CLICK, this, [this] { setIsOpened(false); }, LAST);
    _panel->on(Event::RESIZE, this, [this] { dispatchEvent(Event::RESIZE); });
}

void RendererMenuButton::build() {
    Container::build();
    setSize(40, 30);
}

void RendererMenuButton::setIsOpened(bool opened) {
    // The new state is stored before the panel moves, so a nested call with the same value returns
    // at once.
    if (std::exchange(_opened, opened) == opened)
        return;
    if (opened)
        showPanel();
    else
        hidePanel();
    draw();
}

void RendererMenuButton::showPanel() {
    if (_panel->height() == 0)
        _panel->setHeight(_height);
    // Ends the forwarding set up in the constructor, for good. The height given to an empty panel
    // just above is still passed on.
    _panel->off(Event::RESIZE, this);
    if (auto* host = dynamic_cast<IMenuPanelHost*>(parent()))
        host->addMenuPanel(_panel);
    else
        PopUpManager::showPopUp(_panel, parent());
    Stage::instance().on(MouseEvent::CLICK, this, &RendererMenuButton::onStageClick);
}

void RendererMenuButton::hidePanel() {
    Stage::instance().off(MouseEvent::CLICK, this);
    if (auto* host = dynamic_cast<IMenuPanelHost*>(parent()))
        host->removeMenuPanel(_panel);
    else
        PopUpManager::removePopUp(_panel);
}

bool RendererMenuButton::answerKey(int keyCode) {
    if (keyCode != Keyboard::ESCAPE || !_opened)
        return false;
    setIsOpened(false);
    return true;
}

void RendererMenuButton::onStageClick(MouseEvent& event) {
    const auto* target = event.target<DisplayObject>();
    // The button's own handler toggles on the same click, which then reaches the stage; closing
    // here too would undo the opening.
    if (target != this && target != parent())
        setIsOpened(false);
}

void RendererMenuButton::draw() {
    graphics().clear().beginFill(AppColors::GRAY_2, 0.9).drawRect(0, 0, _width, _height);
    _arrow->setRotation(_opened ? -90 : 0);
    // The turned arrow rises from its origin.
    const double originOffset = _opened ? _arrow->height() : -_arrow->height();
    // In a 30 high button, an arrow height of 10 gives y 10 when closed and 20 when open.
    _arrow->setPosition(ARROW_X, roundHalfUp((_height + originOffset) / 2));
}

} // namespace qb
