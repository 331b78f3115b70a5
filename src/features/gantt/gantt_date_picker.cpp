/*
 * Shows a scaled-down calendar inside the host and reports each picked day through a callback.
 * While it is open, a mouse listener on the stage watches for presses outside it; close removes
 * that listener, the calendar and the callback together, and both open and the destructor go
 * through it.
 */
#include "features/gantt/gantt_date_picker.h"

#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/pickers/calendar.h"

namespace qb {

GanttDatePicker::~GanttDatePicker() {
    close();
}

void GanttDatePicker::open(Point corner, Date selected, Callback<Date> onPicked) {
    close();
    _onPicked = std::move(onPicked);
    _calendar = make<Calendar>();
    _calendar->setScaleX(SCALE);
    _calendar->setScaleY(SCALE);
    _calendar->setSelectedDate(selected);
    const double height = _calendar->height();
    // Keeps the sheet inside the host: with a height of 200 in a host of 600, a corner at 500
    // gives 400 instead of 520. A sheet taller than the host starts at 0.
    const double y = std::min(corner.y + DROP, _host.height() - height);
    _calendar->setPosition(corner.x, std::max(0.0, y));
    _host.addChild(_calendar);
    _calendar->on(Event::CHANGE, this, [this] {
        // The owner may close the picker, and so forget the callback, while it runs.
        const Callback<Date> onPicked = _onPicked;
        if (const std::optional<Date> picked = _calendar->selectedDate())
            onPicked(*picked);
    });
    Stage::instance().on(MouseEvent::MOUSE_DOWN, this, &GanttDatePicker::onStagePress, CAPTURE);
}

void GanttDatePicker::close() {
    Stage::instance().off(MouseEvent::MOUSE_DOWN, this, &GanttDatePicker::onStagePress, CAPTURE);
    if (!_calendar)
        return;
    // The member is emptied first, so calendar() already reports none while the sheet is taken
    // down.
    const Ref<Calendar> calendar = std::exchange(_calendar, nullptr);
    calendar->off(Event::CHANGE, this);
    calendar->remove();
    calendar->removeFromParent();
    _onPicked = {};
}

void GanttDatePicker::onStagePress(const MouseEvent& event) {
    if (!_calendar)
        return;
    // Local coordinates are unscaled while width() includes the scale: 140 on the page is 140 /
    // 0.7 = 200 here.
    const Point at = _calendar->globalToLocal({event.stageX, event.stageY});
    const bool outside =
        at.x < 0 || at.y < 0 || at.x > _calendar->width() / SCALE || at.y > _calendar->height() / SCALE;
    if (outside)
        close();
}

} // namespace qb
