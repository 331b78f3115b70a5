/*
 * Turns pointer events on a cell into long presses and double clicks, and redraws it when its
 * state changes. A press is kept from mouse down to the next release, while clicks go to a counter
 * that reports once the series ends. The selection and today setters skip the redraw when nothing
 * changes.
 */
#include "widgets/calendar/common/basic_cell.h"

#include "ui/core/app_colors.h"

namespace qb {

void BasicCell::build() {
    CalendarNoScaleSprite::build();
    setMouseChildren(false);
    setButtonMode(true);
    on(MouseEvent::MOUSE_DOWN, this, [this](const MouseEvent& event) { _press.emplace(event); });
    on(MouseEvent::MOUSE_UP, this, &BasicCell::onRelease);
    on(MouseEvent::CLICK, this, [this] { _clicks.count(); });
    // A press that was released elsewhere must not count for the next release here.
    on(MouseEvent::ROLL_OUT, this, [this] { _press.reset(); });
}

void BasicCell::setSelected(bool selected) {
    if (std::exchange(_selected, selected) != selected)
        draw();
}

void BasicCell::setToday(bool today) {
    if (std::exchange(_isToday, today) == today)
        return;
    if (today && parent())
        parent()->setChildIndex(this, parent()->numChildren() - 1);
    draw();
}

void BasicCell::setBounds(const Rect& bounds) {
    setPosition(bounds.x, bounds.y);
    setSize(bounds.width, bounds.height);
}

void BasicCell::draw() {
    drawGround(AppColors::BLACK, COLOR_LINE_DEFAULT);
}

Graphics& BasicCell::drawGround(Color fill, Color line, double thickness) {
    graphics().clear().lineStyle(thickness, line).beginFill(_selected ? COLOR_FILL_SELECTED : fill);
    return graphics().drawRect(0, 0, _width, _height).endFill();
}

void BasicCell::onRelease(const MouseEvent& event) {
    // The press is used up whatever the outcome. Held for 301 ms and released 5 pixels away it
    // counts as long; at 300 ms it does not.
    const auto press = std::exchange(_press, std::nullopt);
    if (press && press->isLong() && press->isNear(event))
        dispatchEvent(LONG_PRESS);
}

void BasicCell::onClicks(int clicks) {
    // Three quick clicks still make one double click.
    if (clicks > 1)
        dispatchEvent(DOUBLE_CLICK);
}

} // namespace qb
