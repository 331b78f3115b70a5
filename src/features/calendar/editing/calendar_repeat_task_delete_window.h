#pragma once

#include "ui/windows/window.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

/// "Delete recurring event": asks how much of a series goes. It deletes nothing itself, but announces the answer with
/// the item it was shown for.
class CalendarRepeatTaskDeleteWindow : public Window {
public:
    static constexpr EventName<Ref<TaskItemVO>> DELETE_TASK_THIS{"delete_task_this"};
    static constexpr EventName<Ref<TaskItemVO>> DELETE_TASK_NEXT{"delete_task_next"};
    static constexpr EventName<Ref<TaskItemVO>> DELETE_TASK_ALL{"delete_task_all"};

    CalendarRepeatTaskDeleteWindow();

    void show(const Ref<TaskItemVO>& item);
    /// Forgets the item and closes.
    void close();

    void remove() override {}

protected:
    void build() override;

private:
    void answer(const EventName<Ref<TaskItemVO>>& choice);

    Ref<TaskItemVO> _task;
};

} // namespace qb
