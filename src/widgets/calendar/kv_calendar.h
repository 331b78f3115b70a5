#pragma once

#include "ui/kit/calendar_no_scale_sprite.h"
#include "widgets/calendar/calendar_type.h"
#include "widgets/calendar/mode.h"
#include "widgets/calendar/style_item_vo.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

class CalendarController;
class TopPanel;

/// The calendar widget: a header over a day, week, month or agenda view. It is given items, and reports what the user
/// does with them through `CalendarEvent`, `TaskEvent` and `ToolEvent`.
class KVCalendar : public CalendarNoScaleSprite {
public:
    /// The style starts with the month first and the 12-hour clock.
    explicit KVCalendar(Date date = Date::now(), CalendarType type = CalendarType::MONTH,
                        Ref<StyleItemVO> style = nullptr);

    /// The day that "Today" returns to.
    Date date() const { return _date; }
    void setReferenceDate(Date date) { _date = date; }
    /// The date whose period is shown.
    Date dynamicDate() const { return _dynamicDate; }
    /// Shows the period of that day.
    void setDate(Date date);
    /// Whether periods slide past each other.
    bool allowAnimation() const { return _allowAnimation; }
    void setAllowAnimation(bool allow) { _allowAnimation = allow; }

    CalendarType type() const { return _type; }
    void setType(CalendarType type);
    Mode mode() const;
    void setMode(Mode mode);
    const Ref<StyleItemVO>& style() const { return _style; }
    void setStyle(Ref<StyleItemVO> style);
    /// Replaces the view, so that changes to the style show.
    void updateStyle();

    const TaskItems& tasks() const;
    void setTasks(TaskItems tasks);
    /// The items that are ticked in delete mode.
    TaskItems selectedCalendarTasks() const;

    const Ref<TopPanel>& topPanel() const { return _topPanel; }
    const Ref<CalendarController>& currentCalendarController() const { return _controller; }

    void draw() override;
    /// Ends all input and animation for good.
    void kill();

protected:
    void build() override;

private:
    void buildTopPanel();
    void step(int periods);
    void showPeriod(Date date, bool forward);
    void goToDay(Date day);

    Date _date;
    Date _dynamicDate;
    CalendarType _type;
    Ref<StyleItemVO> _style;
    bool _allowAnimation = true;
    Ref<TopPanel> _topPanel;
    Ref<CalendarController> _controller;
};

} // namespace qb
