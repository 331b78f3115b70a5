#pragma once

#include "ui/kit/infinity_sprite.h"
#include "ui/kit/no_scale_sprite.h"
#include "widgets/gantt/vo/gantt_style_item_vo.h"
#include "widgets/gantt/vo/gantt_task_item_vo.h"

#include <string>
#include <string_view>

namespace qb {

class GanttCalendarTaskTool;
class GanttCalendarTopPanelCell;
class GestureEvent;
class IconImage;
class LinkLine;
class QbHorisontalScrollBar;
class QbVerticalScrollBar;

/// The right half of the gantt chart: a two-row time header over striped rows, one for each visible item, with the
/// items' bars, the links between them, a today line and a frame around the selected row. It owns the time range, the
/// zoom level and the mapping between time and pixels. The content may be millions of pixels wide, so only the units
/// around the view are built, and only what is in view is on the display.
class GanttCalendar : public NoScaleSprite {
public:
    static constexpr double TOP_PANEL_HEIGHT = 50;
    static constexpr double ROW = GanttStyleItemVO::CELL_HEIGHT;

    explicit GanttCalendar(Ref<GanttStyleItemVO> style);
    ~GanttCalendar() override;

    void addTasks(const GanttTaskItems& tasks);
    void removeAll();
    void update() override;
    /// Rebuilds the bars and links, after the items or their order changed.
    virtual void recreateTools();
    /// How far what lies over the header's left end (the table's splitter handle) reaches into it; the names of the
    /// upper row keep clear of it.
    void setHeaderCoveredLeft(double width);

    const GanttTaskItems& tasks() const { return _tasks; }
    int visibleTasksCount() const { return _visibleTasksCount; }
    void setVisibleTasksCount(int count);
    double todayDate() const { return _todayDate; }
    void setTodayDate(double time);
    std::string_view mode() const { return _mode; }
    void setMode(std::string_view mode);
    const Ref<GanttTaskItemVO>& selectedTaskLine() const { return _selectedTaskLine; }
    /// Frames the row; tells nobody.
    void setSelectedTaskLine(Ref<GanttTaskItemVO> item);
    int zoom() const { return _zoom; }

    const Ref<QbVerticalScrollBar>& vScrollBar() const { return _vScrollBar; }
    const Ref<QbHorisontalScrollBar>& hScrollBar() const { return _hScrollBar; }
    const Ref<InfinitySprite>& cellsContainer() const { return _cellsContainer; }
    const std::vector<Ref<GanttCalendarTaskTool>>& tools() const { return _tools; }
    const std::vector<Ref<LinkLine>>& links() const { return _links; }

    // Navigation. Each move ends in "changeShowDate".

    /// `align` is "left", "right" or "center".
    void gotoDate(double time, std::string_view align = "left");
    void gotoToday();
    /// Zooms to show the span whole, centred.
    void gotoDateRange(double start, double end);
    /// For a level from 0 to 17: shows the time at the left edge, as far as the content allows.
    void setStartAndZoom(double time, int level);
    void zoomIn();
    void zoomOut();
    /// The time at the middle of the view.
    double getCurrentDate() const;
    void setCurrentDate(double time);

    /// The mapping between content x and time.
    double xOf(double time) const;
    double widthOf(double start, double end) const;
    double timeAt(double contentX) const;
    /// The horizontal offset, 0 or negative.
    double offset() const;
    double contentWidth() const;
    double showDateFrom() const { return _showDateFrom; }
    double showDateTo() const { return _showDateTo; }
    /// The bar of the first item with that id, or null.
    Ref<GanttCalendarTaskTool> getToolById(double id) const;
    Ref<GanttCalendarTaskTool> toolOf(const Ref<GanttTaskItemVO>& item) const;

protected:
    void build() override;

    void fullUpdate();
    void updateTools();
    void recreateLinks();
    /// Makes the bars for the visible rows in the current mode, without laying them out.
    void makeTools();
    void clearTools();
    /// Keeps the offset in bounds, redraws the bar and announces the view.
    void clampAndReport();
    /// Zooms to the level, keeping the time at the middle of the view.
    void zoomKeepingCentre(int level);
    virtual void onToolAdded(const Ref<GanttCalendarTaskTool>&) {}
    /// The type of the current level, "h0" to "y2".
    std::string_view type() const;

    GanttTaskItems _tasks;
    std::vector<Ref<GanttCalendarTaskTool>> _tools;
    std::vector<Ref<LinkLine>> _links;
    Ref<QbHorisontalScrollBar> _hScrollBar;
    Ref<QbVerticalScrollBar> _vScrollBar;
    Ref<InfinitySprite> _cellsContainer;
    Ref<InfinitySprite> _toolsContainer;
    Ref<InfinitySprite> _headerContainer;
    double _showDateFrom;
    double _showDateTo;
    Ref<GanttStyleItemVO> _style;
    std::string _mode = "mode_normal";
    Ref<GanttTaskItemVO> _selectedTaskLine;
    bool _onPanelAllowZoom = false;
    double _headerCoveredLeft = 0;

private:
    void updateShowDate();
    void updateShowRange();
    void recreateCells();
    void recreatePanels();
    void keepNamesClearOfArrows();
    void keepBarLabelsWhole();
    void drawSelectedLine();
    void drawTodayLine();
    void onHorizontalChange();
    void onVerticalChange();
    void onPress(const MouseEvent& event);
    void onHeaderClick(const MouseEvent& event);
    void onHeaderDragMove();
    void onGridPress();
    void onSelectMove();
    void onSelectRelease();
    void endSelection();
    void onPinch(const GestureEvent& event);
    void onPan(const GestureEvent& event);
    void applyPan(double change);
    bool hasRange() const;
    int rowCount() const;
    char letter() const;

    double _todayDate;
    double _showFrom;
    double _showTo;
    double _showFromL;
    double _showToL;
    int _zoom = -1;
    int _visibleTasksCount = 0;
    Ref<Shape> _selectedLine;
    Ref<Shape> _todayLine;
    Ref<InfinitySprite::Element> _todayElement;
    Ref<IconImage> _leftArrow;
    Ref<IconImage> _rightArrow;
    double _panMouseDownNum = 0;
    Ref<Shape> _selectRect;
    double _selectedRectStartX = 0;
    double _selectedRectEndX = 0;
    bool _isZooming = false;
    bool _isZooming2 = false;
    bool _isPanning = false;
    bool _isCanPan = true;
    double _panValue = 0;
    Clock::AlarmId _pinchLock = 0;
    Clock::AlarmId _panWindow = 0;
    Clock::AlarmId _headerLock = 0;
};

} // namespace qb
