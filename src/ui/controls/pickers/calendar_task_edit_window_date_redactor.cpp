/*
 * Edits a date through two boxes: a text that opens a calendar in a window, and a list of times in
 * half-hour steps. Both write to the same date. A picked day replaces it and then takes its time
 * from the list, while a picked time changes the hours and minutes alone; either way the change is
 * announced afterwards. One calendar serves all openings, by press or by key, and a key opening
 * also moves the focus there and back.
 */
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"

#include "model/time/date_utils.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/combos/input_combo_box.h"
#include "ui/controls/inputs/date_text.h"
#include "ui/controls/pickers/calendar.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {

constexpr double HEIGHT = 25;
constexpr Rect DATE_BOX{50, 0, 80, HEIGHT};
constexpr Rect TIME_BOX{140, 0, 90, HEIGHT};
constexpr double PRESS_MARGIN = 2;
/// The time list's text fills its box from the top; the date's is raised out of its input's inset to stand level.
constexpr double DATE_TEXT_OFFSET = -2;
constexpr double OPENING_DELAY_MS = 100;
constexpr int STEP_MINUTES = 30;
constexpr int MINUTES_IN_DAY = 24 * 60;

void putInBox(Container& part, const Rect& box) {
    part.setPosition(box.x, box.y);
    part.setSize(box.width, box.height);
}

} // namespace

CalendarTaskEditWindowDateRedactor::CalendarTaskEditWindowDateRedactor()
    : _label(add<TextField>(AppFontNames::ARIAL, 16, AppColors::CHART_TEXT)),
      _inputDate(add<DateText>(AppFontNames::ARIAL, 16)), _inputTime(add<InputComboBox>()),
      _calendar(make<Calendar>()) {
    putInBox(*_inputDate, DATE_BOX);
    putInBox(*_inputTime, TIME_BOX);
    _inputDate->setInputTextOffsetY(DATE_TEXT_OFFSET);
    _inputDate->onActivate = {this, &CalendarTaskEditWindowDateRedactor::openByKey};

    // Inside the date text, so that it follows wherever an owner moves that.
    const auto pressArea = _inputDate->add<Sprite>();
    pressArea->graphics().beginFill(AppColors::BLACK, 0);
    pressArea->graphics().drawRect(-PRESS_MARGIN, -PRESS_MARGIN, DATE_BOX.width + 2 * PRESS_MARGIN,
                                   HEIGHT + 2 * PRESS_MARGIN);
    pressArea->on(MouseEvent::MOUSE_DOWN, this, [this](MouseEvent& press) {
        press.stopPropagation();
        // A second press during the delay starts no second opening.
        if (_enabled && !_opening.pending())
            _opening = delay(OPENING_DELAY_MS, {this, &CalendarTaskEditWindowDateRedactor::openCalendar});
    });
    _inputTime->on(Event::CHANGE, this, &CalendarTaskEditWindowDateRedactor::onTimePicked);
    _calendar->on(Event::CHANGE, this, &CalendarTaskEditWindowDateRedactor::onDayPicked);
    // However its window goes, by a pick, Escape or its close button.
    _calendar->on(DisplayEvent::REMOVED_FROM_STAGE, this, &CalendarTaskEditWindowDateRedactor::takeFocusBack);
    refreshFormat();
    setSize(500, HEIGHT);
}

Ref<TextInput> CalendarTaskEditWindowDateRedactor::inputDate() const {
    return _inputDate;
}

void CalendarTaskEditWindowDateRedactor::setDate(Date date) {
    _date = date;
    _dayPicked = false;
    _calendar->setSelectedDate(date);
    showDate();
}

double CalendarTaskEditWindowDateRedactor::getUTCTime() const {
    // After a pick in the calendar the day counts from its midnight; otherwise the date keeps its
    // time.
    const Date selection = _dayPicked ? _date.startOfDay() : _date;
    // Makes the local clock reading count as UTC: two hours east of UTC the offset is -120
    // minutes, so 10:00 local becomes 10:00 UTC.
    return selection.time() - selection.timezoneOffset() * MS_PER_MINUTE;
}

void CalendarTaskEditWindowDateRedactor::refreshFormat() {
    _inputTime->removeAll();
    // Item i stands for minute i * 30, 48 items in all. The list is read and set by position, so
    // the items must stay in this order without gaps.
    for (int minute = 0; minute < MINUTES_IN_DAY; minute += STEP_MINUTES)
        _inputTime->addItem(DateUtils::getTimeStringFromMinutes(minute), minute);
    showDate();
}

bool CalendarTaskEditWindowDateRedactor::enabledMinutes() const {
    return _inputTime->visible();
}

void CalendarTaskEditWindowDateRedactor::setEnabledMinutes(bool shown) {
    _inputTime->setVisible(shown);
}

void CalendarTaskEditWindowDateRedactor::setEnabled(bool enabled) {
    _enabled = enabled;
    _inputDate->setEnabled(enabled);
    _inputTime->setEnabled(enabled);
}

void CalendarTaskEditWindowDateRedactor::showDate() {
    _inputDate->setText(DateUtils::getDateStringLocal(_date));
    // Rounds down to the half hour: 14:45 is 885 / 30 = 29, shown as 14:30, while the date itself
    // keeps 14:45 until a pick.
    _inputTime->setSelectedIndex((_date.hours() * 60 + _date.minutes()) / STEP_MINUTES);
}

void CalendarTaskEditWindowDateRedactor::takeTimeFromList() {
    const int minute = _inputTime->selectedIndex() * STEP_MINUTES;
    // Index 29 gives minute 870 and so 14:30; seconds and milliseconds stay as they were.
    _date.setTimeOfDay(minute / 60, minute % 60, _date.seconds(), _date.milliseconds());
}

void CalendarTaskEditWindowDateRedactor::openCalendar() {
    WindowManager::removeWindow(_window);
    // The delay may run out after this control has left the stage, and then no window opens.
    if (stage())
        _window = WindowManager::createWindow(_calendar);
}

void CalendarTaskEditWindowDateRedactor::openByKey() {
    // A press still waiting would otherwise open the calendar a second time, in a new window.
    _opening.cancel();
    openCalendar();
    if (!_calendar->stage())
        return;
    Stage::instance().setFocus(_calendar);
    _keyOpened = true;
}

// The stage has taken the focus from the sheet as it left.
void CalendarTaskEditWindowDateRedactor::takeFocusBack() {
    // Gives the focus back only after a key opening, if nothing else has taken it and the date
    // text is still on the stage. The flag is cleared in any case.
    if (std::exchange(_keyOpened, false) && !Stage::instance().focus() && _inputDate->stage())
        Stage::instance().setFocus(_inputDate);
}

void CalendarTaskEditWindowDateRedactor::onDayPicked() {
    // There is a value here because the calendar sets its selected day before it announces a pick.
    _date = _calendar->selectedDate().value();
    _dayPicked = true;
    // The picked day comes at midnight, so the time is taken from the list first; showDate would
    // otherwise set the list to 0:00.
    takeTimeFromList();
    showDate();
    dispatchEvent(Event::CHANGE);
    WindowManager::removeWindow(_window);
}

void CalendarTaskEditWindowDateRedactor::onTimePicked() {
    takeTimeFromList();
    dispatchEvent(Event::CHANGE);
}

} // namespace qb
