/*
 * Draws one header cell and centres its name in the part of the cell that setLabelSpan allows. A
 * change of title or hover goes through update, which repaints the cell and then places the label;
 * a change of span only places the label anew.
 */
#include "widgets/gantt/calendar/gantt_calendar_top_panel_cell.h"

#include "platform/system/platform.h"
#include "platform/text/plain_text_field.h"
#include "ui/core/app_colors.h"

#include <algorithm>

namespace qb {

GanttCalendarTopPanelCell::GanttCalendarTopPanelCell(double startDate, double endDate, const std::string& title,
                                                     const Ref<GanttStyleItemVO>& style)
    : NoScaleSprite(501, HEIGHT), startDate(startDate), endDate(endDate),
      _label(make<PlainTextField>(
          TextStyle{.size = 12, .color = AppColors::TITLE_TEXT, .bold = true}.with(style->calendarTopPanelTextFormat),
          AutoSize::LEFT)) {
    // The label exists from construction on, so the title can be read before build adds the label
    // to the cell.
    _label->setText(title);
}

void GanttCalendarTopPanelCell::build() {
    NoScaleSprite::build();
    addChild(_label);
    _label->setMouseEnabled(false);
    _label->setY((HEIGHT - _label->height()) / 2);
    setButtonMode(true);
    if (!Platform::isMobile()) {
        on(MouseEvent::ROLL_OVER, this, [this] { setOver(true); });
        on(MouseEvent::ROLL_OUT, this, [this] { setOver(false); });
    }
    update();
}

const std::string& GanttCalendarTopPanelCell::title() const {
    return _label->text();
}

void GanttCalendarTopPanelCell::setTitle(const std::string& title) {
    _label->setText(title);
    update();
}

void GanttCalendarTopPanelCell::setOver(bool over) {
    _over = over;
    update();
}

void GanttCalendarTopPanelCell::update() {
    auto& pen = graphics().clear();
    if (_over)
        pen.beginFill(AppColors::ACCENT, 0.8);
    else
        pen.beginGradientFill(
            Gradient::vertical({0, 0, _width, _height}, {{.color = AppColors::GANTT_HEADER_TOP, .ratio = 50},
                                                         {.color = AppColors::GANTT_HEADER_BOTTOM, .ratio = 200}}));
    pen.drawRect(0, 0, _width, _height).endFill();
    pen.lineStyle(1, AppColors::GANTT_EDGE).moveTo(0, 0).lineTo(0, _height).moveTo(_width, 0).lineTo(_width, _height);
    // One pixel wider than the cell, to leave room for the right edge line drawn at x = _width.
    setClipRect(Rect{0, 0, _width + 1, _height});
    placeLabel();
}

void GanttCalendarTopPanelCell::setLabelSpan(double left, double right) {
    if (left == _spanLeft && right == _spanRight)
        return;
    _spanLeft = left;
    _spanRight = right;
    placeLabel();
}

void GanttCalendarTopPanelCell::placeLabel() {
    const double left = std::max(0.0, _spanLeft);
    // The default right end is infinite, and this min brings it back to the cell before any
    // arithmetic. In a cell 200 wide, a span from 50 on becomes 50 to 200, and a label 60 wide
    // lands at 50 + 90 / 2 = 95.
    const double right = std::min(_width, _spanRight);
    // A name that its span has no room for, such as the day of a month's last week when only a day or two of it
    // remain, is left out rather than cut.
    _label->setVisible(right - left >= _label->width());
    _label->setX(std::round(left + (right - left - _label->width()) / 2));
}

} // namespace qb
