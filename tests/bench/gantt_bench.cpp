/*
 * Measures how scrolling and filling the gantt chart grow with its rows. `rows` makes the tasks,
 * `openGantt` puts them in a widget of fixed size, and the sides then either move that widget a
 * frame at a time or empty and refill it. Each side keeps one widget for all its turns, so scroll
 * position and step carry over from run to run.
 */
#include "base/event_loop.h"
#include "bench/figure.h"
#include "platform/display/bitmap_data.h"
#include "ui/kit/qb_horisontal_scroll_bar.h"
#include "ui/kit/qb_vertical_scroll_bar.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/kv_gantt.h"

#include <memory>

namespace qb::bench {
namespace {

const Rect AREA{0, 0, 1200, 700};

// Folders of nine chained tasks and a milestone, spread over a few months.
GanttTaskItems rows(int count) {
    GanttTaskItems roots;
    const Date origin = Date::local(2024, 2, 1);
    double id = 1;
    for (int index = 0; index < count; ++index) {
        // Index 93 starts 3 days after the origin and lasts 1 + 93 % 5 = 4 days.
        const Date start = origin.plusDays(index % 90);
        const auto item = make<GanttTaskItemVO>(start.time(), start.plusDays(1 + index % 5).time());
        item->title = "Task " + std::to_string(index);
        item->color = 0x48B7F1;
        item->data.set("id", id++);
        if (index % 10 == 0) {
            item->isFolder = true;
            roots.push_back(item);
            continue;
        }
        // Index 0 is a folder, so there is always a last root to add to.
        auto& siblings = roots.back()->subtasks;
        item->isMileStone = index % 10 == 9;
        // The first task in a folder has none before it, so chains never cross from one folder to
        // the next.
        if (!siblings.empty())
            siblings.back()->linkedTo.push_back(item->id());
        siblings.push_back(item);
    }
    return roots;
}

Ref<KVGantt> openGantt(int count) {
    const auto gantt = make<KVGantt>();
    gantt->setWidth(AREA.width);
    gantt->setHeight(AREA.height);
    gantt->addTasks(rows(count));
    gantt->calendar()->setStartAndZoom(Date::local(2024, 2, 20).time(), 6);
    return gantt;
}

// A frame of scrolling: the view moves both ways, and is painted.
class Scrolling {
public:
    explicit Scrolling(int count) : _gantt(openGantt(count)) {}

    void frame() {
        EventLoop::turn([&] {
            // Ten frames one way and ten back, so the view swings around its start instead of
            // running on to an end and staying there.
            const int direction = _step++ % 20 < 10 ? -1 : 1;
            _gantt->calendar()->hScrollBar()->moveTarget(direction * 37);
            MouseEvent wheel;
            wheel.delta = direction * MouseEvent::WHEEL_NOTCH;
            _gantt->calendar()->vScrollBar()->onMouseWhell(wheel);
            BitmapData::snapshot(*_gantt, AREA);
        });
    }

private:
    Ref<KVGantt> _gantt;
    int _step = 0;
};

Side scrolling(int count) {
    const auto gantt = std::make_shared<Scrolling>(count);
    return [gantt] { return [gantt] { gantt->frame(); }; };
}

// Many rows against few, a frame of each in turn.
double scrollingOverFewRows(int many, int few) {
    constexpr int FRAMES = 101;
    // With one run a turn both sides have taken the same number of steps, so the two frames
    // compared move in the same direction.
    return cpuRatio(FRAMES, 1, scrolling(many), scrolling(few));
}

// Giving the widget its rows, laying them out and painting them.
Side opening(int count) {
    const auto gantt = openGantt(1);
    return [gantt, count] {
        return [gantt, count] {
            EventLoop::turn([&] {
                // Without this each run would add to the rows of the last one. Making the new rows
                // is timed as well.
                gantt->removeAll();
                gantt->addTasks(rows(count));
                BitmapData::snapshot(*gantt, AREA);
            });
        };
    };
}

const Figure SCROLL("gantt_scroll", 2, [] { return scrollingOverFewRows(1000, 20); });
const Figure GROWTH("gantt_growth", 12, [] { return cpuRatio(GROWTH_TURNS, 3, opening(1000), opening(100)); });

} // namespace
} // namespace qb::bench
