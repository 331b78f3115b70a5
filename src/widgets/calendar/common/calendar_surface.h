#pragma once

#include "ui/kit/calendar_no_scale_sprite.h"
#include "widgets/calendar/calendar_event.h"
#include "widgets/calendar/mode.h"
#include "widgets/calendar/style_item_vo.h"

namespace qb {

class BasicCalendarTool;
class BasicCell;
class ScrollBar;

/// Cells with bars over them, as the views and the all-day strip are. It runs the three gestures (selecting cells,
/// dragging a bar, dragging a bar's edge) and reports them; a subclass says which time lies under the pointer.
class CalendarSurface : public CalendarNoScaleSprite {
public:
    const Ref<StyleItemVO>& style() const { return _style; }
    Mode mode() const { return _mode; }
    /// In the order of their dates.
    const std::vector<Ref<BasicCell>>& cells() const { return _cells; }
    const std::vector<Ref<BasicCalendarTool>>& tasksTools() const { return _tasksTools; }

    /// Drops a gesture that is under way, without a report.
    virtual void kill();

protected:
    CalendarSurface(Ref<StyleItemVO> style, Mode mode);

    void build() override;

    /// Makes all bars anew from the items.
    virtual void recreateTasks() = 0;
    /// The time that a selection from `first` to `last` stands for.
    virtual CellRangeSelection rangeOf(Date first, Date last) const;
    /// Where the pointer counts during a drag.
    virtual Rect editArea() const = 0;
    /// Adds the copy of a bar that follows the pointer. With none, the bar is not dragged.
    virtual Ref<BasicCalendarTool> addGhost(const BasicCalendarTool&) { return nullptr; }
    /// Returns the start that a drop would give the item, or nothing to ignore the move. `grip` leads from the pointer
    /// to the corner of the pressed bar.
    virtual std::optional<Date> moveGhost(BasicCalendarTool&, Point /*grip*/) { return {}; }
    /// The time for an edge that is dragged over this cell, and stood at `original`.
    virtual Date edgeDateIn(const BasicCell& cell, const TaskItemVO& item, ItemEdge edge, Date original) const;

    void addTool(const Ref<BasicCalendarTool>& tool);
    void removeAllTools();

    Ref<BasicCell> cellUnderPointer() const;
    /// The same, while the pointer is in the edit area.
    Ref<BasicCell> editedCell() const;
    void beginSelection(const Ref<BasicCell>& cell);
    /// Reports the cells between these two, in either order.
    void endSelection(const BasicCell& one, const BasicCell& other);

    std::vector<Ref<BasicCell>> _cells;
    /// The subclass puts it above its cells.
    const Ref<Sprite> _toolsLayer = make<Sprite>();
    /// Stands still during a drag. May be empty.
    Ref<ScrollBar> _scrollBar;

private:
    struct Drag {
        Ref<BasicCalendarTool> pressed;
        Point downPoint;
        Point grip;
        Ref<BasicCalendarTool> ghost;
        std::optional<Date> dropDate;
    };

    void markCells(Date one, Date other);
    void onToolClick(const Ref<BasicCalendarTool>& tool);
    void onToolDown(Event& event);
    void onDragTool();
    void stopDragTool();
    void onToolResizeButtonDown(DataEvent<ItemEdge>& event);

    void followPointer(Callback<> onMove, Callback<> onRelease);
    void stopFollowing();
    void lockScrolling();

    Ref<StyleItemVO> _style;
    Mode _mode;
    std::vector<Ref<BasicCalendarTool>> _tasksTools;
    Ref<BasicCell> _endSelectCell;
    Drag _drag;
};

} // namespace qb
