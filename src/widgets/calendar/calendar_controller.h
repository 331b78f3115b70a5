#pragma once

#include "platform/tween/tween.h"
#include "widgets/calendar/basic_calendar.h"
#include "widgets/calendar/calendar_type.h"

namespace qb {

/// Fills the calendar's view area. It builds a new view for every change of period, type, style or mode.
class CalendarController : public CalendarNoScaleSprite {
public:
    enum Slide { ANIM_NONE, ANIM_LEFT_TO_RIGHT, ANIM_RIGHT_TO_LEFT };

    CalendarController(CalendarType type, Date date, Ref<StyleItemVO> style);

    void setDate(Date date, Slide slide = ANIM_NONE);
    void setType(CalendarType type, Date date);
    void setStyle(Ref<StyleItemVO> style);
    Mode mode() const { return _setup.mode; }
    void setMode(Mode mode);
    const TaskItems& tasks() const { return _setup.tasks; }
    void setTasks(TaskItems tasks);

    /// The view on the screen; during a slide, the one that leaves.
    const Ref<BasicCalendar>& currentCalendar() const { return _current; }
    /// The view that is sliding in, if any.
    const Ref<BasicCalendar>& nextCalendar() const { return _next; }
    /// Brings a sliding view to its place at once, as its arrival would.
    void finishSlide();

    void draw() override;
    void kill();

protected:
    void build() override;

private:
    void rebuild(Slide slide = ANIM_NONE);
    Ref<BasicCalendar> addView();
    void startSlide(double distance);
    /// Leaves the newest view alone in its place.
    void endSlide();
    const Ref<BasicCalendar>& newest() const { return _next ? _next : _current; }

    CalendarType _type;
    CalendarSetup _setup;
    Ref<BasicCalendar> _current;
    Ref<BasicCalendar> _next;
    Tween _slideOut;
    Tween _slideIn;
};

} // namespace qb
