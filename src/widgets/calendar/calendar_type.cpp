#include "widgets/calendar/calendar_type.h"

#include "base/lists.h"

namespace qb {

constexpr std::array<std::string_view, 4> WORDS{"type_day", "type_week", "type_month", "type_agenda"};

std::string_view wireWord(CalendarType type) {
    return WORDS.at(static_cast<std::size_t>(type));
}

std::optional<CalendarType> toCalendarType(std::string_view word) {
    const int index = indexOf(WORDS, word);
    return index < 0 ? std::nullopt : std::optional(static_cast<CalendarType>(index));
}

} // namespace qb
