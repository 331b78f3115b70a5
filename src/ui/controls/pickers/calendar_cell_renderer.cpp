/*
 * Draws a day's number on a flat cell, with a tint under the pointer and a frame while it is
 * selected. A click selects the cell before it announces Event::SELECT, so listeners find it
 * marked.
 */
#include "ui/controls/pickers/calendar_cell_renderer.h"

#include "platform/input/mouse_event.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {

namespace {
constexpr double FRAME = 2;
}

CalendarCellRenderer::CalendarCellRenderer() : _number(add<TextField>(AppFontNames::ARIAL, 11, AppColors::GRAY_8)) {
    setMouseChildren(false);
    setSize(24, 18);
    on(MouseEvent::ROLL_OVER, this, [this] { setHovered(true); });
    on(MouseEvent::ROLL_OUT, this, [this] { setHovered(false); });
    on(MouseEvent::CLICK, this, [this] {
        setSelected(true);
        dispatchEvent(Event::SELECT);
    });
}

void CalendarCellRenderer::setDate(Date date) {
    _date = date;
    _number->setText(std::to_string(date.date()));
    draw();
}

void CalendarCellRenderer::setSelected(bool selected) {
    if (std::exchange(_selected, selected) == selected)
        return;
    // A selected cell ignores the mouse, so it cannot be picked twice; unselecting it turns the
    // mouse on again.
    setMouseEnabled(!selected);
    draw();
}

void CalendarCellRenderer::draw() {
    const Rect whole{0, 0, _width, _height};
    graphics().clear().beginFill(AppColors::GRAY_4).drawRect(whole);
    if (_hovered)
        graphics().beginFill(AppColors::WHITE, 0.1).drawRect(whole);
    // Both rectangles belong to one fill, so the inner one cuts a hole: a 24 by 18 cell keeps an
    // opening of 20 by 14.
    if (_selected)
        graphics()
            .beginFill(AppColors::ACCENT)
            .drawRect(whole)
            .drawRect(FRAME, FRAME, _width - 2 * FRAME, _height - 2 * FRAME);
    _number->setPosition(std::trunc((_width - _number->width()) / 2),
                         std::trunc((_height - _number->height()) / 2) - 1);
}

void CalendarCellRenderer::setHovered(bool hovered) {
    _hovered = hovered;
    draw();
}

} // namespace qb
