#include "widgets/calendar/common/day_band_cell.h"

#include "model/time/date_utils.h"
#include "widgets/calendar/common/calendar_text.h"

namespace qb {

namespace {

constexpr Color BAND_COLOR = 0x454851;
constexpr double NUMBER_X = 5;
constexpr double LABEL_GAP = 8;
/// Kept free at the band's right end, so that a name never runs into the next day's band.
constexpr double RIGHT_MARGIN = 4;
constexpr const char* WIDEST_NUMBER = "30";
constexpr const char* WIDEST_NAME = "Wednesday";

} // namespace

DayBandCell::DayBandCell(Date date, const TextFormat& format)
    : BasicCell(date), _dayNumberLable(makeCalendarLabel(std::to_string(date.date()), format)),
      _dayOfWeekLable(makeCalendarLabel(DateUtils::getWeekDayNameFull(date.day()), format)),
      _widestNumber(makeCalendarLabel(WIDEST_NUMBER, format)), _widestName(makeCalendarLabel(WIDEST_NAME, format)) {}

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
    const int weekday = date().day();
    _dayOfWeekLable->setText(fitsFullNames() ? DateUtils::getWeekDayNameFull(weekday)
                                             : DateUtils::getWeekDayNameShort(weekday));
    const double left = NUMBER_X + _dayNumberLable->width() + LABEL_GAP;
    _dayOfWeekLable->setX(std::max((_width - _dayOfWeekLable->width()) / 2, left));
}

// A narrow day, as beside both open columns in the least window, shows the short name rather than have the full one
// run into the next day or be cut in the middle. The widest name decides, so that all the days of a view agree.
bool DayBandCell::fitsFullNames() const {
    return NUMBER_X + _widestNumber->width() + LABEL_GAP + _widestName->width() + RIGHT_MARGIN <= _width;
}

} // namespace qb
