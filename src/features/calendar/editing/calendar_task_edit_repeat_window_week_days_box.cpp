#include "features/calendar/editing/calendar_task_edit_repeat_window_week_days_box.h"

#include "features/calendar/editing/dialog_parts.h"
#include "ui/controls/checkbox.h"

namespace qb {
namespace {

constexpr double STEP = 55;
constexpr double BOX_SIZE = 30;
constexpr double LETTER_GAP = 3;
constexpr const char* LETTERS[] = {"M", "T", "W", "T", "F", "S", "S"};

} // namespace

CalendarTaskEditRepeatWindowWeekDaysBox::CalendarTaskEditRepeatWindowWeekDaysBox() {
    for (std::size_t day = 0; day < _boxes.size(); ++day) {
        _boxes[day] = add<Checkbox>();
        dialog_parts::place(*_boxes[day], day * STEP, 0, BOX_SIZE, BOX_SIZE);
        const auto letter = dialog_parts::caption(*this, LETTERS[day], 16, dialog_parts::LETTER_COLOR);
        dialog_parts::place(*letter, day * STEP + BOX_SIZE + LETTER_GAP, (BOX_SIZE - letter->height()) / 2);
    }
    setSize(_boxes.size() * STEP, BOX_SIZE);
}

std::array<bool, 7> CalendarTaskEditRepeatWindowWeekDaysBox::days() const {
    std::array<bool, 7> days{};
    for (std::size_t day = 0; day < _boxes.size(); ++day)
        days[day] = _boxes[day]->selected();
    return days;
}

Value CalendarTaskEditRepeatWindowWeekDaysBox::selectedDays() const {
    Value list = Value::list();
    for (std::size_t day = 0; day < _boxes.size(); ++day)
        if (_boxes[day]->selected())
            list.setAt(day, true);
    return list;
}

} // namespace qb
