/*
 * Holds the date, type and style that the calendar shows, and passes each change on to the header
 * and the controller. Header presses and the controller's `GOTO_DAY` come in as events and end in
 * `showPeriod` or `setType`, which store the new value before they hand it on. Both children are
 * made in `build`, so calls that reach them need it to have run.
 */
#include "widgets/calendar/kv_calendar.h"

#include "base/lists.h"
#include "widgets/calendar/calendar_controller.h"
#include "widgets/calendar/common/days.h"
#include "widgets/calendar/header/top_panel_event.h"
#include "widgets/calendar/top_panel.h"

namespace qb {

/// Keeps the day of the month as far as the other month has it.
static Date monthsLater(Date date, int months) {
    // Starts from the first of the target month, so that a long month cannot spill over: 31
    // January and one month give 1 February, and the day is then cut to 28 or 29.
    Date later = Date::local(date.fullYear(), date.month() + months);
    later.setDate(std::min(date.date(), Date::daysInMonth(later.fullYear(), later.month())));
    return onDayOf(later, date);
}

// The date format is written into the caller's own style object too, since `_style` refers to the
// same one. A style given later through `setStyle` keeps its format.
KVCalendar::KVCalendar(Date date, CalendarType type, Ref<StyleItemVO> style)
    : _date(date), _dynamicDate(date), _type(type), _style(style ? std::move(style) : make<StyleItemVO>()) {
    _style->dateFormat = StyleItemVO::MONTH_FIRST_12_HOURS;
}

void KVCalendar::build() {
    CalendarNoScaleSprite::build();
    buildTopPanel();
    _controller = add<CalendarController>(_type, _dynamicDate, _style);
    _controller->setY(TopPanel::HEIGHT);
    _controller->on(CalendarEvent::GOTO_DAY, this, &KVCalendar::goToDay);
}

void KVCalendar::buildTopPanel() {
    _topPanel = add<TopPanel>(_dynamicDate, _type, _style);
    // `_date` is read at the press, so a new reference date counts without a rebuild.
    _topPanel->on(TopPanelEvent::TODAY_BUTTON_PRESSED, this, [this] { setDate(_date); });
    _topPanel->on(TopPanelEvent::PREV_BUTTON_PRESSED, this, [this] { step(-1); });
    _topPanel->on(TopPanelEvent::NEXT_BUTTON_PRESSED, this, [this] { step(1); });
    _topPanel->on(TopPanelEvent::DAY_BUTTON_PRESSED, this, [this] { setType(CalendarType::DAY); });
    _topPanel->on(TopPanelEvent::WEEK_BUTTON_PRESSED, this, [this] { setType(CalendarType::WEEK); });
    _topPanel->on(TopPanelEvent::MONTH_BUTTON_PRESSED, this, [this] { setType(CalendarType::MONTH); });
    _topPanel->on(TopPanelEvent::AGENDA_BUTTON_PRESSED, this, [this] { setType(CalendarType::AGENDA); });
}

// Takes only the day from `date` and keeps the shown time of day. An invalid date changes nothing.
void KVCalendar::setDate(Date date) {
    if (date.valid() && date != _dynamicDate)
        showPeriod(onDayOf(date, _dynamicDate), date > _dynamicDate);
}

// The day view and the agenda move by one day, the week view by seven. Months differ in length, so
// they are not counted in days.
void KVCalendar::step(int periods) {
    const int days = _type == CalendarType::WEEK ? periods * DAYS_IN_WEEK : periods;
    showPeriod(_type == CalendarType::MONTH ? monthsLater(_dynamicDate, periods) : _dynamicDate.plusDays(days),
               periods > 0);
}

// The agenda changes at once even where animation is allowed.
void KVCalendar::showPeriod(Date date, bool forward) {
    _dynamicDate = date;
    _topPanel->setPeriod(date, _type);
    if (!_allowAnimation || _type == CalendarType::AGENDA)
        return _controller->setDate(date);
    _controller->setDate(date,
                         forward ? CalendarController::ANIM_RIGHT_TO_LEFT : CalendarController::ANIM_LEFT_TO_RIGHT);
}

void KVCalendar::goToDay(Date day) {
    _dynamicDate = day;
    setType(CalendarType::DAY);
}

// `std::exchange` stores the new type and yields the old one, so choosing the current type again
// sends no event.
void KVCalendar::setType(CalendarType type) {
    if (std::exchange(_type, type) == type)
        return;
    _topPanel->setPeriod(_dynamicDate, type);
    _controller->setType(type, _dynamicDate);
    dispatchEvent(CalendarEvent::CALENDAR_TYPE_CHANGE, type);
}

Mode KVCalendar::mode() const {
    return _controller->mode();
}

void KVCalendar::setMode(Mode mode) {
    _controller->setMode(mode);
}

void KVCalendar::setStyle(Ref<StyleItemVO> style) {
    _style = std::move(style);
    updateStyle();
}

void KVCalendar::updateStyle() {
    _topPanel->setStyle(_style);
    _controller->setStyle(_style);
}

const TaskItems& KVCalendar::tasks() const {
    return _controller->tasks();
}

void KVCalendar::setTasks(TaskItems tasks) {
    _controller->setTasks(std::move(tasks));
}

TaskItems KVCalendar::selectedCalendarTasks() const {
    return filtered(tasks(), [](const auto& item) { return item->selected(); });
}

void KVCalendar::draw() {
    // The last pixel each way is left for the views' outer lines.
    _topPanel->setWidth(_width - 1);
    _controller->setSize(_width - 1, _height - TopPanel::HEIGHT - 1);
    // The clip is one pixel larger each way than the controller's size, or those outer lines would
    // be cut off.
    _controller->setClipRect(Rect{0, 0, _width, _height - TopPanel::HEIGHT});
}

void KVCalendar::kill() {
    _topPanel->off(this);
    _controller->kill();
}

} // namespace qb
