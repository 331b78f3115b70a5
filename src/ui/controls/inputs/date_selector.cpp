/*
 * Shows a date in a box and lets a calendar sheet change it. The calendar holds the only copy of
 * the date, and showDate() rewrites the text from it. The sheet runs from CLOSED through OPEN and
 * CLOSING back to CLOSED; takeCalendarOff() ends that round, after the fade or at once when the
 * box leaves the stage. REMOVED is final, since open() starts only from CLOSED.
 */
#include "ui/controls/inputs/date_selector.h"

#include "model/time/date_utils.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/controls/outside_watch.h"
#include "ui/controls/pickers/calendar.h"
#include "ui/core/app_times.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {

DateSelector::DateSelector() : _calendar(make<Calendar>()) {
    input()->node()->setMouseEnabled(false);
    setButtonMode(true);
    onActivate = {this, [this] {
                      open();
                      // open() does nothing off the stage or during a fade, so the focus moves
                      // only if the sheet is really up.
                      if (_state == State::OPEN)
                          Stage::instance().setFocus(_calendar);
                  }};
    _calendar->on(Event::CHANGE, this, &DateSelector::onDayPicked);
    _calendar->on(KeyboardEvent::KEY_DOWN, this, &DateSelector::onCalendarKey);
    on(MouseEvent::CLICK, this, &DateSelector::open);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &DateSelector::takeCalendarOff);
}

void DateSelector::build() {
    TextInput::build();
    setSize(62, 20);
    // The date needs all of the box.
    setInputTextOffsetY(-2);
    showDate();
}

Date DateSelector::selectedDate() const {
    return _calendar->selectedDate().value();
}

void DateSelector::setSelectedDate(Date date) {
    _calendar->setSelectedDate(date);
    showDate();
}

void DateSelector::showDate() {
    // Names the base method because this class's own setText() ignores its argument.
    TextInput::setText(DateUtils::toDateString(selectedDate(), false));
}

void DateSelector::open() {
    if (!stage() || _state != State::CLOSED)
        return;
    _state = State::OPEN;
    _calendar->setSelectedDate(selectedDate());
    Point corner = localToGlobal({0, _height + 1});
    // The sheet hangs 1 below the box, or stands 1 above it if it would pass the bottom of the
    // stage. Unscaled, with a 20 high box at y 500, a 180 high sheet and a 600 high stage, 521 +
    // 180 is too much, so y becomes 319.
    if (corner.y + _calendar->height() > stage()->stageHeight())
        corner = localToGlobal({0, -_calendar->height() - 1});
    _calendar->setPosition(std::min(corner.x, stage()->stageWidth() - _calendar->width()), corner.y);
    _calendar->setAlpha(0);
    PopUpManager::showPopUp(_calendar);
    Tween::to(_calendar, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    _outsideClicks = make<OutsideWatch>(MouseEvent::CLICK, _calendar, Callback<>{this, &DateSelector::close});
}

void DateSelector::close() {
    if (_state != State::OPEN)
        return;
    _state = State::CLOSING;
    _outsideClicks = nullptr;
    Tween::to(_calendar, AppTimes::FADE_SECONDS)
        .alpha(0)
        .ease(Ease::LINEAR)
        .onComplete({this, &DateSelector::takeCalendarOff});
}

void DateSelector::remove() {
    // Must come before the state changes, because takeCalendarOff() does nothing once it is
    // REMOVED.
    takeCalendarOff();
    if (std::exchange(_state, State::REMOVED) != State::REMOVED)
        _calendar->remove();
}

void DateSelector::onDayPicked() {
    takeFocusBack();
    close();
    showDate();
    // Sent last, so that listeners find the new date already in the box.
    dispatchEvent(Event::CHANGE);
}

// Escape goes no further, where it would close a window around the box.
void DateSelector::onCalendarKey(KeyboardEvent& event) {
    if (event.keyCode != Keyboard::ESCAPE)
        return;
    event.preventDefault();
    event.stopPropagation();
    takeFocusBack();
    close();
}

void DateSelector::takeFocusBack() {
    if (Stage::instance().focus() == _calendar && stage())
        Stage::instance().setFocus(Ref<DisplayObject>(this));
}

void DateSelector::takeCalendarOff() {
    if (_state != State::OPEN && _state != State::CLOSING)
        return;
    _state = State::CLOSED;
    _outsideClicks = nullptr;
    // Stops a fade that is cut short, which would otherwise go on changing a sheet already taken
    // down.
    Tween::killTweensOf(_calendar);
    PopUpManager::removePopUp(_calendar);
}

} // namespace qb
