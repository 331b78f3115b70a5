/*
 * Lays out a month as rows of day cells with the items' bars above them. `draw` sizes the cells,
 * then `recreateTasks` drops the old bars and deals out the slots afresh: each item takes one slot
 * number on all its days and is cut into a piece per week, or is counted as hidden on those days.
 * The order matters, because the number of slots comes from a cell's height and the cells remember
 * what was taken until they are freed.
 */
#include "widgets/calendar/month/month_calendar.h"

#include "base/numbers.h"
#include "widgets/calendar/common/basic_calendar_sub_task_tool.h"
#include "widgets/calendar/month/month_calendar_cell.h"
#include "widgets/calendar/month/month_calendar_task_tool.h"

namespace qb {

namespace {

using LengthType = BasicCalendarTool::LengthType;

constexpr double GHOST_HEIGHT = 20;

// Day 0 of the next month is the last day of this one. A month of 31 days that starts on a
// Saturday has its first Sunday six days earlier and its last Sunday 35 days after that, which
// gives 42 days, or six rows.
DayRange weeksOfMonth(Date date) {
    const Date firstSunday = sundayOf(Date::local(date.fullYear(), date.month()));
    const Date lastSunday = sundayOf(Date::local(date.fullYear(), date.month() + 1, 0));
    return {firstSunday, calendarDaysBetween(firstSunday, lastSunday) + DAYS_IN_WEEK};
}

// On equal starts the longer item goes first and so gets the lower slot. Full ties count as equal,
// and the stable sort leaves them in the order they came.
bool earlierOrLonger(const Ref<TaskItemVO>& a, const Ref<TaskItemVO>& b) {
    const int byStart = compareNumbers(a->startDate().time(), b->startDate().time());
    return byStart != 0 ? byStart < 0 : compareNumbers(a->length(), b->length()) > 0;
}

// Tells on which sides the item goes on beyond this piece. For an item on days 5 to 15, the piece
// 5 to 6 is `RIGHT`, 7 to 13 is `ALL` and 14 to 15 is `LEFT`.
LengthType lengthTypeOf(DayRange::Span piece, DayRange::Span whole) {
    const bool goesOn = piece.last < whole.last;
    if (piece.first > whole.first)
        return goesOn ? LengthType::ALL : LengthType::LEFT;
    return goesOn ? LengthType::RIGHT : LengthType::NONE;
}

} // namespace

MonthCalendar::MonthCalendar(const CalendarSetup& setup) : BasicCalendar(setup), _days(weeksOfMonth(setup.showDate)) {}

void MonthCalendar::build() {
    BasicCalendar::build();
    const auto layer = add<Sprite>();
    layer->on(MouseEvent::MOUSE_DOWN, this, &MonthCalendar::onCellDown);
    for (int day = 0; day < _days.count(); ++day)
        _cells.push_back(layer->add<MonthCalendarCell>(_days.day(day), style()->monthCalendar_CellLableTextFormat));
    // The view also holds days of the neighbouring months. Today is marked only while its own
    // month is the one shown.
    for (const auto& cell : _cells)
        cell->setToday(cell->date().sameDay(_currentDate) && _currentDate.month() == showDate().month());
    // Added after the cells, so that the bars lie over them.
    addChild(_toolsLayer);
}

// The cast holds because `build` puts nothing but month cells into `_cells`.
MonthCalendarCell& MonthCalendar::cellAt(int day) const {
    return static_cast<MonthCalendarCell&>(*_cells.at(day));
}

void MonthCalendar::draw() {
    // The day count divided by seven is the number of rows, so 35 days give each row a fifth of
    // the height.
    const Size cell{_width / DAYS_IN_WEEK, _height * DAYS_IN_WEEK / _days.count()};
    for (int day = 0; day < _days.count(); ++day) {
        const auto [row, column] = std::div(day, DAYS_IN_WEEK);
        cellAt(day).setBounds({column * cell.width, row * cell.height, cell.width, cell.height});
    }
    recreateTasks();
}

void MonthCalendar::recreateTasks() {
    removeAllTools();
    for (int day = 0; day < _days.count(); ++day)
        cellAt(day).freeSlots();

    TaskItems items = getValidTasks(_days);
    std::ranges::stable_sort(items, earlierOrLonger);
    std::vector<int> hidden(_days.count());
    for (const auto& item : items) {
        const DayRange::Span span = _days.spanOf(item->startDate(), item->endDate());
        // Having a slot is not enough, as the lowest ones may not be shown. Asking the first day's
        // cell will do, since `draw` gives all cells the same height.
        if (takeSlot(*item, span) && cellAt(span.first).showsSlot(item->position))
            addPieces(item, span);
        else
            for (int day = span.first; day <= span.last; ++day)
                ++hidden[day];
    }
    for (int day = 0; day < _days.count(); ++day)
        cellAt(day).setHidedTasks(hidden[day]);
}

// Checks every day before it takes any, so a slot that fails on the last day leaves nothing half
// taken. The slot is stored in the item, which lets the item keep its row at the next layout.
bool MonthCalendar::takeSlot(TaskItemVO& item, DayRange::Span span) {
    const auto take = [&](int slot) {
        for (int day = span.first; day <= span.last; ++day)
            if (!cellAt(day).isFree(slot))
                return false;
        for (int day = span.first; day <= span.last; ++day)
            cellAt(day).take(slot);
        item.position = slot;
        return true;
    };
    if (item.position != TaskItemVO::NO_POSITION && take(item.position))
        return true;
    for (int slot = 0; slot < cellAt(span.first).slotCount(); ++slot)
        if (take(slot))
            return true;
    return false;
}

// Cuts the span at the week ends: days 5 to 15 become 5 to 6, 7 to 13 and 14 to 15. All pieces use
// the same slot, so they lie equally deep in their rows.
void MonthCalendar::addPieces(const Ref<TaskItemVO>& item, DayRange::Span span) {
    for (int week = span.first / DAYS_IN_WEEK; week <= span.last / DAYS_IN_WEEK; ++week) {
        const int sunday = week * DAYS_IN_WEEK;
        const DayRange::Span piece{std::max(span.first, sunday), std::min(span.last, sunday + DAYS_IN_WEEK - 1)};
        const MonthCalendarCell& cell = cellAt(piece.first);
        const auto tool = make<MonthCalendarTaskTool>(item, style());
        tool->setLengthType(lengthTypeOf(piece, span));
        tool->setPosition(cell.x(), cell.slotY(item->position));
        tool->setWidth(piece.count() * cell.width());
        tool->recreateSubtools({cell.date(), piece.count()});
        addTool(tool);
    }
}

// A press on the band opens that day; one below it starts a selection of days.
void MonthCalendar::onCellDown(const MouseEvent& event) {
    BasicCell* cell = event.target<BasicCell>();
    if (event.localY > DayBandCell::BAND_HEIGHT)
        beginSelection(cell);
    else
        dispatchEvent(CalendarEvent::GOTO_DAY, cell->date());
}

// A band inside a folder's bar gets no ghost.
Ref<BasicCalendarTool> MonthCalendar::addGhost(const BasicCalendarTool& pressed) {
    if (dynamic_cast<const BasicCalendarSubTaskTool*>(&pressed))
        return nullptr;
    const auto ghost = add<MonthCalendarTaskTool>(pressed.itemVO(), style());
    ghost->becomeGhost(_width / DAYS_IN_WEEK, GHOST_HEIGHT);
    return ghost;
}

// The ghost snaps to the cell's column but follows the pointer up and down, centred on it. Away
// from the cells it stays put and there is no date.
std::optional<Date> MonthCalendar::moveGhost(BasicCalendarTool& ghost, Point) {
    const auto cell = editedCell();
    if (!cell)
        return {};
    ghost.setPosition(cell->x(), mouseY() - GHOST_HEIGHT / 2);
    return atMinuteOf(cell->date(), ghost.itemVO()->startDate());
}

} // namespace qb
