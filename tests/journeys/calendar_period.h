// The period that a client's calendar view shows, for journeys that must pass at any date: two clients that open the
// same view a moment apart show another week or month when one began meanwhile, or when a client's clock, which keeps
// the service's time in steps, lags a step behind.
#pragma once

#include "support/client.h"
#include "support/command_words.h"

#include <cmath>

namespace qb::test {

/// The caption beside the view's arrows, such as "December 13-19 2026", "December 27 - January 2 2026" or "May 2027".
inline std::string periodCaption(Client& client) {
    const Rect next = client.boundsOf(icon("CALENDAR_NEXT"));
    const double middle = next.y + next.height / 2;
    for (const std::string& line : client.run("texts")) {
        const std::vector<Word> words = splitWords(line);
        if (words.size() < 5)
            continue;
        const double x = std::stod(words[0].text);
        const double y = std::stod(words[1].text);
        const double height = std::stod(words[3].text);
        if (x > next.right() && std::abs(y + height / 2 - middle) < next.height / 2)
            return words[4].text;
    }
    return "no caption";
}

/// Steps the view, at most one period either way, until it shows the period of that caption.
inline void toPeriod(Client& client, const std::string& caption) {
    for (const char* arrow : {"CALENDAR_PREVIOUS", "CALENDAR_NEXT", "CALENDAR_NEXT"}) {
        const std::string shown = periodCaption(client);
        if (shown == caption)
            return;
        client.click(icon(arrow));
        client.waitUntil([&] { return periodCaption(client) != shown; }, "the view of another period");
    }
    client.sees(exactly(caption));
}

/// Shows on the follower's view the period that the other client shows.
inline void toPeriodOf(Client& follower, Client& other) {
    toPeriod(follower, periodCaption(other));
}

} // namespace qb::test
