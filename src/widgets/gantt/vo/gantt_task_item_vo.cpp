/*
 * Holds one item of a task tree. Where derives() holds, its dates and progress are worked out from
 * the subtasks at each call and never stored, so a change further down shows at the next read
 * without any notice being sent. The remaining methods walk the same tree to list the visible
 * items or to count them.
 */
#include "widgets/gantt/vo/gantt_task_item_vo.h"

#include <cmath>
#include <limits>

namespace qb {

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

/// The smallest or greatest value among the children, passing over those that are not numbers.
template <class Read, class Better> double extreme(const GanttTaskItems& items, Read read, Better better) {
    double found = NOT_A_NUMBER;
    for (const auto& item : items) {
        const double value = read(*item);
        // Comparisons with NaN are false, so the first real number has to be let in by its own
        // test. NaN, 5, 3 with less gives 3; no numbers at all give NaN.
        if (!std::isnan(value) && (std::isnan(found) || better(value, found)))
            found = value;
    }
    return found;
}

} // namespace

GanttTaskItemVO::GanttTaskItemVO(double startDate, double endDate, const Value& values)
    : _startDate(startDate), _endDate(endDate) {
    if (!values.isRecord())
        return;
    // A key that is absent leaves the field as it was, so the record's dates win over the
    // constructor's arguments only where it names them.
    const auto number = [&](std::string_view key, auto& field) {
        if (values.has(key))
            field = static_cast<std::remove_reference_t<decltype(field)>>(values[key].toNumber());
    };
    number("startDate", _startDate);
    number("endDate", _endDate);
    number("progress", _progress);
    number("color", color);
    number("borderColor", borderColor);
    number("index", index);
    const auto flag = [&](std::string_view key, bool& field) {
        if (values.has(key))
            field = values[key].truthy();
    };
    flag("visible", visible);
    flag("isMileStone", isMileStone);
    flag("isFolder", isFolder);
    flag("selectedLine", selectedLine);
    if (values.has("title"))
        title = values["title"].text();
    if (values["data"].isRecord())
        data = values["data"];
}

double GanttTaskItemVO::startDate() const {
    if (!derives())
        return _startDate;
    return extreme(
        subtasks, [](const GanttTaskItemVO& item) { return item.startDate(); }, std::less<>());
}

double GanttTaskItemVO::endDate() const {
    if (!derives())
        return _endDate;
    return extreme(
        subtasks, [](const GanttTaskItemVO& item) { return item.endDate(); }, std::greater<>());
}

std::uint32_t GanttTaskItemVO::progress() const {
    if (!derives())
        return _progress;
    std::uint64_t sum = 0;
    for (const auto& child : subtasks)
        sum += child->progress();
    // A plain mean with the fraction dropped: 50 and 25 give 37. Children weigh the same whatever
    // their length. The division relies on derives() being false without subtasks.
    return static_cast<std::uint32_t>(sum / subtasks.size());
}

GanttTaskItems GanttTaskItemVO::visibleSubtasks() {
    GanttTaskItems rows;
    appendVisibleSubtasks(rows);
    return rows;
}

// Parents come before their children. A hidden item is left out, but its children are still asked,
// as each goes by its own flag.
void GanttTaskItemVO::appendVisibleSubtasks(GanttTaskItems& rows) {
    if (visible)
        rows.push_back(Ref<GanttTaskItemVO>(this));
    for (const auto& child : subtasks)
        child->appendVisibleSubtasks(rows);
}

std::size_t GanttTaskItemVO::totalSubtasks() const {
    // Starts at 1 for the item itself: a leaf gives 1, a parent of two leaves 3. Hidden items
    // count too.
    std::size_t total = 1;
    for (const auto& child : subtasks)
        total += child->totalSubtasks();
    return total;
}

} // namespace qb
