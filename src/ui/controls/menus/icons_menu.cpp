/*
 * Lays icons out from left to right with separators between them, and starts a new line when the
 * next icon would pass the maximum width. The cursor left by the last separator is where the next
 * icon begins, so the order of adding is the order on screen. The panel's height follows from its
 * lines and is announced as it grows.
 */
#include "ui/controls/menus/icons_menu.h"

#include "base/lists.h"
#include "platform/display/icon_image.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/app_colors.h"

#include <cmath>

namespace qb {

namespace {

constexpr double MARGIN = 5;
constexpr double LINE_GAP = 10;
constexpr double ACCENT_WIDTH = 4;
constexpr double OPACITY = 0.9;

} // namespace

void IconsMenu::addIcon(const Ref<DisplayObject>& icon, double spaceBefore, double spaceAfter) {
    if (_icons.empty())
        addSeparator(MARGIN, MARGIN, icon->height());
    Point place{_cursor + spaceBefore, _icons.empty() ? MARGIN : _icons.back()->y()};
    // The icon's right edge decides, without the space after it: at cursor 70 with 4 before, a 30
    // wide icon ends at 104 and wraps at 100.
    const bool wraps = !_icons.empty() && _maxWidth > 0 && place.x + icon->width() > _maxWidth;
    if (wraps)
        place = {_icons.front()->x(), place.y + icon->height() + LINE_GAP};
    _icons.push_back(addChild(icon));
    icon->setPosition(place.x, place.y);
    addSeparator(place.x + icon->width() + spaceAfter, place.y, icon->height());
    if (wraps || _height == 0)
        setHeight(place.y + icon->height() + LINE_GAP);
}

void IconsMenu::addSeparator(double x, double iconY, double iconHeight) {
    const auto separator = add<IconImage>(SkinAssets::TAB_RENDERER_SEPARATOR);
    separator->setPosition(x, iconY + std::abs(iconHeight - separator->height()) / 2);
    _cursor = x + separator->width();
}

bool IconsMenu::hasIcon(const Ref<DisplayObject>& icon) const {
    return indexOf(_icons, icon) >= 0;
}

void IconsMenu::setHeight(double height) {
    Container::setHeight(height);
    dispatchEvent(Event::RESIZE);
}

void IconsMenu::draw() {
    graphics().clear().beginFill(AppColors::GRAY_2, OPACITY).drawRect(0, 0, _width, _height);
    graphics().beginFill(AppColors::ACCENT, OPACITY).drawRect(0, 0, ACCENT_WIDTH, _height);
}

} // namespace qb
