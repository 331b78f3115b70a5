#pragma once

#include "features/calendar/editing/calendar_task_repeat_event.h"
#include "ui/windows/window.h"

namespace qb {

class Button;
class CalendarTaskEditRepeatWindowEndingBox;
class CalendarTaskEditRepeatWindowRepeatByRadiobox;
class CalendarTaskEditRepeatWindowWeekDaysBox;
class CalendarTaskEditWindowDateRedactor;
template <class T, class Base> class ComboBoxOf;
class ComboBox;
class HBox;

/// "Repeat": turns an event into a series. Apply announces the rule with its occurrences; Cancel and the close button
/// announce `CANCEL`. The window is made once and shown again for each item; the week days and the repeat-by choice
/// stay as they were last chosen.
class CalendarTaskEditRepeatWindow : public Window {
public:
    static constexpr double DEFAUL_WIDTH = 580;
    static constexpr double DEFAULT_EVERY_DAY_HEIGHT = 380;
    static constexpr double DEFAULT_EVERY_WEEK_HEIGHT = 440;

    CalendarTaskEditRepeatWindow();

    /// Fills the window from the item's rule, or from its start, and shows it.
    void showForTask(const Ref<TaskItemVO>& item);
    const std::string& type() const { return _type; }
    void setType(const std::string& type);
    const Ref<TaskItemVO>& task() const { return _task; }

    void remove() override {}

protected:
    void build() override;
    void closeClickHandler() override;

private:
    void buildRows();
    void apply();
    void cancel();
    int interval() const;

    Ref<Container> _panel;
    Ref<ComboBoxOf<std::string, ComboBox>> _kinds;
    Ref<ComboBoxOf<int, ComboBox>> _intervals;
    Ref<TextField> _intervalCaption;
    Ref<TextField> _unit;
    Ref<TextField> _weekDaysCaption;
    Ref<TextField> _repeatByCaption;
    Ref<TextField> _startCaption;
    Ref<TextField> _endingCaption;
    Ref<CalendarTaskEditRepeatWindowWeekDaysBox> _weekDays;
    Ref<CalendarTaskEditRepeatWindowRepeatByRadiobox> _repeatBy;
    Ref<CalendarTaskEditWindowDateRedactor> _start;
    Ref<CalendarTaskEditRepeatWindowEndingBox> _ending;
    Ref<Button> _apply;
    Ref<Button> _cancel;
    Ref<HBox> _foot;
    std::string _type;
    Ref<TaskItemVO> _task;
};

} // namespace qb
