/*
 * Passes the signed-in user's id, name and colour to DataManager as a task's responder, doing
 * nothing without a task or user.
 */
#include "features/files/page/task_responders.h"

#include "features/sync/data_manager.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

void TaskResponders::addSignedInUser(const Ref<Task>& task) {
    const Ref<User> user = UserInfo::user();
    if (task && user)
        DataManager::addUserToTaskResponders(task, {user->id, user->name(), user->color()});
}

} // namespace qb
