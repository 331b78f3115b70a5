/*
 * Makes the calendar's labels and writes times for them. Hours run from 0 to 23. A style that puts
 * the day first also gets the 24-hour clock; any other gets 12 hours with am or pm.
 */
#include "widgets/calendar/common/calendar_text.h"

#include "base/numbers.h"
#include "ui/core/app_colors.h"
#include "widgets/calendar/style_item_vo.h"

namespace qb {

namespace {

constexpr int NOON = 12;

// The bare remainder would show midnight and noon as 0. Here 0 and 12 both give 12, while 13 gives
// 1.
int dialHour(int hours) {
    return hours % NOON == 0 ? NOON : hours % NOON;
}

const char* halfOfDay(int hours) {
    return hours < NOON ? "am" : "pm";
}

} // namespace

Ref<PlainTextField> makeCalendarLabel(const std::string& text, const TextFormat& format, const TextFormat& look) {
    const auto label =
        make<PlainTextField>(TextStyle{.color = AppColors::WHITE}.with(look).with(format), AutoSize::LEFT);
    label->setMouseEnabled(false);
    label->setText(text);
    return label;
}

// Five minutes past midnight, 0 and 5, becomes 12:05am.
std::string getUSClockTime(int hours, int minutes) {
    return zeroPadded(dialHour(hours)) + ":" + zeroPadded(minutes) + halfOfDay(hours);
}

std::string getUSClockHour(int hours) {
    return std::to_string(dialHour(hours)) + halfOfDay(hours);
}

std::string getTimeStringFromDate(Date date, const StyleItemVO& style) {
    if (style.dayFirst())
        return zeroPadded(date.hours()) + ":" + zeroPadded(date.minutes());
    return getUSClockTime(date.hours(), date.minutes());
}

std::string getTimeStringFromDoubleDate(Date start, Date end, const StyleItemVO& style) {
    return getTimeStringFromDate(start, style) + " - " + getTimeStringFromDate(end, style);
}

} // namespace qb
