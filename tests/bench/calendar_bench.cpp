#include "base/event_loop.h"
#include "bench/figure.h"
#include "platform/display/bitmap_data.h"
#include "widgets/calendar/kv_calendar.h"

#include <memory>

namespace qb::bench {
namespace {

// Events all over March 2024, of which every tenth lasts three days.
TaskItems monthOfEvents(int count) {
    TaskItems items;
    for (int index = 0; index < count; ++index) {
        const Date start = Date::local(2024, 2, 1 + index % 31, 8 + index % 11);
        items.push_back(make<TaskItemVO>(start, start.plus(index % 10 == 0 ? 3 * MS_PER_DAY : MS_PER_HOUR)));
        items.back()->title = "Review " + std::to_string(index);
    }
    return items;
}

// Making the items, laying the month out and painting it.
Side showingMonth(int events) {
    const auto calendar = make<KVCalendar>(Date::local(2024, 2, 15));
    calendar->setSize(1000, 700);
    return [calendar, events] {
        return [calendar, events] {
            EventLoop::turn([&] {
                calendar->setTasks(monthOfEvents(events));
                BitmapData::snapshot(*calendar, {0, 0, calendar->width(), calendar->height()});
            });
        };
    };
}

const Figure GROWTH("calendar_growth", 12,
                    [] { return cpuRatio(GROWTH_TURNS, 3, showingMonth(2000), showingMonth(200)); });

} // namespace
} // namespace qb::bench
