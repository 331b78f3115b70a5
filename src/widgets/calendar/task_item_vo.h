#pragma once

#include "base/date.h"
#include "base/geometry.h"
#include "base/value.h"
#include "ui/core/app_colors.h"

namespace qb {

class TaskItemVO;
using TaskItems = std::vector<Ref<TaskItemVO>>;

enum class ItemEdge { START, END };

/// One item of the calendar widget: an event, or a folder that spans its children. Views change it in place.
class TaskItemVO : public Object {
public:
    static constexpr int NO_POSITION = -1;

    TaskItemVO(Date startDate, Date endDate) : _startDate(startDate), _endDate(endDate) {}

    /// A folder reports the span of its children. An all-day item, and a folder without children, report whole local
    /// days, up to 23:59:59.999; the times of day that were set come back when `allDay` is cleared. What is reported is
    /// worked out afresh from what the item holds at each read, never kept from an earlier one: a date set while the
    /// item is all-day, or a child of an all-day folder that moves, shows at once rather than at the next change of
    /// `allDay`.
    Date startDate() const;
    Date endDate() const;
    void setStartDate(Date date) { _startDate = date; }
    void setEndDate(Date date) { _endDate = date; }
    Date edgeDate(ItemEdge edge) const { return edge == ItemEdge::START ? startDate() : endDate(); }
    /// In milliseconds.
    double length() const { return endDate().time() - startDate().time(); }

    /// Keeps the length; an all-day item keeps its number of days.
    void moveTo(Date start);
    /// Returns whether the edge moved: it never passes the other one. An all-day item takes only the day.
    bool moveEdge(ItemEdge edge, Date date);

    /// Ticked in delete mode. This and `isDraged` are kept in `data`, so they outlive the item's bars.
    bool selected() const { return data["selected"].truthy(); }
    void setSelected(bool selected) { data.set("selected", selected); }
    /// Picked up by a long press on a touch device.
    bool isDraged() const { return data["isDraged"].truthy(); }
    void setDraged(bool draged) { data.set("isDraged", draged); }

    double progress = 0;
    std::string title;
    std::string description;
    /// The item's slot in the month view's day cells.
    int position = NO_POSITION;
    Color color = AppColors::WHITE;
    bool allDay = false;
    bool isFolder = false;
    Color borderColor = AppColors::BLACK;
    /// Whether the bar of the item's folder shows a band for it.
    bool showAsSubtool = true;
    bool isMileStone = false;
    TaskItems subtasks;
    /// The host's own entries.
    Value data = Value::record();

private:
    Date _startDate;
    Date _endDate;
};

} // namespace qb
