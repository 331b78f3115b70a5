/*
 * Merges, strips and decodes calendar records where a single field access is not enough. The
 * readers work on the shared fields without changing them, and turn a missing field into an empty
 * or default result.
 */
#include "features/calendar/calendar_record.h"

#include "base/lists.h"
#include "base/text.h"

namespace qb {
namespace {

constexpr int DAYS_PER_WEEK = 7;

} // namespace

void CalendarRecord::merge(const CalendarRecord& other) {
    // Both views share one record here, so there is nothing to copy, and the loop would write to
    // the fields it is walking.
    if (other == *this)
        return;
    // Values are cloned so that nested lists and records are not shared between the two; null
    // counts as defined and overwrites.
    for (const auto& [key, value] : other._fields.fields())
        if (!value.isUndefined())
            set(key, value.clone());
}

Value CalendarRecord::fieldsWithoutAnnotations() const {
    // The clone comes first because copies share their fields: removing from _fields would strip
    // the record itself.
    Value fields = _fields.clone();
    for (const char* map : {"drawings", "arrows", "notes"})
        fields.remove(map);
    return fields;
}

void CalendarRecord::setParent(DataType type, Id id) {
    set("parentType", wireWord(type));
    set("parentId", id);
}

void CalendarRecord::setTarget(DataType type, Id id) {
    set("targetType", wireWord(type));
    set("targetId", id);
}

ShowInOther CalendarRecord::showInOther() const {
    // Comparing as text keeps a missing field apart from BOTH, whose number is 0: empty text
    // matches nothing and gives NEITHER, while "2" gives GANTT_ONLY.
    const std::string word = _fields["showInOther"].text();
    for (const ShowInOther views : {ShowInOther::BOTH, ShowInOther::CALENDAR_ONLY, ShowInOther::GANTT_ONLY})
        if (word == concat(static_cast<int>(views)))
            return views;
    return ShowInOther::NEITHER;
}

void CalendarRecord::setShowInOther(ShowInOther views) {
    set("showInOther", concat(static_cast<int>(views)));
}

bool CalendarRecord::showsInCalendar() const {
    const ShowInOther views = showInOther();
    return views == ShowInOther::BOTH || views == ShowInOther::CALENDAR_ONLY;
}

bool CalendarRecord::showsInGantt() const {
    const ShowInOther views = showInOther();
    return views == ShowInOther::BOTH || views == ShowInOther::GANTT_ONLY;
}

std::vector<bool> CalendarRecord::repeatWeekDays() const {
    std::vector<bool> days;
    // By name, since the list may have gaps.
    for (int day = 0; day < DAYS_PER_WEEK; ++day)
        days.push_back(_fields["repeatWeekDays"][concat(day)].isSet());
    return days;
}

void CalendarRecord::setRepeatWeekDays(const std::vector<bool>& days) {
    set("repeatWeekDays", days);
}

// Empty and invalid pieces are dropped, so "1000,,2000" gives two moments, in the order written.
std::vector<Date> CalendarRecord::changes() const {
    std::vector<Date> moments;
    for (const std::string& piece : split(_fields["changes"].text(), ","))
        if (const Date moment(toNumber(piece)); !piece.empty() && moment.valid())
            moments.push_back(moment);
    return moments;
}

std::vector<Id> CalendarRecord::linkedTo() const {
    return mapped(_fields["linkedTo"].items(), &Value::toId);
}

Date CalendarRecord::date(std::string_view key) const {
    return _fields[key].isNothing() ? Date() : Date(_fields[key].toNumber());
}

} // namespace qb
