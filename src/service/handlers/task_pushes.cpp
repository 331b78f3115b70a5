#include "service/handlers/task_pushes.h"

#include "service/api/call.h"
#include "service/store/marks.h"

namespace qb::service {

void pushTaskAction(Call& call, const Item& task, const char* action, Value fields) {
    fields.set("action", action);
    fields.set("companyId", task.company);
    fields.set("projectId", task.project);
    fields.set("taskId", task.id);
    call.pushChange(call.others(task), "task", fields);
}

Value announceNewTask(Call& call, Id task) {
    const Item item = getItem(call.db, task);
    markUnseen(call.db, call.user(), task, Unseen::New);
    pushTaskAction(call, item, "add");
    return call.records().task(task);
}

} // namespace qb::service
