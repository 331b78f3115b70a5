/*
 * Builds the item tree by repeated passes over a flat list of records, then sorts each list of
 * siblings by its stored index. Builder finds the roots under a place and gathers children by
 * parent type and id, while objectToTask copies into the item's data the keys that recordId,
 * targetOf and parentOf read later. The remaining functions walk a finished tree and look nothing
 * up in the store.
 */
#include "features/gantt/gantt_tree.h"

#include "features/calendar/calendar_data_manager.h"
#include "model/data_base.h"
#include "model/users/user.h"
#include "ui/core/app_colors.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr int LAST = -1;
// Keys kept in the item's data. Without "id" a record could not be found again from its item, and
// without the target and parent pairs targetOf and parentOf would have nothing to read.
constexpr const char* COPIED_ENTRIES[] = {"targetId", "parentId", "targetType", "parentType", "id", "showInOther"};

// A missing or unreadable index counts as 0. The test also guards the cast, since converting NaN
// or infinity to int is undefined.
int indexOf(const CalendarRecord& record) {
    const double index = record["ganttListIndex"].toNumber();
    return std::isfinite(index) ? static_cast<int>(index) : 0;
}

int indexOf(const GanttTaskItemVO& item) {
    return item.data["index"].toInt();
}

/// An index of -1 stands after every other; the rest sort as numbers.
bool before(const Ref<GanttTaskItemVO>& a, const Ref<GanttTaskItemVO>& b) {
    // Two entries at -1 compare as equal, which a sort's ordering requires, and the stable sort
    // then keeps them in the order of the records. Indexes 2, -1, 0 come out as 0, 2, -1.
    const int left = indexOf(*a);
    const int right = indexOf(*b);
    if (left == LAST || right == LAST)
        return left != LAST && right == LAST;
    return left < right;
}

void sortByIndexes(GanttTaskItems& items) {
    std::ranges::stable_sort(items, before);
    for (const Ref<GanttTaskItemVO>& item : items)
        sortByIndexes(item->subtasks);
}

// A file here is a record that stands for a TASK; plain entries and project bars pass whatever the
// flag says.
bool isShownFile(const CalendarRecord& record, bool hideFiles) {
    return !hideFiles || record.targetType() != DataType::TASK;
}

bool hasShownTarget(const CalendarRecord& record) {
    return CalendarDataManager::isShowCalendarByTargetTypeAndTargetId(record.targetType(), record.targetId());
}

// Holds the records by reference, so the list must outlive it; build uses it only as a temporary
// within one expression.
class Builder {
public:
    Builder(const CalendarRecords& records, bool hideFiles) : _records(records), _hideFiles(hideFiles) {}

    GanttTaskItems roots(GanttTree::Place place) const {
        GanttTaskItems roots;
        for (const CalendarRecord& record : _records)
            if (record.showsInGantt() && record.parentType() == place.type && record.parentId() == place.id &&
                isShownFile(record, _hideFiles) && hasShownTarget(record))
                roots.push_back(GanttTree::objectToTask(record));
        for (const Ref<GanttTaskItemVO>& root : roots)
            addChildren(*root);
        return roots;
    }

private:
    // Children come in two ways: entries whose parent is this very record, and records whose
    // parent is the place this item stands for. A bar for project 7 thus collects records with
    // parent project 7. The first kind is added without a further descent, the second is searched
    // for children of its own.
    void addChildren(GanttTaskItemVO& item) const {
        const Id id = GanttTree::recordId(item);
        const GanttTree::Place target = GanttTree::targetOf(item);
        for (const CalendarRecord& record : _records) {
            if (!record.showsInGantt())
                continue;
            if (record.parentType() == DataType::CALENDAR_TASK && record.parentId() == id) {
                item.subtasks.push_back(GanttTree::objectToTask(record));
                continue;
            }
            // An item without a target takes no children this way. The comparison of target types
            // also stops a record that hangs under the very place it stands for from becoming its
            // own child, which would recurse without end.
            if (target && record.parentType() == target.type && record.parentId() == target.id &&
                record.targetType() != target.type && isShownFile(record, _hideFiles) && hasShownTarget(record)) {
                const Ref<GanttTaskItemVO> child = GanttTree::objectToTask(record);
                item.subtasks.push_back(child);
                addChildren(*child);
            }
        }
    }

    const CalendarRecords& _records;
    bool _hideFiles;
};

