/*
 * Keeps the end of a series as one date, _endDate, and translates between it and a number of steps
 * of the current kind and interval. A date picked or set leads to countFromDates, a number typed
 * leads to endFromCount, and orderEnd keeps the end from lying before the start and writes it back
 * to the date field. The radio buttons decide which of the two leads when the interval changes.
 * The start, kind and interval come from the owning window, and the results are only as good as
 * the last values it passed in.
 */
#include "features/calendar/editing/calendar_task_edit_repeat_window_ending_box.h"

#include "base/numbers.h"
#include "base/text.h"
#include "features/calendar/editing/dialog_parts.h"
#include "features/calendar/editing/repeat_rule.h"
#include "features/calendar/editing/series_expansion.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
#include "ui/controls/radio_button.h"
#include "ui/core/h_box.h"
#include "ui/core/v_box.h"

#include <cmath>

namespace qb {
namespace {

constexpr double ROW_HEIGHT = 25;
/// Between the rows, and between a button and its caption.
constexpr int ROW_GAP = 5;
constexpr double RADIO_SIZE = 25;
/// Where the count and the date stand in their rows, whatever the caption's width.
constexpr double INPUT_X = 80;
constexpr double COUNT_WIDTH = 60;

/// The end of a series that never ends, by kind. These spans are what stored series were made with.
double neverSpan(const std::string& type) {
    if (type == RepeatRule::TYPE_EVERY_MONTH)
        return 61536000000.0;
    if (type == RepeatRule::TYPE_EVERY_YEAR)
        return 301536000000.0;
    return 31536000000.0;
}

} // namespace

CalendarTaskEditRepeatWindowEndingBox::CalendarTaskEditRepeatWindowEndingBox()
    : _never(make<RadioButton>()), _after(make<RadioButton>()), _onDate(make<RadioButton>()),
      _count(make<TextInput>(AppFontNames::ARIAL, 16)), _dateField(make<CalendarTaskEditWindowDateRedactor>()) {
    // One entry for each ending. The empty caption and the null input are allowed: "Never" has
    // nothing to fill in, and the date row shows only its field.
    const struct {
        Ref<RadioButton> radio;
        const char* caption;
        const char* type;
        Ref<DisplayObject> input;
    } rows[] = {{_never, "Never", RepeatRule::END_NEVER, nullptr},
                {_after, "After", RepeatRule::END_TIMES, _count},
                {_onDate, "", RepeatRule::END_DATE, _dateField}};
    const auto column = add<VBox>();
    column->setGap(ROW_GAP);
    for (const auto& row : rows) {
        const auto line = column->add<HBox>();
        line->setFixedHeight(ROW_HEIGHT);
        // The button and its caption, centred on the row's height.
        const auto choice = line->add<HBox>();
        choice->setFixedWidth(INPUT_X);
        choice->setGap(ROW_GAP);
        choice->setAlign(LayoutTypes::CENTER);
        choice->addChild(row.radio);
        row.radio->setSize(RADIO_SIZE, RADIO_SIZE);
        const auto text = dialog_parts::caption(*choice, row.caption, 16, AppColors::CHART_TEXT);
        dialog_parts::choosesOnClick(*text, row.radio);
        // The buttons do not clear one another; choose goes through setEndtype, which sets all
        // three.
        row.radio->on(Event::SELECT, this, [this, type = std::string(row.type)] { choose(type); });
        if (row.input)
            line->addChild(row.input);
    }
    _count->setSize(COUNT_WIDTH, ROW_HEIGHT);
    // Only digits can be typed, so count has no sign or decimal point to deal with.
    _count->input()->setRestrict("0-9");
    _count->on(Event::CHANGE, this, &CalendarTaskEditRepeatWindowEndingBox::onCountTyped);
    _dateField->inputDate()->setX(0);
    _dateField->setEnabledMinutes(false);
    _dateField->on(Event::CHANGE, this, &CalendarTaskEditRepeatWindowEndingBox::onDatePicked);
    // Three rows of 25 + 5 make a height of 90, and the width is 80 + 140 = 220.
    setSize(INPUT_X + 140, std::size(rows) * (ROW_HEIGHT + ROW_GAP));
    column->setSize(_width, _height);
    // Starts with "Never" selected and both inputs disabled, though the type itself reads back as
    // empty.
    setEndtype({});
}

// The one place where the buttons and inputs follow the type. At most one input is enabled, the
// one whose button is selected; the values in both are left as they are.
void CalendarTaskEditRepeatWindowEndingBox::setEndtype(const std::string& type) {
    _endtype = type;
    _never->setSelected(type != RepeatRule::END_TIMES && type != RepeatRule::END_DATE);
    _after->setSelected(type == RepeatRule::END_TIMES);
    _onDate->setSelected(type == RepeatRule::END_DATE);
    _count->setEnabled(type == RepeatRule::END_TIMES);
    _dateField->setEnabled(type == RepeatRule::END_DATE);
}

// "Never" does not overwrite _endDate, so choosing another ending later brings back the date that
// was there.
Date CalendarTaskEditRepeatWindowEndingBox::endDate() const {
    if (_endtype == RepeatRule::END_TIMES || _endtype == RepeatRule::END_DATE)
        return _endDate;
    return _startDate.plus(neverSpan(_type));
}

void CalendarTaskEditRepeatWindowEndingBox::setEndDate(Date date) {
    _endDate = date;
    orderEnd();
    countFromDates();
}

void CalendarTaskEditRepeatWindowEndingBox::setStartDate(Date date) {
    _startDate = date;
    orderEnd();
    countFromDates();
}

void CalendarTaskEditRepeatWindowEndingBox::setType(const std::string& type) {
    _type = type;
    orderEnd();
}

void CalendarTaskEditRepeatWindowEndingBox::setRepeatInterval(int interval) {
    // Kept at 1 or more, because countFromDates divides by it and, for months and years, steps
    // forward by it until it passes the end.
    _repeatInterval = std::max(interval, 1);
    // The chosen ending stays and the other value gives way. With 3 steps of a weekly series,
    // going from every week to every 2 weeks moves the end from 3 to 6 weeks after the start; with
    // a fixed date the count is worked out anew.
    if (_endtype == RepeatRule::END_TIMES)
        endFromCount();
    else if (_endtype == RepeatRule::END_DATE)
        countFromDates();
    orderEnd();
}

int CalendarTaskEditRepeatWindowEndingBox::count() const {
    return _count->text().empty() ? 0 : toInt(parseInt(_count->text()));
}

// An end before the start becomes the day after the start, while an end equal to it is kept. Also
// refreshes the date field, so it has to run after each change of _endDate.
void CalendarTaskEditRepeatWindowEndingBox::orderEnd() {
    if (_endDate < _startDate)
        _endDate = _startDate.plus(MS_PER_DAY);
    _dateField->setDate(_endDate);
}

// Counts the whole steps that fit between the dates. Every 2 weeks over 30 days gives 30 / 14,
// rounded down to 2. Months and years differ in length, so they are stepped through instead:
// monthly from 15 January to 20 April reaches 15 April but not 15 May, which makes 3.
void CalendarTaskEditRepeatWindowEndingBox::countFromDates() {
    const double span = _endDate.time() - _startDate.time();
    int steps = 0;
    if (_type == RepeatRule::TYPE_EVERY_WEEK)
        steps = static_cast<int>(std::floor(span / (_repeatInterval * MS_PER_WEEK)));
    else if (_type == RepeatRule::TYPE_EVERY_MONTH || _type == RepeatRule::TYPE_EVERY_YEAR)
        while (advanced(steps + 1) <= _endDate)
            ++steps;
    else
        steps = static_cast<int>(std::floor(span / (_repeatInterval * MS_PER_DAY)));
    _count->setText(concat(std::max(steps, 0)));
}

// The reverse of countFromDates: every 3 days with a count of 4 ends 12 days after the start. An
// empty or zero count puts the end on the start.
void CalendarTaskEditRepeatWindowEndingBox::endFromCount() {
    const int steps = count();
    if (_type == RepeatRule::TYPE_EVERY_WEEK)
        _endDate = _startDate.plus(steps * _repeatInterval * MS_PER_WEEK);
    else if (_type == RepeatRule::TYPE_EVERY_MONTH || _type == RepeatRule::TYPE_EVERY_YEAR)
        _endDate = advanced(steps);
    else
        _endDate = _startDate.plus(steps * _repeatInterval * MS_PER_DAY);
}

// Borrows the calendar arithmetic of SeriesExpansion through a rule that carries just the kind and
// the interval.
Date CalendarTaskEditRepeatWindowEndingBox::advanced(int steps) const {
    RepeatRule rule;
    rule.type = _type;
    rule.interval = _repeatInterval;
    return SeriesExpansion::advance(rule, _startDate, steps);
}

void CalendarTaskEditRepeatWindowEndingBox::onDatePicked() {
    const Date picked = _dateField->date();
    // A day picked further off is pulled back to 365 days after the start. This has to happen
    // before the count is derived, so that the count matches the date shown.
    _endDate = picked.time() - _startDate.time() > LONGEST_SPAN ? _startDate.plus(LONGEST_SPAN) : picked;
    orderEnd();
    countFromDates();
}

void CalendarTaskEditRepeatWindowEndingBox::onCountTyped() {
    // 400 becomes 365. The text is corrected first because endFromCount reads it again, and
    // countFromDates is left out so that the number being typed is not rewritten.
    if (count() > MOST_STEPS)
        _count->setText(concat(MOST_STEPS));
    endFromCount();
    orderEnd();
}

void CalendarTaskEditRepeatWindowEndingBox::choose(const std::string& type) {
    setEndtype(type);
}

} // namespace qb
