#pragma once

#include "widgets/gantt/calendar/gantt_calendar.h"

namespace qb {

/// The timeline as the chart shows it: bars move by dragging a ghost along their row, tasks resize by their edges,
/// links are drawn by dragging one bar onto another, and a press that does none of these is a click, a double click
/// or a long press. Near either edge the content scrolls by itself. While the style forbids editing, bars can only be
/// clicked.
class GanttCalendarDragAndDrop : public GanttCalendar {
public:
    static constexpr double CLICK_PAUSE = 500;
    static constexpr double GHOST_THRESHOLD = 25;
    static constexpr double EDGE_ZONE = 100;
    static constexpr double EDGE_STEP = 5;

    explicit GanttCalendarDragAndDrop(Ref<GanttStyleItemVO> style) : GanttCalendar(std::move(style)) {}
    ~GanttCalendarDragAndDrop() override;

    void recreateTools() override;

    /// Shown beside a hovered bar; its owner fills it on "tool_mouse_over".
    Ref<DisplayObject> tooltipWindow;
    /// The ghost of a move under way, or null.
    const Ref<GanttCalendarTaskTool>& ghost() const { return _fakeTool; }

protected:
    void onToolAdded(const Ref<GanttCalendarTaskTool>& tool) override;

private:
    /// An item's dates.
    struct Span {
        double start;
        double end;
    };

    void onToolDown(const Ref<GanttCalendarTaskTool>& tool);
    void track();
    void moveStep();
    void onRelease();
    void finishMove();
    void finishClick();
    void finishLink();
    void onResizeDown(const Ref<GanttCalendarTaskTool>& tool, const std::string& side);
    void resizeStep();
    void onResizeRelease();
    void edgeScroll();
    void stopTracking();
    void followGesture();
    void endGesture();
    void dropGhost();
    void placeGhost();
    /// Where the pressed item goes if the pointer is let go now.
    Span movedSpan() const;
    Ref<GanttCalendarTaskTool> linkTargetUnderPointer() const;
    double pointerContentX() const { return mouseX() - offset(); }
    void showTooltip(const Ref<GanttCalendarTaskTool>& tool);
    void placeTooltip();
    void hideTooltip();

    Ref<GanttCalendarTaskTool> _tooltipTool;
    /// The bar pressed or being resized; null while the chart, made anew, shows no bar of the pressed item.
    Ref<GanttCalendarTaskTool> _targetTool;
    /// The item of a gesture under way.
    Ref<GanttTaskItemVO> _pressedTask;
    bool _isResizing = false;
    /// The press: content x of the pointer, and its y on the timeline.
    Point _downPoint;
    double _downTime = 0;
    double _downOffset = 0;
    bool _isDrawingLine = false;
    Ref<GanttCalendarTaskTool> _fakeTool;
    std::string _resizeType;
    Ref<InfinitySprite::Element> _fakeObject;
    Clock::AlarmId _doubleClickTimeout = 0;
};

} // namespace qb
