/*
 * Pushes what happens to file items to the other people who may see them. Every path ends in the
 * inner pushTaskAction, which adds the action and the three ids to the given fields; the callers
 * differ in how they find the recipients.
 */
#include "service/handlers/task_pushes.h"

#include "service/api/call.h"
#include "service/store/marks.h"

#include <unordered_map>

namespace qb::service {

namespace {

void pushTaskAction(Call& call, const std::vector<Id>& others, const Item& task, const char* action, Value fields) {
    fields.set("action", action);
    fields.set("companyId", task.company);
    fields.set("projectId", task.project);
    fields.set("taskId", task.id);
    call.pushChange(others, "task", fields);
}

} // namespace

void pushTaskAction(Call& call, const Item& task, const char* action, Value fields) {
    pushTaskAction(call, call.others(task), task, action, std::move(fields));
}

void pushTaskRemovals(Call& call, const std::vector<Item>& tasks) {
    // Recipients are kept by place, so removing 30 items from two projects looks them up twice,
    // not 30 times. The first item of a place stands for the rest.
    std::unordered_map<Id, std::vector<Id>> others;
    for (const Item& task : tasks) {
        auto [found, isNew] = others.try_emplace(task.place());
        if (isNew)
            found->second = call.others(task);
        pushTaskAction(call, found->second, task, "remove", Value::record());
    }
}

Value announceNewTask(Call& call, Id task) {
    const Item item = getItem(call.db, task);
    markUnseen(call.db, call.user(), task, Unseen::New);
    pushTaskAction(call, item, "add");
    return call.records().task(task);
}

} // namespace qb::service
