/*
 * Offers two radio buttons, each with a caption that can be clicked too, and keeps them exclusive
 * by hand. Selecting either one leads to choose, which sets the state of both, and selectedType
 * reads the answer back from the buttons, so no separate field can disagree with what is shown.
 */
#include "features/calendar/editing/calendar_task_edit_repeat_window_repeat_by_radiobox.h"

#include "features/calendar/editing/dialog_parts.h"
#include "features/calendar/editing/repeat_rule.h"
#include "ui/controls/radio_button.h"
#include "ui/core/h_box.h"

namespace qb {
namespace {

constexpr double RADIO_SIZE = 25;
constexpr int CAPTION_GAP = 5;
/// Each choice has a cell of this width: its button, and beside it the caption centred on the button's height.
constexpr double CHOICE_WIDTH = 180;

} // namespace

CalendarTaskEditRepeatWindowRepeatByRadiobox::CalendarTaskEditRepeatWindowRepeatByRadiobox()
    : _byDayOfMonth(make<RadioButton>()), _byDayOfWeek(make<RadioButton>()) {
    const struct {
        Ref<RadioButton> radio;
        const char* caption;
        int type;
    } choices[] = {{_byDayOfMonth, "day of the month", RepeatRule::BY_DAY_OF_MONTH},
                   {_byDayOfWeek, "day of the week", RepeatRule::BY_DAY_OF_WEEK}};
    const auto row = add<HBox>();
    for (const auto& choice : choices) {
        const auto cell = row->add<HBox>();
        cell->setFixedWidth(CHOICE_WIDTH);
        cell->setGap(CAPTION_GAP);
        cell->setAlign(LayoutTypes::CENTER);
        cell->addChild(choice.radio);
        choice.radio->setSize(RADIO_SIZE, RADIO_SIZE);
        const auto text = dialog_parts::caption(*cell, choice.caption, 14, AppColors::CHART_TEXT);
        dialog_parts::choosesOnClick(*text, choice.radio);
        // The type is copied into the handler, because the table of choices is gone once the
        // constructor returns.
        choice.radio->on(Event::SELECT, this, [this, type = choice.type] { choose(type); });
    }
    // One choice is selected from the start, so selectedType has a meaningful answer before any
    // click.
    _byDayOfMonth->setSelected(true);
    setSize(2 * CHOICE_WIDTH, RADIO_SIZE);
    row->setSize(_width, _height);
}

int CalendarTaskEditRepeatWindowRepeatByRadiobox::selectedType() const {
    // One button is enough to ask, since choose leaves the two in opposite states.
    return _byDayOfMonth->selected() ? RepeatRule::BY_DAY_OF_MONTH : RepeatRule::BY_DAY_OF_WEEK;
}

void CalendarTaskEditRepeatWindowRepeatByRadiobox::choose(int type) {
    _byDayOfMonth->setSelected(type == RepeatRule::BY_DAY_OF_MONTH);
    _byDayOfWeek->setSelected(type == RepeatRule::BY_DAY_OF_WEEK);
}

} // namespace qb
