#pragma once

#include "ui/kit/infinity_sprite.h"
#include "ui/kit/no_scale_sprite.h"
#include "widgets/gantt/leftpanel/gantt_left_panel_row.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qb {

class GanttLeftPanelPercentPicker;
class GestureEvent;
class QbHorisontalScrollBar;
class PlainTextField;

/// The task table on the left of the chart: under a header, one row per shown item in tree order, with its name,
/// duration, start, finish and percent. Folders fold and unfold, rows are selected, dragged to another place in the
/// tree and opened, progress is picked, and the splitter on its right edge sets its width. It has no vertical scroll
/// bar: its rows follow the timeline's.
class GanttLeftPanel : public NoScaleSprite {
public:
    static constexpr double TOP_PANEL_HEIGHT = 50;
    static constexpr double ROW = GanttStyleItemVO::CELL_HEIGHT;
    static constexpr double INITIAL_WIDTH = 440;
    static constexpr double CLICK_PAUSE = 500;
    static constexpr double DRAG_THRESHOLD = 10;
    static constexpr double TAP_THRESHOLD = 5;
    static constexpr double SPLITTER_MARGIN = 50;
    /// How far the splitter handle's box reaches over the timeline's header, a gap included.
    static constexpr double SPLITTER_HANDLE_REACH = 24;
    static constexpr const char* CURSOR_RESIZE = "coursor_ganttleftpanel_line";

    explicit GanttLeftPanel(Ref<GanttStyleItemVO> style);
    ~GanttLeftPanel() override;

    /// Takes the items as its whole content.
    void addTasks(const GanttTaskItems& tasks);
    void removeAll();
    /// Shows the items' present values again.
    void updateTasks();
    void update() override;

    std::string_view mode() const { return _mode; }
    void setMode(std::string_view mode);
    const Ref<GanttTaskItemVO>& selectedTaskLine() const { return _selectedTaskLine; }
    /// Highlights the row; tells nobody.
    void setSelectedTaskLine(Ref<GanttTaskItemVO> item);
    void setSectorName(int index, const std::string& title);
    const std::string& sectorName(int index) const;
    int visibleTasksCount() const { return static_cast<int>(_rows.size()); }
    /// The rows' vertical offset, from the timeline.
    void setColumsContainerY(double y);
    double columsContainerY() const { return _scrollY; }
    /// The pointer's y, for the hover strip.
    void setOverY(double y);
    /// Folds or unfolds a row, as its arrow does.
    void setOpened(const Ref<GanttTaskItemVO>& item, bool opened);
    bool opened(const Ref<GanttTaskItemVO>& item) const { return !_closed.contains(item.get()); }
    const GanttTaskItems& shownRows() const { return _rows; }
    /// The top-left corner of an item's cell in a column, in table coordinates; none while its row is hidden.
    std::optional<Point> cellCorner(const Ref<GanttTaskItemVO>& item, GanttLeftPanelRow::Column column) const;
    /// The x and width of each column.
    const GanttLeftPanelRow::Layout& columns() const { return _layout; }
    const Ref<GanttLeftPanelPercentPicker>& percentPicker() const { return _percentPicker; }
    const Ref<GanttLeftPanelPercentPicker>& milestonePercentPicker() const { return _milestonePercentPicker; }
    const Ref<Sprite>& splitter() const { return _splitter; }
    /// The grab zone on the name column's right edge, which widens or narrows it.
    const Ref<Sprite>& sectorEdge() const { return _sectorEdge; }
    const Ref<QbHorisontalScrollBar>& hScrollBar() const { return _hScrollBar; }
    /// The hover strip's top, in table coordinates.
    double hoverY() const { return _lastOverY; }
    /// Lets go of the stage.
    void kill();

protected:
    void build() override;

private:
    struct Row {
        Ref<GanttTaskItemVO> task;
        int depth;
    };

