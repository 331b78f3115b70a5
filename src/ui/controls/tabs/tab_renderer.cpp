/*
 * Draws a header of fixed size and switches it between two looks. Building it lays out background,
 * icons, separator and label, and ends in the unselected look. A click merely dispatches the
 * select event; whoever listens decides and calls back with the new state, which swaps the icon,
 * the label colour and the line along the top.
 */
#include "ui/controls/tabs/tab_renderer.h"

#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/container.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {

namespace {

constexpr double WIDTH = 100;
constexpr double HEIGHT = 50;
constexpr double SHAPE_TOP = 5;
constexpr double CORNER = 6;
constexpr double SEPARATOR_GAP = 4;
constexpr double LINE_INSET = 3;

// Whole pixels: a part 15 high gets (50 - 15) / 2 = 17.5, cut to 17.
double centredY(const DisplayObject& part) {
    return std::trunc((HEIGHT - part.height()) / 2);
}

} // namespace

void TabRenderer::build() {
    _bg = add<Container>();
    _bg->setSize(WIDTH, HEIGHT);
    _bg->graphics()
        .beginGradientFill(
            Gradient::vertical({0, 0, WIDTH, HEIGHT}, {{AppColors::GRAY_2, 1, 0}, {AppColors::GRAY_3, 1, 255}}))
        .drawRoundRectComplex(0, SHAPE_TOP, WIDTH, HEIGHT - SHAPE_TOP, CORNER, CORNER, 0, 0);
    initIcons();
    placeSeparator();
    initText();
    // `setSelected` ignores a state that is already set, so the first look has to be drawn here.
    // It colours the label, hence after `initText`.
    setUnselectedView();
    setButtonMode(true);
    // The header itself is the target of clicks on its label or icon.
    setMouseChildren(false);
    on(MouseEvent::CLICK, this, &TabRenderer::clickHandler);
}

std::string TabRenderer::tabName() const {
    return _text->text();
}

void TabRenderer::setSelected(bool selected) {
    if (selected == _selected)
        return;
    _selected = selected;
    if (selected)
        setSelectedView();
    else
        setUnselectedView();
}

void TabRenderer::initIcons() {
    if (const auto& icon = _data.activeIcon)
        icon->setPosition(PADDING_H, centredY(*icon));
    if (const auto& icon = _data.unactiveIcon)
        icon->setPosition(PADDING_H, centredY(*icon) + SEPARATOR_Y_OFFSET);
}

void TabRenderer::placeSeparator() {
    if (!_data.activeIcon && !_data.unactiveIcon)
        return;
    const auto widthOf = [](const Ref<DisplayObject>& icon) { return icon ? icon->width() : 0; };
    // The wider icon counts, so the separator fits both and stays put when they are swapped. Icons
    // 16 and 20 wide put it at 5 + 20 + 4 = 29.
    const double iconWidth = std::max(widthOf(_data.activeIcon), widthOf(_data.unactiveIcon));
    _separator = add<IconImage>(SkinAssets::TAB_RENDERER_SEPARATOR);
    _separator->setPosition(PADDING_H + iconWidth + SEPARATOR_GAP, centredY(*_separator));
}

void TabRenderer::initText() {
    _text = add<TextField>(AppFontNames::ARIAL, 12, TEXT_COLOR);
    _text->setText(_data.label);
    _text->setPosition((WIDTH - _text->width()) / 2, centredY(*_text) + SEPARATOR_Y_OFFSET);
}

void TabRenderer::setSelectedView() {
    showIcon(true);
    _text->setColor(TEXT_COLOR_ACTIVE);
    // Drawn on the header itself, beneath its children. It shows because the background's shape
    // begins at 5, below this line.
    graphics().clear().lineStyle(2, AppColors::BLUE_GRAY).moveTo(LINE_INSET, 1).lineTo(WIDTH - LINE_INSET, 1);
}

void TabRenderer::setUnselectedView() {
    showIcon(false);
    _text->setColor(TEXT_COLOR);
    graphics().clear();
}

void TabRenderer::clickHandler() {
    dispatchEvent(EVENT_SELECT);
}

void TabRenderer::showIcon(bool active) {
    removeChild(active ? _data.unactiveIcon : _data.activeIcon);
    if (const auto& icon = active ? _data.activeIcon : _data.unactiveIcon)
        addChild(icon);
}

} // namespace qb
