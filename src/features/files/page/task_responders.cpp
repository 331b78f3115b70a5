#include "features/files/page/task_responders.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

#include <algorithm>

namespace qb {

void TaskResponders::add(const Ref<Task>& task, const Responder& responder) {
    if (!task || std::ranges::count(task->responders, responder.id, &Responder::id) > 0)
        return;
    task->responders.push_back(responder);
    task->dispatch("responders");
    if (responder.id == UserInfo::userId())
        amfService().newRequest(
            {.method = AMFServiceMethod::ADD_TASK_USER, .params = {task->id, responder.id}, .nonBlocking = true});
}

void TaskResponders::addSignedInUser(const Ref<Task>& task) {
    if (const Ref<User> user = UserInfo::user())
        add(task, {user->id, user->name(), user->color()});
}

} // namespace qb
