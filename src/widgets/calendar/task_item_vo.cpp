/*
 * Works out the dates an item reports from its stored ones or from its children, and moves the
 * stored ones. Children that are folders ask their own children in turn.
 */
#include "widgets/calendar/task_item_vo.h"

#include "base/lists.h"
#include "widgets/calendar/common/days.h"

namespace qb {

Date TaskItemVO::startDate() const {
    // The test for children also guards the minimum below, which is undefined for an empty list.
    if (!isFolder || subtasks.empty())
        return allDay || isFolder ? _startDate.startOfDay() : _startDate;
    const Date earliest = std::ranges::min(mapped(subtasks, [](const auto& child) { return child->startDate(); }));
    return allDay ? earliest.startOfDay() : earliest;
}

Date TaskItemVO::endDate() const {
    if (!isFolder || subtasks.empty())
        return allDay || isFolder ? lastMomentOfDay(_endDate) : _endDate;
    const Date latest = std::ranges::max(mapped(subtasks, [](const auto& child) { return child->endDate(); }));
    return allDay ? lastMomentOfDay(latest) : latest;
}

void TaskItemVO::moveTo(Date start) {
    if (allDay) {
        const int days = calendarDaysBetween(_startDate, start);
        _startDate = _startDate.plusDays(days);
        _endDate = _endDate.plusDays(days);
        return;
    }
    // The end must be set first, since `length` still needs the old start: 10:00 to 11:30 moved to
    // 14:00 ends at 15:30.
    _endDate = start.plus(length());
    _startDate = start;
}

bool TaskItemVO::moveEdge(ItemEdge edge, Date date) {
    const bool isStart = edge == ItemEdge::START;
    if (allDay)
        date = isStart ? date.startOfDay() : lastMomentOfDay(date);
    // An all-day item can shrink to one day, as its start then still lies before its end.
    if (date == edgeDate(edge) || (isStart ? date >= endDate() : date <= startDate()))
        return false;
    Date& stored = isStart ? _startDate : _endDate;
    stored = allDay ? onDayOf(date, stored) : date;
    return true;
}

} // namespace qb
