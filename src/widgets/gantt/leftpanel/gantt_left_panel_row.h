#pragma once

#include "ui/core/app_colors.h"
#include "ui/kit/no_scale_sprite.h"
#include "widgets/gantt/vo/gantt_style_item_vo.h"
#include "widgets/gantt/vo/gantt_task_item_vo.h"

#include <array>
#include <string>

namespace qb {

class IconImage;
class PlainTextField;

/// One row of the task table: the item's name, indented by its depth after the expand arrow, its duration, start,
/// finish and progress, each in its column.
class GanttLeftPanelRow : public NoScaleSprite {
public:
    enum Column { NAME, DURATION, START, FINISH, PERCENT, COLUMNS };
    /// The selected row's highlight, laid over the stripes beneath the texts.
    static constexpr Color SELECTION = AppColors::ACCENT;
    static constexpr double SELECTION_ALPHA = 0.6;
    struct Layout {
        std::array<double, COLUMNS> x{};
        std::array<double, COLUMNS> width{};
    };

    GanttLeftPanelRow(Ref<GanttTaskItemVO> task, int depth, bool opened, bool deleteMode, const Layout& layout,
                      Ref<GanttStyleItemVO> style);

    const Ref<GanttTaskItemVO>& task() const { return _task; }
    int depth() const { return _depth; }
    /// The x of the name text, and of the expand arrow's middle: nested names stand further in by their depth.
    static double nameX(int depth) { return 20 + (depth > 0 ? 5 + 10 * depth : 0); }
    static double arrowX(int depth) { return nameX(depth) - 10; }
    /// The texts of the five columns.
    static std::string text(const GanttTaskItemVO& task, Column column, unsigned dateFormat);
    const std::string& shownText(Column column) const;
    /// Whether a press at this x, in row coordinates, falls on the column's text: the name from its arrow to a little
    /// past its end, or one of the other texts. Presses elsewhere are on the empty part of the row.
    bool onText(Column column, double x) const;
    /// Lights the text of a duration, start, finish or percent cell while the pointer is over it; `COLUMNS` for none.
    void setHovered(Column column);
    /// On the selection highlight, a name whose colour would melt into it is written white; others keep their colour.
    void setSelected(bool selected);
    /// The colour that the name is written in.
    Color nameColor() const;

protected:
    void build() override;

private:
    void fitName(PlainTextField& label) const;

    Ref<GanttTaskItemVO> _task;
    int _depth;
    bool _opened;
    bool _deleteMode;
    Layout _layout;
    Ref<GanttStyleItemVO> _style;
    std::array<Ref<PlainTextField>, COLUMNS> _labels;
    Color _letters = 0;
    Column _hovered = COLUMNS;
    bool _selected = false;
};

} // namespace qb
