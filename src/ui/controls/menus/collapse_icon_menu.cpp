/*
 * Inserts toolbar items into an ordered list and hands the whole list to an inner panel again
 * after an insertion; the panel takes this menu's width when it draws.
 */
#include "ui/controls/menus/collapse_icon_menu.h"

#include "base/lists.h"
#include "ui/controls/enabled_look.h"
#include "ui/panels/panel.h"

namespace qb {

CollapseIconMenu::CollapseIconMenu() : _mainMenu(add<Panel>()) {
    _mainMenu->padding = 25;
    _mainMenu->gap = 15;
    _mainMenu->setBackgroundAlpha(0.9);
    _mainMenu->setHeight(40);
}

void CollapseIconMenu::addMainMenuItem(const Ref<DisplayObject>& item, int index) {
    const int count = countOf(_mainMenuItems);
    // A negative index appends, and one past the end is cut to the count: 7 with three items
    // inserts at 3.
    _mainMenuItems.insert(_mainMenuItems.begin() + (index < 0 ? count : std::min(index, count)), item);
    _mainMenu->createElements(_mainMenuItems);
}

void CollapseIconMenu::setEnable(bool enable) {
    _enable = enable;
    applyEnabledLook(*this, enable);
    setMouseChildren(enable);
    setFilters(enable ? Filters() : Filters{ColorMatrixFilter::grey()});
}

void CollapseIconMenu::draw() {
    _mainMenu->setWidth(_width);
}

} // namespace qb
