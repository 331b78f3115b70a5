/*
 * Shows one calendar view, or two during a slide between periods. A change of date, type, style or
 * mode is stored and leads to rebuild, which ends a running slide and then swaps the view at once
 * or slides the new one in. New items go straight to the newest view without a rebuild. _next is
 * set only while a slide runs; endSlide disposes of _current and puts _next in its place.
 */
#include "widgets/calendar/calendar_controller.h"

#include "widgets/calendar/agenda/agenda_calendar.h"
#include "widgets/calendar/hours/day_calendar.h"
#include "widgets/calendar/hours/week_calendar.h"
#include "widgets/calendar/month/month_calendar.h"

namespace qb {

namespace {

constexpr double SLIDE_SECONDS = 0.7;

Ref<BasicCalendar> makeView(CalendarType type, const CalendarSetup& setup) {
    switch (type) {
    case CalendarType::DAY:
        return make<DayCalendar>(setup);
    case CalendarType::WEEK:
        return make<WeekCalendar>(setup);
    case CalendarType::AGENDA:
        return make<AgendaCalendar>(setup);
    case CalendarType::MONTH:
        break;
    }
    return make<MonthCalendar>(setup);
}

void dispose(const Ref<BasicCalendar>& view) {
    if (!view)
        return;
    view->kill();
    view->removeFromParent();
}

} // namespace

CalendarController::CalendarController(CalendarType type, Date date, Ref<StyleItemVO> style)
    : _type(type), _setup{.showDate = date, .style = std::move(style)} {}

void CalendarController::build() {
    CalendarNoScaleSprite::build();
    rebuild();
}

void CalendarController::setDate(Date date, Slide slide) {
    _setup.showDate = date;
    rebuild(slide);
}

void CalendarController::setType(CalendarType type, Date date) {
    // Stored before setDate, which builds the new view from it.
    _type = type;
    setDate(date);
}

void CalendarController::setStyle(Ref<StyleItemVO> style) {
    _setup.style = std::move(style);
    rebuild();
}

void CalendarController::setMode(Mode mode) {
    if (std::exchange(_setup.mode, mode) != mode)
        rebuild();
}

void CalendarController::setTasks(TaskItems tasks) {
    _setup.tasks = std::move(tasks);
    if (newest())
        newest()->setTasks(_setup.tasks);
}

void CalendarController::rebuild(Slide slide) {
    dispatchEvent(CalendarEvent::START_SWITCH_DATE);
    // Without this, a second change during a slide would overwrite _next and leave its view among
    // the children. A slide cut short here sends no END_SWITCH_DATE.
    endSlide();
    if (slide == ANIM_NONE || !_current) {
        dispose(_current);
        _current = addView();
    } else {
        _next = addView();
        startSlide(slide == ANIM_LEFT_TO_RIGHT ? _width : -_width);
    }
    draw();
}

Ref<BasicCalendar> CalendarController::addView() {
    // Read anew for each view, so one built after midnight doesn't get yesterday's date.
    _setup.currentDate = Date::now();
    return addChild(makeView(_type, _setup));
}

void CalendarController::startSlide(double distance) {
    _current->setCacheAsBitmap(true);
    _next->setCacheAsBitmap(true);
    // The new view starts on the side opposite to where the old one goes. With a width of 800,
    // left to right moves the old view to 800 and the new one from -800 to 0.
    _next->setX(-distance);
    const auto onArrival = [this] {
        endSlide();
        dispatchEvent(CalendarEvent::END_SWITCH_DATE);
    };
    _slideOut = Tween::to(_current, SLIDE_SECONDS).x(distance).ease(Ease::CUBIC_IN_OUT);
    _slideIn = Tween::to(_next, SLIDE_SECONDS).x(0).ease(Ease::CUBIC_IN_OUT).onComplete({this, onArrival});
}

void CalendarController::finishSlide() {
    // The leaving view goes first, because completing the other tween runs endSlide, which kills
    // both and disposes of that view.
    _slideOut.complete();
    _slideIn.complete();
}

void CalendarController::endSlide() {
    if (!_next)
        return;
    _slideOut.kill();
    _slideIn.kill();
    dispose(_current);
    _current = std::exchange(_next, nullptr);
    _current->setX(0);
    _current->setCacheAsBitmap(false);
}

void CalendarController::draw() {
    if (newest())
        newest()->setSize(_width, _height);
}

void CalendarController::kill() {
    // Leaves _current as the one view to dispose of. With both references empty, draw and setTasks
    // then do nothing to a view.
    endSlide();
    dispose(std::exchange(_current, nullptr));
}

} // namespace qb
