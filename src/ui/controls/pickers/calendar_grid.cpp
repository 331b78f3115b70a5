/*
 * Builds 42 cells once and gives them new dates when the month changes. Selection always runs over
 * all the cells, so marking one day unmarks the others. A clicked cell reports to the grid, which
 * goes through the same setter and then announces the change.
 */
#include "ui/controls/pickers/calendar_grid.h"

#include "model/time/date_utils.h"
#include "ui/controls/pickers/calendar_cell_renderer.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {

namespace {

constexpr int DAYS_IN_WEEK = 7;
constexpr int WEEKS = 6;
constexpr int MONDAY = 1;
constexpr double CELLS_TOP = 17;
constexpr double GAP = 1;

/// From 1 to 7: the sheet always shows some of the month before.
int daysShownBefore(Date firstOfMonth) {
    // A month that starts on a Tuesday gives (2 + 5) % 7 + 1 = 1; one that starts on a Monday
    // gives 6 % 7 + 1 = 7, a whole week of the month before.
    return (firstOfMonth.day() + DAYS_IN_WEEK - MONDAY - 1) % DAYS_IN_WEEK + 1;
}

} // namespace

CalendarGrid::CalendarGrid(double cellWidth, double cellHeight) {
    for (int week = 0; week < WEEKS; ++week) {
        for (int day = 0; day < DAYS_IN_WEEK; ++day) {
            const auto cell = _cells.emplace_back(add<CalendarCellRenderer>());
            cell->setSize(cellWidth > 0 ? cellWidth : cell->width(), cellHeight > 0 ? cellHeight : cell->height());
            cell->setPosition(day * (cell->width() + GAP), CELLS_TOP + week * (cell->height() + GAP));
            cell->on(Event::SELECT, this, &CalendarGrid::onCellPicked);
        }
    }
    addWeekDays(_cells.front()->width());
}

void CalendarGrid::setMonth(int month, int year) {
    // Stands before the early return, so even the month already shown loses its mark; callers
    // select a day afterwards.
    setSelectedDate({});
    if (month == _month && year == _year)
        return;
    _month = month;
    _year = year;
    // Numbers below 1 fall in the month before: with 7 days shown before, the cells count from -6.
    int dayOfMonth = 1 - daysShownBefore(Date::local(year, month));
    for (const auto& cell : _cells) {
        cell->setDate(Date::local(year, month, dayOfMonth++));
        cell->setAlpha(cell->date().month() == month ? 1 : 0.5);
    }
}

void CalendarGrid::setSelectedDate(std::optional<Date> date) {
    _selectedDate.reset();
    for (const auto& cell : _cells) {
        cell->setSelected(date && cell->date().sameDay(*date));
        // Keeps the date as given, with its time of day, and stays empty if no cell has that day.
        if (cell->selected())
            _selectedDate = date;
    }
}

void CalendarGrid::addWeekDays(double cellWidth) {
    for (int column = 0; column < DAYS_IN_WEEK; ++column) {
        const auto label = add<TextField>(AppFontNames::ARIAL, 10, AppColors::GRAY_8);
        // The last column gives (1 + 6) % 7 = 0, which is Sunday.
        label->setText(DateUtils::getWeekDayNameShort((MONDAY + column) % DAYS_IN_WEEK));
        label->setX(std::trunc((cellWidth - label->width()) / 2) + (cellWidth + GAP) * column);
    }
}

void CalendarGrid::onCellPicked(Event& event) {
    setSelectedDate(event.currentTarget<CalendarCellRenderer>()->date());
    dispatchEvent(Event::CHANGE);
}

} // namespace qb
