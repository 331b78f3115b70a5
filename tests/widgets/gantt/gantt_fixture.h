/*
 * Gives the gantt tests a chart to act on: builders for items from date strings, an open() that
 * puts a fresh chart on the stage at a chosen time, and helpers that turn rows, bars and times
 * into stage points for simulated input. open() has to run before anything that reaches through
 * gantt, while the item builders are static and work without it. What the chart reports is
 * gathered in lists filled by record().
 */
#pragma once

#include "base/lists.h"
#include "support/environment.h"
#include "support/ui_fixture.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/calendar/gantt_calendar_top_panel_cell.h"
#include "widgets/gantt/calendar/ui/gantt_calendar_task_tool.h"
#include "widgets/gantt/events/gantt_calendar_tool_event.h"
#include "widgets/gantt/events/gantt_event.h"
#include "widgets/gantt/events/gantt_left_panel_event.h"
#include "widgets/gantt/kv_gantt.h"
#include "widgets/gantt/leftpanel/gantt_left_panel.h"

namespace qb::test {

/// A gantt widget 1200 by 600 at the stage's corner, on the 24-hour clock, with a record of what it reports. All
/// times are local.
class GanttFixture : public UiFixture {
protected:
    static constexpr double CLICK_PAUSE = 500;

    static double at(const std::string& text) { return Date::parse(text).time(); }

    static Ref<GanttTaskItemVO> task(const std::string& title, const std::string& start, const std::string& end,
                                     double id = 0) {
        const auto item = make<GanttTaskItemVO>(at(start), at(end));
        item->title = title;
        item->color = 0x48B7F1;
        // An id of 0 means none: the key is then left out of the item's data.
        if (id)
            item->data.set("id", id);
        return item;
    }

    static Ref<GanttTaskItemVO> folder(const std::string& title, GanttTaskItems children, double id = 0) {
        // These dates are only the folder's stored values. They show when it has no children,
        // since otherwise its span is derived from them.
        const auto item = task(title, "2024-01-01", "2024-01-02", id);
        item->isFolder = true;
        item->subtasks = std::move(children);
        return item;
    }

    // May be called again within a test, as it clears the stage first. The recorded lists are not
    // emptied and keep what an earlier chart reported.
    void open(GanttTaskItems items, const std::string& now = "2024-03-10 12:00") {
        // Set before the chart is built, so that it starts out with this time as its present.
        Clock::setNow(at(now));
        scene().removeChildren();
        gantt = add<KVGantt>();
        gantt->setWidth(1200);
        gantt->setHeight(600);
        gantt->addTasks(items);
        record(GanttCalendarToolEvent::TOOL_CHANGE, changed);
        record(GanttEvent::TASK_CLICK, clicked);
        record(GanttEvent::TASK_DOUBLE_CLICK, doubleClicked);
        record(GanttEvent::TASK_LONG_PRESS, longPressed);
    }

    // The list is held by reference and must outlive every later report. Its element type has to
    // match the event's payload, or the call does not compile.
    template <class T> void record(EventName<T> name, std::vector<T>& list) {
        gantt->on(name, gantt.get(), [&list](const T& payload) { list.push_back(payload); });
    }

    GanttCalendarDragAndDrop& timeline() const { return *gantt->calendar(); }
    GanttLeftPanel& table() const { return *gantt->leftPanel(); }

    Ref<GanttCalendarTaskTool> barOf(const Ref<GanttTaskItemVO>& item) const { return timeline().toolOf(item); }
    /// The bar's box on the stage.
    Rect bar(const Ref<GanttTaskItemVO>& item) const {
        const auto tool = barOf(item);
        const Point corner = tool->localToGlobal({});
        return {corner.x, corner.y, tool->width(), tool->height()};
    }
    /// The stage x of a time on the timeline.
    double stageX(double time) const {
        return timeline().localToGlobal({timeline().xOf(time) + timeline().offset(), 0}).x;
    }
    /// The middle of a table row on the stage.
    Point rowPoint(int row, double x = 60) const {
        // The header takes 50 px and each row 30, so unscrolled row 0 has its middle at y 65 and
        // row 2 at 125. Scrolling makes columsContainerY negative, and the point moves along with
        // the row.
        return table().localToGlobal({x, 50 + table().columsContainerY() + row * 30.0 + 15});
    }

    static std::vector<Ref<GanttCalendarTopPanelCell>> headerCells() { return findAll<GanttCalendarTopPanelCell>(); }

    Ref<KVGantt> gantt;
    GanttTaskItems changed;
    GanttTaskItems clicked;
    GanttTaskItems doubleClicked;
    GanttTaskItems longPressed;
};

} // namespace qb::test
