/*
 * Translates calendar types to and from their wire words through one table.
 */
#include "widgets/calendar/calendar_type.h"

#include "model/wire_words.h"

namespace qb {

constexpr WireWord<CalendarType> WORDS[] = {{CalendarType::DAY, "type_day"},
                                            {CalendarType::WEEK, "type_week"},
                                            {CalendarType::MONTH, "type_month"},
                                            {CalendarType::AGENDA, "type_agenda"}};

std::string_view wireWord(CalendarType type) {
    return wordIn(WORDS, type);
}

std::optional<CalendarType> toCalendarType(std::string_view word) {
    // valueIn returns a plain CalendarType, which can't say that a word is unknown. Translating it
    // back does: if the words differ, the result is empty.
    const CalendarType type = valueIn(WORDS, word);
    return wireWord(type) == word ? std::optional(type) : std::nullopt;
}

} // namespace qb
