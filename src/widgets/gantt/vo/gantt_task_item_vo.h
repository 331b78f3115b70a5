#pragma once

#include "base/geometry.h"
#include "base/value.h"

#include <cstdint>

namespace qb {

class GanttTaskItemVO;
using GanttTaskItems = std::vector<Ref<GanttTaskItemVO>>;

/// One row of the gantt chart: a folder, a task or a milestone. The table, the timeline and the owner share the same
/// items and change them in place; a folder with children reports its children's span and mean progress.
class GanttTaskItemVO : public Object {
public:
    /// Times are in ms since 1970. `values` may set any of the public fields below, and the two dates; other keys are
    /// ignored.
    GanttTaskItemVO(double startDate, double endDate, const Value& values = {});

    double startDate() const;
    double endDate() const;
    std::uint32_t progress() const;
    void setStartDate(double date) { _startDate = date; }
    void setEndDate(double date) { _endDate = date; }
    void setProgress(std::uint32_t progress) { _progress = progress; }

    /// The id that links name this item by; 0 for none.
    double id() const { return data["id"].numberOr(0); }
    /// The delete-mode tick, kept in `data` so that the table and the bars share it.
    bool selected() const { return data["selected"].truthy(); }
    void setSelected(bool selected) { data.set("selected", selected); }
    bool hasChildren() const { return !subtasks.empty(); }
    /// The item itself when visible, then the visible items of each child's subtree, depth first.
    GanttTaskItems visibleSubtasks();
    void appendVisibleSubtasks(GanttTaskItems& rows);
    /// The items of the subtree, this one included.
    std::size_t totalSubtasks() const;

    std::string title;
    GanttTaskItems subtasks;
    bool visible = true;
    Color color = 0;
    Color borderColor = 0;
    bool isMileStone = false;
    bool isFolder = false;
    bool selectedLine = false;
    int index = -1;
    /// The owner's record about the item; the widget reads `id` and `selected`.
    Value data = Value::record();
    /// Ids of the items that this one leads to.
    std::vector<double> linkedTo;

private:
    bool derives() const { return isFolder && !subtasks.empty(); }

    std::uint32_t _progress = 0;
    double _startDate;
    double _endDate;
};

} // namespace qb
