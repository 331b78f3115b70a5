// A gantt chart of a few hundred rows: projects with folders, tasks, milestones and links, and buttons to zoom.
#include "base/clock.h"
#include "base/date.h"
#include "platform/display/stage.h"
#include "platform/text/plain_text_field.h"
#include "support/driver/scene.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/calendar/gantt_calendar_zoom_util.h"
#include "widgets/gantt/calendar/ui/gantt_calendar_task_tool.h"
#include "widgets/gantt/events/gantt_event.h"
#include "widgets/gantt/kv_gantt.h"
#include "widgets/gantt/leftpanel/gantt_left_panel_row.h"
#include "widgets/gantt/tooltip/gantt_tooltip_window.h"

namespace qb {
namespace {

constexpr Color BACKGROUND = 0x1A1B1D;
constexpr Color BUTTON = 0x393C41;
constexpr Color LETTERS = 0xDCDCDC;
constexpr double BAR_HEIGHT = 30;
constexpr int PROJECTS = 12;
constexpr int FOLDERS = 3;
constexpr int TASKS = 6;
constexpr Color COLORS[] = {0x48B7F1, 0x6CC24A, 0xF1A648, 0xD65DB1, 0x9B8CFF};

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
    double id = 1;
    for (int project = 0; project < PROJECTS; ++project) {
        const auto root = item("Project " + std::to_string(project + 1), today, 1, id++);
        root->isFolder = true;
        Date start = today.startOfDay().plusDays(project * 9 - 30);
        for (int folder = 0; folder < FOLDERS; ++folder) {
            const auto group = item("Phase " + std::to_string(folder + 1), start, 1, id++);
            group->isFolder = true;
            Ref<GanttTaskItemVO> previous;
            for (int task = 0; task < TASKS; ++task) {
                const auto step = item("Task " + std::to_string(project + 1) + "." + std::to_string(folder + 1) + "." +
                                           std::to_string(task + 1),
                                       start.plus((task % 3) * 5 * MS_PER_HOUR), 1.5 + task % 4, id++);
                step->setProgress(static_cast<std::uint32_t>((task * 20 + project * 7) % 101));
                if (previous)
                    previous->linkedTo.push_back(step->id());
                group->subtasks.push_back(step);
                previous = step;
                start = start.plusDays(2);
            }
            const auto milestone = item("Review " + std::to_string(folder + 1), start, 0, id++);
            milestone->isMileStone = true;
            milestone->color = 0xF1E048;
            previous->linkedTo.push_back(milestone->id());
            group->subtasks.push_back(milestone);
            root->subtasks.push_back(group);
        }
        projects.push_back(root);
    }
    return projects;
}

Ref<Sprite> addButton(Sprite& parent, const std::string& text, double x, std::function<void()> action) {
    const auto button = parent.add<Sprite>();
    const auto label = button->add<PlainTextField>(TextStyle{.size = 13, .color = LETTERS}, AutoSize::LEFT);
    label->setText(text);
    label->setMouseEnabled(false);
    label->setPosition(10, (BAR_HEIGHT - 6 - label->height()) / 2);
    button->graphics().beginFill(BUTTON).drawRoundRect(0, 0, label->width() + 20, BAR_HEIGHT - 6, 6).endFill();
    button->setButtonMode(true);
    button->setPosition(x, 3);
    button->on(MouseEvent::CLICK, button.get(), [action = std::move(action)] { action(); });
    return button;
}

class GanttScene : public Sprite {
protected:
    void build() override {
        Sprite::build();
        _gantt = add<KVGantt>();
        _gantt->setY(BAR_HEIGHT);
        _gantt->addTasks(plan(Date::now()));
        double x = 5;
        for (const auto& [text, action] : std::initializer_list<std::pair<std::string, std::function<void()>>>{
                 {"Zoom in", [this] { _gantt->zoomIn(); }},
                 {"Zoom out", [this] { _gantt->zoomOut(); }},
                 {"Today", [this] { _gantt->gotoToday(); }},
             })
            x += addButton(*this, text, x, action)->width() + 8;
        _level = add<PlainTextField>(TextStyle{.size = 13, .color = LETTERS}, AutoSize::LEFT);
        _level->setName("zoomLevel");
        _level->setPosition(x + 10, 6);
        _gantt->on(GanttEvent::CHANGE_SHOW_DATE, this, [this](const GanttViewState& view) {
            _level->setText("Level " + std::to_string(view.zoom) + " " +
                            std::string(GanttCalendarZoomUtil::getTypeFromZoom(view.zoom)) + " from " +
                            Date(view.startDate).toUTCText() + " UTC");
        });
        const auto tooltip = make<GanttTooltipWindow>();
        _gantt->calendar()->tooltipWindow = tooltip;
        _gantt->on(GanttEvent::TOOL_MOUSE_OVER, this, [tooltip](const Ref<GanttCalendarTaskTool>& bar) {
            const auto& item = *bar->task();
            using Row = GanttLeftPanelRow;
            tooltip->setLable(item.title + "\nStart: " + Row::text(item, Row::START, 1) + "\nFinish: " +
                              Row::text(item, Row::FINISH, 1) + "\nDuration: " + Row::text(item, Row::DURATION, 1));
        });
        Stage::instance().on(Event::RESIZE, this, &GanttScene::fit);
        fit();
        _gantt->calendar()->setStartAndZoom(Date::now().startOfDay().plusDays(-2).time(), 3);
    }

private:
    void fit() {
        _gantt->setWidth(Stage::instance().stageWidth());
        _gantt->setHeight(Stage::instance().stageHeight() - BAR_HEIGHT);
    }

    Ref<KVGantt> _gantt;
    Ref<PlainTextField> _level;
};

const driver::Scene GANTT("gantt", [] {
    Stage::instance().setColor(BACKGROUND);
    Stage::instance().add<GanttScene>();
});

} // namespace
} // namespace qb
