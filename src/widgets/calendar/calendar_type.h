#pragma once

#include <optional>
#include <string_view>

namespace qb {

/// The four views of the calendar widget.
enum class CalendarType { DAY, WEEK, MONTH, AGENDA };

std::string_view wireWord(CalendarType type);
std::optional<CalendarType> toCalendarType(std::string_view word);

} // namespace qb
