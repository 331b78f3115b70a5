#pragma once

#include "features/calendar/editing/calendar_task_repeat_event.h"
#include "ui/windows/window.h"

namespace qb {

class Button;
class CalendarTaskEditRepeatWindow;
class CalendarTaskEditWindowDateRedactor;
class Checkbox;
class KeyboardEvent;
class ColorPicker;
class ComboBox;
template <class T, class Base> class ComboBoxOf;
class TextInput;

/// The values of a new item, as a range or a tool bar gives them.
struct NewCalendarTask {
    Date startDate;
    Date endDate;
    bool allDay = false;
    bool isMileStone = false;
    std::string title;
    /// Entries for the new item's `data`, such as `userId` and `ganttListIndex`.
    Value entries = Value::record();
};

/// The dialog in which one event, task, project bar or milestone is added or edited. It saves nothing: it writes its
/// values into the item and hands it back with a `TaskEvent` on itself. A new series comes back as its master, with
/// the occurrences in `repeaters` of its `data`.
///
/// Made once by its page and shown again for each item.
class CalendarTaskEditWindow : public Window {
public:
    static constexpr const char* TYPE_TASK = "task";
    static constexpr const char* TYPE_CALENDAR = "calendar";
    static constexpr const char* TYPE_PROJECT = "project";
    static constexpr const char* TYPE_MINESTONE = "minestone";

    explicit CalendarTaskEditWindow(bool isCalendar = true, std::string type = TYPE_TASK,
                                    std::string targetName = "event");

    const std::string& parentType() const { return _parentType; }
    /// Also gives the type that new items of that parent have.
    void setParentType(const std::string& type);
    Id parentId() const { return _parentId; }
    void setParentId(Id id) { _parentId = id; }
    const std::string& type() const { return _type; }
    void setType(const std::string& type) { _type = type; }
    /// Writes the time lists anew in the clock format that is now in force.
    void setDateFormat(int format);

    /// Add mode.
    void createTask(const NewCalendarTask& data);
    /// Edit mode, on the item itself.
    void createTask(const Ref<TaskItemVO>& item);

    void remove() override {}

    const Ref<TaskItemVO>& task() const { return _task; }
    const Ref<CalendarTaskEditWindowDateRedactor>& startField() const { return _start; }
    const Ref<CalendarTaskEditRepeatWindow>& repeatWindow() const { return _repeatEditWindow; }

protected:
    void build() override;

private:
    void buildControls();
    Ref<Checkbox> addCheckbox(const std::string& caption, double x, double y, Ref<TextField>* captionField = nullptr);
    void open();
    void showAddTitles();
    void applyMilestoneState();
    void applyAllDayState();
    void onStartChanged();
    void onRepeatTicked();
    void onRepeat(const CalendarTaskRepeatEvent& event);
    void writeValues(TaskItemVO& item) const;
    double reminderLead() const;
    void showReminder();
    void onOk();
    void confirm();
    void deleteTask();
    void onRecordsRemoved(const std::vector<Id>& ids);
    void onKeyDown(KeyboardEvent& event);

    bool _isCalendar;
    std::string _type;
    std::string _target_name;
    std::string _parentType;
    Id _parentId = 0;
    Ref<TaskItemVO> _task;
    bool _editMode = false;
    Date _lastDate;

    Ref<Container> _panel;
    Ref<TextInput> _title;
    Ref<TextInput> _place;
    Ref<CalendarTaskEditWindowDateRedactor> _start;
    Ref<CalendarTaskEditWindowDateRedactor> _end;
    Ref<Checkbox> _addToOther;
    Ref<Checkbox> _allDay;
    Ref<Checkbox> _repeat;
    Ref<TextField> _repeatCaption;
    Ref<TextInput> _description;
    Ref<Checkbox> _remind;
    Ref<TextInput> _remindAmount;
    Ref<ComboBoxOf<std::string, ComboBox>> _remindUnit;
    Ref<ColorPicker> _color;
    Ref<Button> _ok;
    Ref<Button> _delete;
    bool _isMileStone = false;
    Ref<CalendarTaskEditRepeatWindow> _repeatEditWindow;
};

} // namespace qb
