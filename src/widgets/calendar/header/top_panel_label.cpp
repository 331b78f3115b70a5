/*
 * Writes the shown period as a heading. Both setters end in draw, which sets the long text first,
 * because the label must hold it to be measured, and then replaces it if a day or week is too
 * wide. All three use the label that build makes, so they must not run before build.
 */
#include "widgets/calendar/header/top_panel_label.h"

#include "model/time/date_utils.h"
#include "widgets/calendar/common/calendar_text.h"
#include "widgets/calendar/common/days.h"

namespace qb {

constexpr double TEXT_SIZE = 22;

TopPanelLabel::TopPanelLabel(Date date, CalendarType type, Ref<StyleItemVO> style)
    : _date(date), _type(type), _style(std::move(style)) {}

void TopPanelLabel::build() {
    CalendarNoScaleSprite::build();
    _lable = addChild(makeCalendarLabel({}, _style->topPanel_DateLableTextFormat, {.size = TEXT_SIZE}));
    draw();
}

void TopPanelLabel::setPeriod(Date date, CalendarType type) {
    _date = date;
    _type = type;
    draw();
}

void TopPanelLabel::setStyle(Ref<StyleItemVO> style) {
    _style = std::move(style);
    _lable->applyFormat(_style->topPanel_DateLableTextFormat);
    draw();
}

void TopPanelLabel::draw() {
    const std::string year = " " + std::to_string(_date.fullYear());
    _lable->setText(longText() + year);
    // The other types have no shorter form and keep the long text even when it is wider than the
    // heading.
    if (_lable->width() > _width && (_type == CalendarType::DAY || _type == CalendarType::WEEK))
        _lable->setText(shortText() + year);
    _lable->setY((_height - _lable->height()) / 2);
}

std::string TopPanelLabel::longText() const {
    const std::string month = DateUtils::getMonthName(_date.month());
    if (_type == CalendarType::MONTH)
        return month;
    const Date sunday = sundayOf(_date);
    const Date saturday = sunday.plusDays(DAYS_IN_WEEK - 1);
    // A week inside one month reads like May 4-10, while one across two months names both, as in
    // April 27 - May 3. Types other than week and month get the single day.
    if (_type != CalendarType::WEEK || sunday.month() == saturday.month())
        return inOrder(dayNumbers(), month);
    const auto name = [this](Date day) {
        return inOrder(std::to_string(day.date()), DateUtils::getMonthName(day.month()));
    };
    return name(sunday) + (_style->dayFirst() ? "-" : " - ") + name(saturday);
}

std::string TopPanelLabel::shortText() const {
    return inOrder(dayNumbers(), DateUtils::getShortMonthName(_date.month()));
}

std::string TopPanelLabel::dayNumbers() const {
    if (_type != CalendarType::WEEK)
        return std::to_string(_date.date());
    const Date sunday = sundayOf(_date);
    return std::to_string(sunday.date()) + "-" + std::to_string(sunday.plusDays(DAYS_IN_WEEK - 1).date());
}

std::string TopPanelLabel::inOrder(const std::string& days, const std::string& month) const {
    // Gives 4 May with the day first, otherwise May 4.
    return _style->dayFirst() ? days + " " + month : month + " " + days;
}

} // namespace qb
