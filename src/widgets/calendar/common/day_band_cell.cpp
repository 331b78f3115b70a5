#include "widgets/calendar/common/day_band_cell.h"

#include "model/time/date_utils.h"
#include "widgets/calendar/common/calendar_text.h"

namespace qb {

namespace {

constexpr Color BAND_COLOR = 0x454851;
constexpr double NUMBER_X = 5;
constexpr double LABEL_GAP = 8;

} // namespace

DayBandCell::DayBandCell(Date date, const TextFormat& format)
    : BasicCell(date), _dayNumberLable(makeCalendarLabel(std::to_string(date.date()), format)),
      _dayOfWeekLable(makeCalendarLabel(DateUtils::getWeekDayNameFull(date.day()), format)) {}

void DayBandCell::build() {
    BasicCell::build();
    for (const auto& label : {_dayNumberLable, _dayOfWeekLable})
        addChild(label)->setY((BAND_HEIGHT - label->height()) / 2);
    _dayNumberLable->setX(NUMBER_X);
}

void DayBandCell::setTextShadow(bool shadow) {
    _dayNumberLable->setTextShadow(shadow);
    _dayOfWeekLable->setTextShadow(shadow);
}

void DayBandCell::draw() {
    graphics().clear();
    drawBand(COLOR_LINE_BRIGHT);
}

void DayBandCell::drawBand(Color line) {
    const Rect band{0, 0, _width, BAND_HEIGHT};
    const Color fill = isToday() ? COLOR_TODAY : BAND_COLOR;
    graphics()
        .lineStyle(1, isToday() ? COLOR_TODAY : line)
        .beginGradientFill(Gradient::vertical(band, {{fill, 0.4, 0}, {fill, 1, 200}}))
        .drawRect(band);
    _dayOfWeekLable->setX(
        std::max((_width - _dayOfWeekLable->width()) / 2, NUMBER_X + _dayNumberLable->width() + LABEL_GAP));
}

} // namespace qb
