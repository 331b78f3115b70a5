#pragma once

#include "ui/windows/window.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

class Button;
class HBox;

/// The card "Task": one item's title, dates and description, with "Edit" and "Delete". Its page listens to the Edit
/// button; Delete announces `TaskEvent::TASKS_REMOVE` with the item.
class CalendarTaskPreEditWindow : public Window {
public:
    CalendarTaskPreEditWindow();

    /// Delete is offered only to those who may delete the item.
    void showTaskInfo(const Ref<TaskItemVO>& item, bool showEditButton = true, bool showDeleteButton = true);
    const Ref<Button>& btn_delete() const { return _btn_delete; }
    const Ref<Button>& btn_edit() const { return _btn_edit; }
    const Ref<TaskItemVO>& task() const { return _task; }

    /// "Tuesday 14 January 10:00", or with the weekday cut to three letters.
    static std::string dateText(const Date& date, bool allDay, bool shortWeekDay);

    void remove() override {}

protected:
    void build() override;

private:
    /// Returns where the description ends.
    double showDescription(const std::string& description, double cardWidth);
    void onRecordsRemoved(const std::vector<Id>& ids);

    Ref<Container> _panel;
    Ref<TextField> _titleLable;
    Ref<TextField> _dateLable;
    Ref<TextField> _descriptionLable;
    Ref<HBox> _buttons;
    Ref<Button> _btn_edit;
    Ref<Button> _btn_delete;
    Ref<TaskItemVO> _task;
};

} // namespace qb
