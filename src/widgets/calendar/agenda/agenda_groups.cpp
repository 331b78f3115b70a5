/*
 * Sorts calendar items into the shown day, the next day and what reaches the day after that, with
 * a text for each place. Start and end are first brought into account time where needed, and the
 * comparisons and texts use only that period. The last group is tested apart from the first two,
 * so an item can be listed twice with different texts.
 */
#include "widgets/calendar/agenda/agenda_groups.h"

#include "base/numbers.h"
#include "widgets/calendar/common/calendar_text.h"
#include "widgets/calendar/common/days.h"
#include "widgets/calendar/i_calendar_host.h"
#include "widgets/calendar/style_item_vo.h"

namespace qb {

namespace {

constexpr const char* UP_TO = "Up to ";

struct Period {
    Date start;
    Date end;
};

// Without a host the date passes through unchanged.
Date accountTime(Date date, const StyleItemVO& style) {
    return style.host ? style.host->toAccountTime(date) : date;
}

/// Whole days are the same days in every zone.
Period periodOf(const TaskItemVO& item, const StyleItemVO& style) {
    if (item.allDay)
        return {item.startDate(), item.endDate()};
    return {accountTime(item.startDate(), style), accountTime(item.endDate(), style)};
}

std::string dateText(Date date, const StyleItemVO& style) {
    const std::string day = zeroPadded(date.date());
    // The month counts from 0: 14 November 2024 gives 10 + 1, and so "14/11/24", or "11/14/24"
    // when the day does not come first.
    const std::string month = zeroPadded(date.month() + 1);
    return (style.dayFirst() ? day + "/" + month : month + "/" + day) + "/" + zeroPadded(date.fullYear() % 100);
}

std::string textWithin(Date day, const Period& period, const StyleItemVO& style) {
    if (period.start > day)
        return getTimeStringFromDate(period.start, style);
    // The constructor passes only items that start on `day`, so this is reached by a start at
    // midnight exactly. Midnight to 09:30 reads "Up to" and the end time.
    return period.end >= lastMomentOfDay(day) ? "All day" : UP_TO + getTimeStringFromDate(period.end, style);
}

std::string textFrom(Date day, const Period& period, const StyleItemVO& style) {
    // A start at the very beginning of `day` counts as already running, and shows the end date.
    return period.start <= day ? UP_TO + dateText(period.end, style) : dateText(period.start, style);
}

} // namespace

AgendaGroups::AgendaGroups(const TaskItems& items, Date showDate, const StyleItemVO& style) {
    // The shown date is already a day of the account's calendar; only the items' moments are moved into it.
    const Date shownDay = showDate.startOfDay();
    const Date nextDay = shownDay.plusDays(1);
    const Date laterDay = shownDay.plusDays(2);
    for (const auto& item : items) {
        const Period period = periodOf(*item, style);
        if (period.start.sameDay(shownDay))
            today.push_back({item, textWithin(shownDay, period, style)});
        if (period.start.sameDay(nextDay))
            tomorrow.push_back({item, textWithin(nextDay, period, style)});
        // With 10 June shown, `laterDay` is 12 June at midnight. An item from 11 to 13 June stands
        // under tomorrow and here as well; one from 9 to 11 June stands nowhere.
        if (period.start >= laterDay || period.end >= laterDay)
            later.push_back({item, textFrom(laterDay, period, style)});
    }
}

} // namespace qb
