#include "features/calendar/editing/calendar_task_edit_repeat_window_repeat_by_radiobox.h"

#include "features/calendar/editing/dialog_parts.h"
#include "features/calendar/editing/repeat_rule.h"
#include "ui/controls/radio_button.h"

namespace qb {
namespace {

constexpr double RADIO_SIZE = 25;
constexpr double CAPTION_GAP = 5;
constexpr double SECOND_X = 180;

} // namespace

CalendarTaskEditRepeatWindowRepeatByRadiobox::CalendarTaskEditRepeatWindowRepeatByRadiobox()
    : _byDayOfMonth(add<RadioButton>()), _byDayOfWeek(add<RadioButton>()) {
    const struct {
        Ref<RadioButton> radio;
        const char* caption;
        double x;
        int type;
    } rows[] = {{_byDayOfMonth, "day of the month", 0, RepeatRule::BY_DAY_OF_MONTH},
                {_byDayOfWeek, "day of the week", SECOND_X, RepeatRule::BY_DAY_OF_WEEK}};
    for (const auto& row : rows) {
        dialog_parts::place(*row.radio, row.x, 0, RADIO_SIZE, RADIO_SIZE);
        const auto text = dialog_parts::caption(*this, row.caption, 14, dialog_parts::LETTER_COLOR);
        dialog_parts::place(*text, row.x + RADIO_SIZE + CAPTION_GAP, (RADIO_SIZE - text->height()) / 2);
        dialog_parts::choosesOnClick(*text, row.radio);
        row.radio->on(Event::SELECT, this, [this, type = row.type] { choose(type); });
    }
    _byDayOfMonth->setSelected(true);
    setSize(2 * SECOND_X, RADIO_SIZE);
}

int CalendarTaskEditRepeatWindowRepeatByRadiobox::selectedType() const {
    return _byDayOfMonth->selected() ? RepeatRule::BY_DAY_OF_MONTH : RepeatRule::BY_DAY_OF_WEEK;
}

void CalendarTaskEditRepeatWindowRepeatByRadiobox::choose(int type) {
    _byDayOfMonth->setSelected(type == RepeatRule::BY_DAY_OF_MONTH);
    _byDayOfWeek->setSelected(type == RepeatRule::BY_DAY_OF_WEEK);
}

} // namespace qb
