/*
 * Puts a calendar widget on a fixed clock and turns date text into items, cells and bars that a
 * test can point the mouse at. A test makes items, passes them to open(), drags or clicks at stage
 * positions taken from cell() and bar(), and then reads the item's dates or the lists that
 * record() fills. open() must come first, since view(), label() and cell() go through `calendar`.
 * The host and the lists belong to the fixture, so scroll positions and recorded events outlast a
 * second open() in the same test.
 */
#pragma once

#include "base/lists.h"
#include "platform/text/plain_text_field.h"
#include "support/environment.h"
#include "support/ui_fixture.h"
#include "widgets/calendar/basic_calendar_tool.h"
#include "widgets/calendar/calendar_controller.h"
#include "widgets/calendar/common/basic_cell.h"
#include "widgets/calendar/i_calendar_host.h"
#include "widgets/calendar/kv_calendar.h"
#include "widgets/calendar/task_event.h"
#include "widgets/calendar/top_panel.h"

#include <map>

namespace qb {

// GoogleTest finds these printers by argument-dependent lookup, so they must stay in the namespace
// of the types they print.
inline void PrintTo(const Date& date, std::ostream* out) {
    *out << date.toUTCText() << " UTC +" << date.milliseconds() << " ms";
}

inline void PrintTo(const CellRangeSelection& range, std::ostream* out) {
    *out << testing::PrintToString(std::tuple(range.startDate, range.endDate, range.allDay));
}

} // namespace qb

namespace qb::test {

struct FakeCalendarHost : Object, ICalendarHost {
    int scrollState(CalendarType view) const override { return gridTops.contains(view) ? gridTops.at(view) : 0; }
    void setScrollState(CalendarType view, int gridTop) override { gridTops[view] = gridTop; }
    bool showsProjectsHint() const override { return inWorkspace; }
    Date toAccountTime(Date date) const override { return date.plus(hoursAhead * MS_PER_HOUR); }

    std::map<CalendarType, int> gridTops;
    bool inWorkspace = false;
    double hoursAhead = 0;
};

/// A calendar widget on the 24-hour clock, with a record of what it reports. All times are local.
class CalendarFixture : public UiFixture {
protected:
    // A single click is looked for in `clicked` only after this wait, since until then a second
    // press could make it a double click.
    static constexpr double CLICK_DELAY = 301;

    static Date at(const std::string& text) { return Date::parse(text); }
    // An all-day item ends on the last moment of its last day, not on the next midnight, so its
    // end is compared with this.
    static Date endOf(const std::string& day) { return lastMomentOfDay(at(day)); }

    static Ref<TaskItemVO> event(const std::string& title, const std::string& start, const std::string& end) {
        const auto item = make<TaskItemVO>(at(start), at(end));
        item->title = title;
        item->color = 0x48B7F1;
        return item;
    }

    // The flag is set on top of the given times: the item still holds them and shows them again
    // once the flag is cleared.
    static Ref<TaskItemVO> allDay(const std::string& title, const std::string& first, const std::string& last) {
        const auto item = event(title, first, last);
        item->allDay = true;
        return item;
    }

    /// Sets the clock to `now` and opens the widget on it.
    void open(CalendarType type, const std::string& now, TaskItems items = {}) {
        // The clock is set before the widget exists, so that the widget starts with the right
        // "today".
        Clock::setNow(at(now).time());
        scene().removeChildren();
        calendar = add<KVCalendar>(at(now), type);
        calendar->setAllowAnimation(false);
        calendar->setSize(1113, 751);
        calendar->style()->dateFormat = StyleItemVO::DAY_FIRST_24_HOURS;
        calendar->style()->host = host;
        calendar->updateStyle();
        calendar->setTasks(std::move(items));
        // Listening starts after the items are in, so the lists hold only what happens from here
        // on.
        record(CalendarEvent::SELECT_CELLS, selections);
        record(CalendarEvent::TASK_CLICK, clicked);
        record(TaskEvent::TASK_CHANGE, changed);
    }

    // The list is captured by reference and must still exist whenever the calendar reports.
    template <class T> void record(EventName<T> name, std::vector<T>& list) {
        calendar->on(name, calendar.get(), [&list](const T& payload) { list.push_back(payload); });
    }

    BasicCalendar& view() const { return *calendar->currentCalendarController()->currentCalendar(); }
    std::string label() const { return calendar->topPanel()->lable(); }

    // Only the corner is converted to the stage. Width and height are taken as the object gives
    // them, so the box is right as long as no parent scales it.
    static Rect boxOf(const DisplayObject& object) {
        const Point corner = object.localToGlobal({});
        return {corner.x, corner.y, object.width(), object.height()};
    }

    /// The cell of that hour or day, on the stage.
    Rect cell(const std::string& date) const { return cellOf(view(), date); }
    // The match is exact: an hour grid needs "2024-03-10 12:00", a month or the strip a bare day.
    // The date must be one that the surface shows, because the result is dereferenced.
    static Rect cellOf(const CalendarSurface& surface, const std::string& date) {
        return boxOf(*findFirst(surface.cells(), [&](const auto& cell) { return cell->date() == at(date); }));
    }

    // A month view cuts an item into one bar per week and may hide it on a crowded day, so the
    // list can hold several bars or none.
    static std::vector<Ref<BasicCalendarTool>> barsOf(const Ref<TaskItemVO>& item) {
        return filtered(findAll<BasicCalendarTool>(), [&](const auto& tool) { return tool->itemVO() == item; });
    }
    static Rect bar(const Ref<TaskItemVO>& item) { return boxOf(*barsOf(item).at(0)); }
    // Five pixels inside an end falls on the zone that stretches the item; a press on the middle
    // moves it instead.
    static Point leftEnd(const Rect& box) { return {box.x + 5, box.y + 12}; }
    static Point rightEnd(const Rect& box) { return {box.right() - 5, box.y + 12}; }
    static std::pair<Date, Date> datesOf(const Ref<TaskItemVO>& item) { return {item->startDate(), item->endDate()}; }
    static std::pair<Date, Date> dates(const std::string& start, const std::string& end) {
        return {at(start), at(end)};
    }

    const Ref<FakeCalendarHost> host = make<FakeCalendarHost>();
    Ref<KVCalendar> calendar;
    std::vector<CellRangeSelection> selections;
    TaskItems clicked;
    TaskItems changed;
};

/// Runs a test on the meridian, west of it with daylight saving, and east of it by a half hour.
class CalendarInZones : public CalendarFixture, public testing::WithParamInterface<const char*> {
    TimeZone _zone{GetParam()};
};

inline auto calendarZones() {
    return testing::Values("UTC", "America/Los_Angeles", "Asia/Kolkata");
}

} // namespace qb::test
