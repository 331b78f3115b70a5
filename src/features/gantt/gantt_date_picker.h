#pragma once

#include "base/callback.h"
#include "base/date.h"
#include "base/geometry.h"
#include "base/object.h"

namespace qb {

class Calendar;
class MouseEvent;
class Sprite;

/// The small month sheet that a press on a start or finish cell of the task table opens on the page. A press
/// anywhere outside it closes it; a picked day goes to its owner, who closes it when the day is taken.
class GanttDatePicker : public Object {
public:
    static constexpr double SCALE = 0.7;
    /// Below the cell's top edge.
    static constexpr double DROP = 20;

    explicit GanttDatePicker(Sprite& host) : _host(host) {}
    ~GanttDatePicker() override;

    /// Replaces one that is open. `corner` is in the host's coordinates.
    void open(Point corner, Date selected, Callback<Date> onPicked);
    void close();
    /// None while closed.
    const Ref<Calendar>& calendar() const { return _calendar; }

private:
    void onStagePress(const MouseEvent& event);

    Sprite& _host;
    Ref<Calendar> _calendar;
    Callback<Date> _onPicked;
};

} // namespace qb