    void collectRows();
    void rebuildRows();
    void layOutColumns();
    void drawHeader();
    void drawStripes();
    void drawSelection();
    void drawHover();
    double firstRowTop() const { return TOP_PANEL_HEIGHT + _scrollY; }
    /// The top of the hover strip for a pointer at that y.
    double hoverTop(double y) const;
    /// The shown row under a table y, or -1.
    int rowAt(double y) const;
    GanttLeftPanelRow::Column columnAt(double x) const;
    /// The row's display while it is in view, else null.
    Ref<GanttLeftPanelRow> shownRow(int row) const;
    void onPointerMove();
    void hoverCell(const Ref<GanttLeftPanelRow>& row, GanttLeftPanelRow::Column column);
    bool onArrow(int row, double x) const;
    /// Whether a press at a content x falls on a text of the row, or on its empty part.
    bool onText(int row, double x) const;
    bool inside(const Ref<GanttTaskItemVO>& item, const Ref<GanttTaskItemVO>& ancestor) const;
    void applyVisibility(const Ref<GanttTaskItemVO>& item, bool shown);

    void onPress();
    void onNamePress(int row);
    void onNameMove();
    void onNameRelease();
    void endNamePress();
    void onEmptyRelease();
    void startDrag();
    void moveDrag();
    void openPercentPicker(int row);
    void closePercentPickers();
    void onPercentPicked(const Ref<GanttLeftPanelPercentPicker>& picker);
    void drawSplitter();
    void addSplitterArrows();
    void onSplitterPress();
    void onSplitterRelease();
    void onSectorEdgePress();
    void onSectorEdgeRelease();
    void onPan(const GestureEvent& event);
    double contentX(double tableX) const;

    Ref<GanttStyleItemVO> _style;
    GanttTaskItems _tasks;
    GanttTaskItems _rows;
    std::vector<int> _depths;
    std::set<const GanttTaskItemVO*> _closed;
    std::string _mode = "mode_normal";
    Ref<GanttTaskItemVO> _selectedTaskLine;
    GanttLeftPanelRow::Layout _layout;
    std::array<std::string, GanttLeftPanelRow::COLUMNS> _sectorNames{"Event name", "Duration", "Start", "Finish",
                                                                     "Percent"};
    std::array<Ref<PlainTextField>, GanttLeftPanelRow::COLUMNS> _captions;
    double _scrollY = 0;
    double _lastOverY = 0;
    /// The pointer's last y, whose row the strip keeps while the rows scroll under it.
    double _overY = 0;
    bool _hoverShown = false;
    Ref<GanttLeftPanelRow> _hoveredRow;

    Ref<Shape> _stripes;
    Ref<Shape> _hover;
    Ref<Shape> _selection;
    Ref<Sprite> _content;
    Ref<InfinitySprite> _rowsContainer;
    Ref<QbHorisontalScrollBar> _hScrollBar;
    Ref<Sprite> _sectorEdge;
    Ref<Shape> _sectorGhost;
    /// The name column's share of the table's width.
    double _nameShare = 0.2;
    Ref<Sprite> _header;
    Ref<Sprite> _splitter;
    Ref<Shape> _splitterGhost;
    Ref<GanttLeftPanelPercentPicker> _percentPicker;
    Ref<GanttLeftPanelPercentPicker> _milestonePercentPicker;
    Ref<GanttTaskItemVO> _percentChangeTask;

    Clock::AlarmId _doubleClickTimeout = 0;
    Point _downPoint;
    /// The press off the texts was on the selected row.
    bool _downOnSelection = false;
    double _downTime = 0;
    int _dragRow = -1;
    Ref<Sprite> _dragImage;
    Ref<Shape> _dragRect;
    /// The drop target's row, -1 for none; `_dropVoid` while the pointer is on the dragged row or inside it.
    int _dragOverRow = -1;
    bool _dropVoid = false;
};

} // namespace qb
