#include "features/calendar/editing/series_expansion.h"

namespace qb {
namespace {

constexpr int DAYS_PER_WEEK = 7;
constexpr int MONTHS_PER_YEAR = 12;
constexpr double LAST_MOMENT_OF_DAY = MS_PER_DAY - 1;

/// Which weekdays a weekly series falls on.
std::array<bool, DAYS_PER_WEEK> effectiveWeekDays(const RepeatRule& rule) {
    std::array<bool, DAYS_PER_WEEK> days = rule.weekDays;
    if (std::ranges::none_of(days, [](bool day) { return day; }))
        days[0] = true;
    return days;
}

/// The ordinal of a date among the days of its month that share its weekday: 1 to 5.
int weekdayOrdinal(const Date& date) {
    return (date.date() - 1) / DAYS_PER_WEEK + 1;
}

/// The k-th day of the month that falls on that weekday, at the time of day of `inMonth`; invalid when the month has
/// no such day.
Date nthWeekdayOf(const Date& inMonth, int weekday, int ordinal) {
    const Date first = Date(inMonth).setDate(1);
    const int offset = (weekday - first.day() + DAYS_PER_WEEK) % DAYS_PER_WEEK;
    const int day = 1 + offset + (ordinal - 1) * DAYS_PER_WEEK;
    if (day > Date::daysInMonth(first.fullYear(), first.month()))
        return {};
    return Date(first).setDate(day);
}

/// The occurrences of one step that begins at the cursor.
std::vector<Date> stepStarts(const RepeatRule& rule, const Date& cursor, int weekday, int ordinal) {
    if (rule.type == RepeatRule::TYPE_EVERY_WEEK) {
        std::vector<Date> starts;
        const auto days = effectiveWeekDays(rule);
        for (int offset = 0; offset < DAYS_PER_WEEK; ++offset)
            if (const Date day = cursor.plusDays(offset); days[RepeatRule::weekDayIndex(day)])
                starts.push_back(day);
        return starts;
    }
    if (rule.type == RepeatRule::TYPE_EVERY_MONTH && rule.monthRepeatBy == RepeatRule::BY_DAY_OF_WEEK) {
        const Date day = nthWeekdayOf(cursor, weekday, ordinal);
        return day.valid() ? std::vector{day} : std::vector<Date>{};
    }
    return {cursor};
}

void copyEntries(const Value& from, Value& to) {
    for (const auto& [key, value] : from.fields())
        if (key != "repeaters")
            to.set(key, value);
}

} // namespace

Date SeriesExpansion::advance(const RepeatRule& rule, Date start, int steps) {
    const int interval = std::max(rule.interval, 1);
    const std::string type = RepeatRule::knownType(rule.type);
    for (int step = 0; step < steps; ++step) {
        if (type == RepeatRule::TYPE_EVERY_DAY)
            start = start.plusDays(interval);
        else if (type == RepeatRule::TYPE_EVERY_WEEK)
            start = start.plusDays(DAYS_PER_WEEK * interval);
        else if (type == RepeatRule::TYPE_EVERY_MONTH)
            start = start.plusMonths(interval);
        else
            start = start.plusMonths(MONTHS_PER_YEAR * interval);
    }
    return start;
}

TaskItems SeriesExpansion::expand(const TaskItemVO& master, const RepeatRule& given) {
    RepeatRule rule = given;
    rule.type = RepeatRule::knownType(rule.type);
    const int weekday = rule.start.day();
    const int ordinal = weekdayOrdinal(rule.start);
    const bool counted = rule.endType == RepeatRule::END_TIMES;
    // With an end date, nothing falls after that day, although a weekly step that began before it runs on.
    const Date lastMoment =
        rule.endType == RepeatRule::END_DATE ? rule.end.startOfDay().plus(LAST_MOMENT_OF_DAY) : Date();
    TaskItems occurrences;
    Date cursor = rule.start;
    for (int step = 0; counted ? step < rule.endTimes : cursor < rule.end; ++step) {
        for (const Date& start : stepStarts(rule, cursor, weekday, ordinal))
            if (!lastMoment.valid() || start <= lastMoment)
                occurrences.push_back(occurrence(master, start));
        cursor = advance(rule, cursor, 1);
    }
    return occurrences;
}

Ref<TaskItemVO> SeriesExpansion::occurrence(const TaskItemVO& master, Date start) {
    const Ref<TaskItemVO> item = make<TaskItemVO>(start, start.plus(master.length()));
    item->color = master.color;
    item->description = master.description;
    item->position = master.position;
    item->progress = master.progress;
    item->title = master.title;
    copyEntries(master.data, item->data);
    if (!master.data.has("repeatEndDate"))
        item->data.remove("repeatEndDate");
    item->data.set("repeated", false);
    const Id masterId = master.data["id"].toId();
    if (masterId)
        item->data.set("repeaterId", masterId);
    else
        item->data.remove("repeaterId");
    item->data.set("repeater", true);
    return item;
}

} // namespace qb
