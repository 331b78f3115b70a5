#pragma once

#include "ui/kit/no_scale_sprite.h"
#include "widgets/gantt/vo/gantt_style_item_vo.h"
#include "widgets/gantt/vo/gantt_task_item_vo.h"

#include <cmath>
#include <string_view>

namespace qb {

class IconImage;
class PlainTextField;

/// The picture of one item on the timeline: a box for a task, a strip between two brackets for a folder, a diamond
/// for a milestone, with its progress shaded and its length in days beside it. It tells of presses, resize presses,
/// clicks and delete-mode ticks; what they mean is the timeline's business.
class GanttCalendarTaskTool : public NoScaleSprite {
public:
    static constexpr const char* CURSOR_TYPE_LEFT_RIGHT = "calendar_resize_left_right";
    static constexpr double CLICK_PAUSE = 500;

    GanttCalendarTaskTool(Ref<GanttTaskItemVO> task, Ref<GanttStyleItemVO> style,
                          std::string_view mode = "mode_normal");
    ~GanttCalendarTaskTool() override;

    const Ref<GanttTaskItemVO>& task() const { return _task; }
    bool isOvered() const { return _isOvered; }
    void setIsOvered(bool overed) { _isOvered = overed; }
    bool selected() const { return _task->selected(); }
    void setSelected(bool selected);
    std::string_view mode() const { return _mode; }
    void setMode(std::string_view mode);
    /// The day count beside the bar; empty for a milestone.
    std::string label() const;
    /// "1 day", "2 days": whole days, at least one.
    static std::string dayCount(double start, double end);
    /// Shows the day count only while it lies whole within this span, in the bar's own x: the view's edge cuts no
    /// glyph of it.
    void setLabelSpan(double left, double right);
    bool labelShown() const;

    void update() override;

protected:
    void build() override;

private:
    Ref<Sprite> addResizeZone(const char* side);
    void drawTask();
    void drawFolder();
    void drawMilestone();
    void drawShade(double height);
    void onClick();
    void setOvered(bool overed);
    bool isTask() const { return !_task->isFolder && !_task->isMileStone; }
    void showLabelIfWhole();

    Ref<GanttTaskItemVO> _task;
    Ref<GanttStyleItemVO> _style;
    std::string _mode;
    bool _isOvered = false;
    int _clickNum = 0;
    Clock::AlarmId _clickTimeout = 0;
    Ref<Sprite> _background;
    Ref<Shape> _progressBar;
    Ref<Sprite> _leftBtn;
    Ref<Sprite> _rightBtn;
    Ref<Sprite> _resizeButtonEnd;
    Ref<Sprite> _resizeButtonStart;
    Ref<PlainTextField> _lableTextField;
    Ref<IconImage> _btnDelete;
    double _labelLeft = -INFINITY;
    double _labelRight = INFINITY;
};

} // namespace qb
