/*
 * Starts and stops the handling of pushes, and holds helpers that reach across the controllers.
 * init() and close() own the one receiver, whose presence also tells whether syncing runs. The
 * refresh calls pass through the installed SyncHooks, and syncUser() turns a user's list of
 * memberships into removals and additions by UserController.
 */
#include "features/sync/data_manager.h"

#include "connections/amf_service.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/modules_tabulator.h"
#include "features/sync/comment_controller.h"
#include "features/sync/company_controller.h"
#include "features/sync/project_controller.h"
#include "features/sync/push_receiver.h"
#include "features/sync/sync_hooks.h"
#include "features/sync/task_controller.h"
#include "features/sync/user_controller.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "model/utils/array_utils.h"

namespace qb {
namespace {

Ref<PushReceiver> receiver;
// Weak references, so syncing does not keep the navigator or the tabs alive; menu() and
// tabulator() give empty ones once those are gone.
Weak<DataMenu> navigator;
Weak<ModulesTabulator> tabs;

void resetControllers() {
    CompanyController::reset();
    ProjectController::reset();
    TaskController::reset();
    CommentController::reset();
    UserController::reset();
}

// Projects listed with the role NONE are left out, as they are not shared with the user.
std::vector<Id> projectIdsOf(const CompanyAccess& entry) {
    std::vector<Id> ids;
    for (const ProjectAccess& project : entry.projects)
        if (project.role != UserRole::NONE)
            ids.push_back(project.id);
    return ids;
}

/// The user's membership of that workspace, as his `companies` give it; a place that is not shared has none.
const CompanyAccess* entryFor(const User& user, Id company) {
    const auto found = std::ranges::find(user.companies, company, &CompanyAccess::id);
    return found == user.companies.end() || found->role == UserRole::NONE ? nullptr : &*found;
}

} // namespace

void DataManager::init(const Ref<DataMenu>& menu, const Ref<ModulesTabulator>& tabulator) {
    // Ends an earlier run first, so that two receivers never listen side by side.
    close();
    navigator = menu;
    tabs = tabulator;
    receiver = make<PushReceiver>();
    receiver->listen();
}

void DataManager::close() {
    if (!receiver)
        return;
    // Listening ends before the controllers forget their state, and a second close() returns above
    // without doing anything.
    receiver->stop();
    receiver = nullptr;
    navigator = {};
    tabs = {};
    resetControllers();
}

bool DataManager::initialized() {
    return receiver != nullptr;
}

Ref<DataMenu> DataManager::menu() {
    return navigator.lock();
}

Ref<ModulesTabulator> DataManager::tabulator() {
    return tabs.lock();
}

void DataManager::refreshAM() {
    SyncHooks::installed().refreshAccountSettings();
}

void DataManager::refreshThumbs(bool useAnimation) {
    SyncHooks::installed().refreshThumbs(useAnimation);
}

void DataManager::addUserToTaskResponders(const Ref<Task>& task, const Responder& responder) {
    // A participant already listed ends the call here, so neither the event nor the request is
    // repeated.
    if (std::ranges::find(task->responders, responder.id, &Responder::id) != task->responders.end())
        return;
    task->responders.push_back(responder);
    task->dispatch("responders");
    // Another user's participation changes only the local list.
    if (responder.id != UserInfo::userId())
        return;
    amfService().newRequest(
        {.method = AMFServiceMethod::ADD_TASK_USER, .params = {task->id, responder.id}, .nonBlocking = true});
}

void DataManager::changeResponderData(const Ref<User>& user) {
    const Ref<DataMenu> menu = DataMenu::current();
    const Ref<Task> task = menu ? menu->selectedTask() : Ref<Task>();
    if (!task)
        return;
    // A user who does not take part in the selected file changes nothing, and no event is sent.
    const auto found = std::ranges::find(task->responders, user->id, &Responder::id);
    if (found == task->responders.end())
        return;
    found->name = user->name();
    found->color = user->color();
    task->dispatch("responders");
}

void DataManager::syncUser(const Ref<User>& user, const Ref<Account>& account) {
    if (!account)
        return;
    // With no workspace to go through, the user is added to the account alone.
    if (account->companies.empty())
        return UserController::addUser(user, {}, {}, account);
    // Goes through a copy of the list, so that changes to the account's own list during the calls
    // cannot upset the loop.
    for (const Ref<Company>& company : Companies(account->companies)) {
        const Ref<User> member = ArrayUtils::getElementWith(company->users, &User::id, user->id);
        const CompanyAccess* entry = entryFor(*user, company->id);
        // An old membership is removed before the new one is added, so projects no longer listed
        // do not linger. A member of 3 and 5 whose list names only 5 leaves both and rejoins 5.
        if (member)
            UserController::removeUser(member, {company->id}, {});
        if (entry)
            UserController::addUser(user, {company->id}, projectIdsOf(*entry));
        else if (!member)
            UserController::addUser(user, {}, {}, account);
    }
}

} // namespace qb
