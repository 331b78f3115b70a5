#pragma once

#include "ui/kit/no_scale_sprite.h"
#include "widgets/gantt/vo/gantt_style_item_vo.h"
#include "widgets/gantt/vo/gantt_task_item_vo.h"

#include <string_view>

namespace qb {

class GanttCalendarDragAndDrop;
class GanttLeftPanel;
struct GanttRowMove;

/// The gantt widget: the task table on the left and the timeline on the right, over the same rows. It is given the
/// root items, keeps both halves in step, and reports what the user did through `GanttEvent` and
/// `GanttCalendarToolEvent`, which bubble from both halves. The items are changed in place before each report; the
/// table's `GanttLeftPanelEvent`s are heard on `leftPanel()`.
class KVGantt : public NoScaleSprite {
public:
    explicit KVGantt(Ref<GanttStyleItemVO> style = nullptr);
    ~KVGantt() override;

    const Ref<GanttCalendarDragAndDrop>& calendar() const { return _calendar; }
    const Ref<GanttLeftPanel>& leftPanel() const { return _leftPanel; }
    /// Shared by both halves; after changing it, call `update`.
    const Ref<GanttStyleItemVO>& style() const { return _style; }

    void removeAll();
    /// Appends root items; an owner replacing the content calls `removeAll` first.
    void addTasks(const GanttTaskItems& tasks);
    void update() override;
    void zoomIn();
    void zoomOut();
    void gotoToday();

    std::string_view mode() const { return _mode; }
    void setMode(std::string_view mode);
    Ref<GanttTaskItemVO> selectedLine() const;
    /// Every item, depth first, hidden ones included.
    GanttTaskItems lineTasks() const;
    const GanttTaskItems& tasks() const { return _tasks; }
    double todayDate() const { return _todayDate; }
    void setTodayDate(double time);
    void kill();

protected:
    void build() override;

private:
    void connectCalendar();
    void connectLeftPanel();
    void changeParent(const GanttRowMove& move);
    void rebuild();

    GanttTaskItems _tasks;
    Ref<GanttStyleItemVO> _style;
    Ref<GanttLeftPanel> _leftPanel;
    Ref<GanttCalendarDragAndDrop> _calendar;
    std::string _mode = "mode_normal";
    double _todayDate;
};

} // namespace qb
