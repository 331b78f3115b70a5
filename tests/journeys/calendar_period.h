// The period that a client's calendar view shows, for journeys that must pass at any date: two clients that open the
// same view a moment apart show another week or month when one began meanwhile, or when a client's clock, which keeps
// the service's time in steps, lags a step behind; and a view opened after seeding may show the period after that of
// the seeded day. Also the hours that a day or week view is scrolled to, which open at the time of day it is now.
#pragma once

#include "base/date.h"
#include "base/text.h"
#include "model/time/date_utils.h"
#include "support/client.h"

#include <cmath>

namespace qb::test {

/// The caption beside the view's arrows, such as "December 13-19 2026", "December 27 - January 2 2026" or "May 2027".
inline std::string periodCaption(Client& client) {
    const Rect next = client.boundsOf(icon("CALENDAR_NEXT"));
    const double middle = next.y + next.height / 2;
    for (const auto& [bounds, text] : client.shownTexts())
        if (bounds.x > next.right() && std::abs(bounds.y + bounds.height / 2 - middle) < next.height / 2)
            return text;
    return "no caption";
}

/// The caption of a day's week, from its Sunday, or of its month, with the year left out: "December 13-19",
/// "December 27 - January 2", "May". The year is that of the day that the view was moved to, which may lie in the
/// week's other year.
inline std::string weekCaptionOf(Date day) {
    const Date sunday = day.plusDays(-day.day());
    const Date saturday = sunday.plusDays(6);
    if (sunday.month() == saturday.month())
        return concat(DateUtils::getMonthName(sunday.month()), " ", sunday.date(), "-", saturday.date());
    return concat(DateUtils::getMonthName(sunday.month()), " ", sunday.date(), " - ",
                  DateUtils::getMonthName(saturday.month()), " ", saturday.date());
}

inline std::string monthCaptionOf(Date day) {
    return DateUtils::getMonthName(day.month());
}

/// Whether the caption is that one, or that one followed by a year.
inline bool isCaption(const std::string& shown, const std::string& caption) {
    return shown == caption || shown.starts_with(caption + " ");
}

/// Steps the view, at most one period either way, until it shows the period of that caption, which may lack its year.
inline void toPeriod(Client& client, const std::string& caption) {
    for (const char* arrow : {"CALENDAR_PREVIOUS", "CALENDAR_NEXT", "CALENDAR_NEXT"}) {
        const std::string shown = periodCaption(client);
        if (isCaption(shown, caption))
            return;
        client.click(icon(arrow));
        client.waitUntil([&] { return periodCaption(client) != shown; }, "the view of another period");
    }
    client.waitUntil([&] { return isCaption(periodCaption(client), caption); }, "the period " + caption);
}

/// Scrolls the hours of a day or week view to start at half past seven.
inline void toMorning(Client& client) {
    const Rect header = client.boundsOf(exactly("Today"));
    const Point grid{header.x + header.width, header.y + 200};
    client.wheel(grid, -60);
    client.sees(exactly("12am"));
    // An hour and a half a notch.
    client.wheel(grid, 5);
    client.sees(exactly("10am"));
}

/// Shows on the follower's view the period that the other client shows.
inline void toPeriodOf(Client& follower, Client& other) {
    toPeriod(follower, periodCaption(other));
}

} // namespace qb::test
