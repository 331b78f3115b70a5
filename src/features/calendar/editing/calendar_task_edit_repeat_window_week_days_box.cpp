/*
 * Lays out one checkbox for each day in a row and reads them back in two forms: a fixed array for
 * computing a series, and a list that can be stored with an item. Both use the position of the box
 * as the day.
 */
#include "features/calendar/editing/calendar_task_edit_repeat_window_week_days_box.h"

#include "features/calendar/editing/dialog_parts.h"
#include "ui/controls/checkbox.h"
#include "ui/core/h_box.h"

namespace qb {
namespace {

/// Each day has a cell of this width: its box, and beside it the letter centred on the box's height.
constexpr double STEP = 55;
constexpr double BOX_SIZE = 30;
constexpr int LETTER_GAP = 3;
// Tuesday and Thursday share a letter, as do Saturday and Sunday, so a day is told by its index: 0
// is Monday and 6 is Sunday.
constexpr const char* LETTERS[] = {"M", "T", "W", "T", "F", "S", "S"};

} // namespace

CalendarTaskEditRepeatWindowWeekDaysBox::CalendarTaskEditRepeatWindowWeekDaysBox() {
    const auto row = add<HBox>();
    for (std::size_t day = 0; day < _boxes.size(); ++day) {
        const auto cell = row->add<HBox>();
        cell->setFixedWidth(STEP);
        cell->setGap(LETTER_GAP);
        cell->setAlign(LayoutTypes::CENTER);
        _boxes[day] = cell->add<Checkbox>();
        _boxes[day]->setSize(BOX_SIZE, BOX_SIZE);
        dialog_parts::caption(*cell, LETTERS[day], 16, AppColors::CHART_TEXT);
    }
    setSize(_boxes.size() * STEP, BOX_SIZE);
    row->setSize(_width, _height);
}

std::array<bool, 7> CalendarTaskEditRepeatWindowWeekDaysBox::days() const {
    std::array<bool, 7> days{};
    for (std::size_t day = 0; day < _boxes.size(); ++day)
        days[day] = _boxes[day]->selected();
    return days;
}

// With Monday and Wednesday ticked, elements 0 and 2 are set and nothing is written for the rest;
// with no day ticked the list stays empty.
Value CalendarTaskEditRepeatWindowWeekDaysBox::selectedDays() const {
    Value list = Value::list();
    for (std::size_t day = 0; day < _boxes.size(); ++day)
        if (_boxes[day]->selected())
            list.setAt(day, true);
    return list;
}

} // namespace qb
