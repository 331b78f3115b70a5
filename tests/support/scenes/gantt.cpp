// A gantt chart of a few hundred rows: projects with folders, tasks, milestones and links, under its toolbar.
#include "base/clock.h"
#include "base/date.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/text/plain_text_field.h"
#include "support/driver/scene.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/path_label.h"
#include "ui/core/text_field.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/calendar/gantt_calendar_zoom_util.h"
#include "widgets/gantt/calendar/ui/gantt_calendar_task_tool.h"
#include "widgets/gantt/events/gantt_event.h"
#include "widgets/gantt/kv_gantt.h"
#include "widgets/gantt/leftpanel/gantt_left_panel_row.h"
#include "widgets/gantt/tooltip/gantt_tooltip_window.h"
#include "widgets/gantt/ui/gantt_up_panel.h"
#include "widgets/gantt/vo/gantt_mode.h"

namespace qb {
namespace {

constexpr Color BACKGROUND = 0x1A1B1D;
constexpr Color LETTERS = 0xDCDCDC;
constexpr double LEVEL_X = 420;
constexpr double LEVEL_Y = 78;
constexpr int PROJECTS = 12;
constexpr int FOLDERS = 3;
constexpr int TASKS = 6;
constexpr Color COLORS[] = {0x48B7F1, 0x6CC24A, 0xF1A648, 0xD65DB1, 0x9B8CFF};

// Start and finish are in milliseconds, so `days` may be a fraction: 1.5 gives 36 hours, and 0
// gives a milestone that ends where it starts. The id also picks the colour, by its remainder: id
// 7 takes COLORS[2].
Ref<GanttTaskItemVO> item(const std::string& title, Date start, double days, double id) {
    const auto made = make<GanttTaskItemVO>(start.time(), start.plus(days * MS_PER_DAY).time());
    made->title = title;
    made->data.set("id", id);
    const Color color = COLORS[static_cast<int>(id) % std::size(COLORS)];
    made->color = color;
    made->borderColor = 0xFFFFFF;
    return made;
}

/// Twelve projects, each of three folders of six chained tasks and a milestone: 300 rows.
GanttTaskItems plan(Date today) {
    GanttTaskItems projects;
    // One counter runs through the whole plan, since links name their targets by id. The first
    // project is 1, its first folder 2, the tasks 3 to 8, the milestone 9; a project takes 1 + 3 *
    // (1 + 6 + 1) = 25 ids, so the second project is 26.
    double id = 1;
    for (int project = 0; project < PROJECTS; ++project) {
        const auto root = item("Project " + std::to_string(project + 1), today, 1, id++);
        root->isFolder = true;
        // Projects begin nine days apart, from 30 days before today to 69 days after, so the chart
        // has past, current and future work. The date is not reset between folders: each starts
        // where the last one's milestone stands, 12 days on.
        Date start = today.startOfDay().plusDays(project * 9 - 30);
        for (int folder = 0; folder < FOLDERS; ++folder) {
            const auto group = item("Phase " + std::to_string(folder + 1), start, 1, id++);
            group->isFolder = true;
            // Starts empty in each folder, so a chain of links never crosses from one folder to
            // the next.
            Ref<GanttTaskItemVO> previous;
            for (int task = 0; task < TASKS; ++task) {
                // Tasks begin two days apart, shifted by 0, 5 or 10 hours, and last 1.5 to 4.5
                // days, so that bars overlap and do not all start at midnight.
                const auto step = item("Task " + std::to_string(project + 1) + "." + std::to_string(folder + 1) + "." +
                                           std::to_string(task + 1),
                                       start.plus((task % 3) * 5 * MS_PER_HOUR), 1.5 + task % 4, id++);
                // The remainder keeps progress within 0 to 100: the last task of the last project
                // has (100 + 77) % 101 = 76.
                step->setProgress(static_cast<std::uint32_t>((task * 20 + project * 7) % 101));
                // The link is stored on the earlier task and names the later one, so the first
                // task of a folder has nothing to add it to.
                if (previous)
                    previous->linkedTo.push_back(step->id());
                group->subtasks.push_back(step);
                previous = step;
                start = start.plusDays(2);
            }
            const auto milestone = item("Review " + std::to_string(folder + 1), start, 0, id++);
            milestone->isMileStone = true;
            milestone->color = 0xF1E048;
            // Needs at least one task in the folder, or `previous` would still be null.
            previous->linkedTo.push_back(milestone->id());
            group->subtasks.push_back(milestone);
            root->subtasks.push_back(group);
        }
        projects.push_back(root);
    }
    return projects;
}

// Joins the toolbar to the chart, which know nothing of each other here: the listeners turn
// toolbar clicks into calls on the chart, and the chart's events into the level text and the tool
// tip.
class GanttScene : public Sprite {
protected:
    void build() override {
        Sprite::build();
        _gantt = add<KVGantt>();
        // Set before `fit`, which takes the chart's height from what is left below this line.
        _gantt->setY(GanttUpPanel::BOTTOM_LINE_Y + 1);
        _gantt->addTasks(plan(Date::now()));
        _toolbar = add<GanttUpPanel>();
        _toolbar->setRole(UserRole::OWNER);
        _toolbar->positionLable->setText("Launch plan");
        _toolbar->btnZoomIn->on(MouseEvent::CLICK, this, [this] { _gantt->zoomIn(); });
        _toolbar->btnZoomOut->on(MouseEvent::CLICK, this, [this] { _gantt->zoomOut(); });
        _toolbar->btn_today()->on(MouseEvent::CLICK, this, [this] { _gantt->gotoToday(); });
        _toolbar->btnTrash()->on(Event::CHANGE, this, [this] {
            setMode(_toolbar->btnTrash()->toggled() ? GanttMode::DELETE : GanttMode::NORMAL);
        });
        _toolbar->btnCancel()->on(MouseEvent::CLICK, this, [this] { setMode(GanttMode::NORMAL); });
        _level = add<PlainTextField>(TextStyle{.size = 13, .color = LETTERS}, AutoSize::LEFT);
        _level->setName("zoomLevel");
        _level->setPosition(LEVEL_X, LEVEL_Y);
        // Added before the start and zoom are set at the end of `build`, so that a change
        // announced there is shown too. The date is written in UTC, so the text does not depend on
        // the time zone of the machine.
        _gantt->on(GanttEvent::CHANGE_SHOW_DATE, this, [this](const GanttViewState& view) {
            _level->setText("Level " + std::to_string(view.zoom) + " " +
                            std::string(GanttCalendarZoomUtil::getTypeFromZoom(view.zoom)) + " from " +
                            Date(view.startDate).toUTCText() + " UTC");
        });
        // Not added to the scene: it is handed to the calendar, and the listener's copy of the
        // reference keeps it alive.
        const auto tooltip = make<GanttTooltipWindow>();
        _gantt->calendar()->tooltipWindow = tooltip;
        _gantt->on(GanttEvent::TOOL_MOUSE_OVER, this, [tooltip](const Ref<GanttCalendarTaskTool>& bar) {
            const auto& item = *bar->task();
            using Row = GanttLeftPanelRow;
            tooltip->setLable(item.title + "\nStart: " + Row::text(item, Row::START, 1) + "\nFinish: " +
                              Row::text(item, Row::FINISH, 1) + "\nDuration: " + Row::text(item, Row::DURATION, 1));
        });
        Stage::instance().on(Event::RESIZE, this, &GanttScene::fit);
        // The listener hears only later changes of size, so the first layout is done by hand.
        fit();
        // Opens two days before today's midnight, amid the bars of the projects that run around
        // today.
        _gantt->calendar()->setStartAndZoom(Date::now().startOfDay().plusDays(-2).time(), 3);
    }

private:
    void fit() {
        _toolbar->setWidth(Stage::instance().stageWidth());
        _gantt->setWidth(Stage::instance().stageWidth());
        _gantt->setHeight(Stage::instance().stageHeight() - _gantt->y());
    }

    // Toolbar and chart each keep a mode, so every change of mode in this scene goes through here
    // to keep them equal.
    void setMode(std::string_view mode) {
        _toolbar->setMode(mode);
        _gantt->setMode(mode);
    }

    Ref<KVGantt> _gantt;
    Ref<GanttUpPanel> _toolbar;
    Ref<PlainTextField> _level;
};

const driver::Scene GANTT("gantt", [] {
    Stage::instance().setColor(BACKGROUND);
    Stage::instance().add<GanttScene>();
});

} // namespace
} // namespace qb
