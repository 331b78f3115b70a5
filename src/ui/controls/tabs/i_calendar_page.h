#pragma once

#include <string>

namespace qb {

/// A tab's page that shows a calendar, whose period a conference leader announces together with the tab.
class ICalendarPage {
public:
    /// "type_day", "type_week", "type_month" or "type_agenda".
    virtual std::string calendarType() const = 0;

protected:
    ~ICalendarPage() = default;
};

} // namespace qb