void appendDepthFirst(const GanttTaskItems& items, GanttTaskItems& list) {
    for (const Ref<GanttTaskItemVO>& item : items) {
        list.push_back(item);
        appendDepthFirst(item->subtasks, list);
    }
}

// Positions count from 0 within each list of siblings. For A with children A1 and A2, followed by
// B, the rows are A 0, A1 0, A2 1, B 1.
void appendIndexes(const GanttTaskItems& items, std::vector<GanttRowIndex>& rows) {
    for (std::size_t index = 0; index < items.size(); ++index) {
        rows.push_back({GanttTree::recordId(*items[index]), static_cast<int>(index)});
        appendIndexes(items[index]->subtasks, rows);
    }
}

} // namespace

Ref<GanttTaskItemVO> GanttTree::objectToTask(const CalendarRecord& record) {
    const Ref<GanttTaskItemVO> item =
        make<GanttTaskItemVO>(record["startDate"].toNumber(), record["endDate"].toNumber());
    item->title = record.title();
    item->color = record.color();
    const Ref<User> creator = DataBase::getUser(record.userId());
    item->borderColor = creator ? creator->color() : AppColors::DEFAULT_ITEM;
    // Negative progress must become 0 before the cast, as converting a negative double to unsigned
    // is undefined; NaN also ends as 0 with this order of arguments. Fractions are cut off: 42.9
    // gives 42.
    item->setProgress(static_cast<std::uint32_t>(std::max(0.0, record.progress())));
    item->isMileStone = record.isMileStone();
    item->isFolder = record.isFolder();
    for (const Id id : record.linkedTo())
        item->linkedTo.push_back(static_cast<double>(id));
    item->index = indexOf(record);
    // The sort reads the index from data, not from the field above, so both are set.
    item->data.set("index", item->index);
    for (const char* key : COPIED_ENTRIES)
        if (!record[key].isUndefined())
            item->data.set(key, record[key]);
    return item;
}

GanttTaskItems GanttTree::build(const CalendarRecords& records, Place place, bool hideFiles) {
    GanttTaskItems roots = Builder(records, hideFiles).roots(place);
    sortByIndexes(roots);
    return roots;
}

// A pair that does not count as a place comes back as the default one, so callers can compare and
// test a single empty value.
GanttTree::Place GanttTree::targetOf(const GanttTaskItemVO& item) {
    const Place place{toDataType(item.data["targetType"].text()), item.data["targetId"].toId()};
    return place ? place : Place{};
}

GanttTree::Place GanttTree::parentOf(const GanttTaskItemVO& item) {
    return {toDataType(item.data["parentType"].text()), item.data["parentId"].toId()};
}

bool GanttTree::isProjectBar(const GanttTaskItemVO& item) {
    return item.isFolder && parentOf(item).type == DataType::COMPANY && targetOf(item);
}

GanttTaskItems GanttTree::depthFirst(const GanttTaskItems& roots) {
    GanttTaskItems list;
    appendDepthFirst(roots, list);
    return list;
}

std::vector<GanttRowIndex> GanttTree::getTasksIndexes(const GanttTaskItems& roots) {
    std::vector<GanttRowIndex> rows;
    appendIndexes(roots, rows);
    return rows;
}

// The pointer leads into the tree itself, so changes through it change the tree; it must not be
// kept once the item that owns the list is gone.
GanttTaskItems* GanttTree::siblingsOf(GanttTaskItems& roots, const Ref<GanttTaskItemVO>& item) {
    if (std::ranges::find(roots, item) != roots.end())
        return &roots;
    for (const Ref<GanttTaskItemVO>& candidate : roots)
        if (GanttTaskItems* found = siblingsOf(candidate->subtasks, item))
            return found;
    return nullptr;
}

int GanttTree::getTaskIndex(GanttTaskItems& roots, const Ref<GanttTaskItemVO>& item) {
    const GanttTaskItems* siblings = siblingsOf(roots, item);
    return siblings ? static_cast<int>(std::ranges::find(*siblings, item) - siblings->begin()) : -1;
}

// Flattens the whole tree on each call and returns the first match, parents before their children,
// or null.
Ref<GanttTaskItemVO> GanttTree::findByRecord(const GanttTaskItems& roots, Id recordId) {
    for (const Ref<GanttTaskItemVO>& item : depthFirst(roots))
        if (GanttTree::recordId(*item) == recordId)
            return item;
    return nullptr;
}

} // namespace qb
