#pragma once

#include "base/geometry.h"
#include "support/service_process.h"

#include <string>

namespace qb::test {

/// A daily series of events in the project's calendar: one an hour long each day, from today.
struct DailySeries {
    std::string title;
    double hour = 10;
    int days = 1;
    Color color = 0xDCDCDC;
};

/// Stores the series as the calendar stores one, as the team's first member: its master, then its occurrences, which
/// name it.
void addDailySeries(ServiceProcess& service, const Team& team, const DailySeries& series);

} // namespace qb::test
