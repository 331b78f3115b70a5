/*
 * Sorts a removed item by its type and starts its removal from the client. Accounts are handled
 * here, across uploads, store and navigator, while workspaces, projects and files go to their own
 * controllers.
 */
#include "features/navigator/levels/place_removal.h"

#include "base/lists.h"
#include "features/navigator/data_menu.h"
#include "features/sync/company_controller.h"
#include "features/sync/data_manager.h"
#include "features/sync/place_sync.h"
#include "features/sync/project_controller.h"
#include "features/sync/task_controller.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/places/task.h"

namespace qb {
namespace {

void removeAccount(DataMenu& navigator, const Ref<Account>& account) {
    // Uploads are dropped first, while the account still leads to its companies and their
    // projects.
    for (const Ref<Company>& company : account->companies)
        for (const Ref<Project>& project : company->projects)
            PlaceSync::dropUploads(*project);
    removeFirst(DataBase::accounts(), account);
    // The store also lists companies apart from their accounts, so this account's are taken out
    // there as well.
    std::erase_if(DataBase::companies(), [&](const Ref<Company>& company) { return company->account == account; });
    navigator.removeItem(DataType::ACCOUNT, account);
    DataManager::refreshAM();
}

} // namespace

// What this user deletes leaves the client as what others delete does, the settings and the pages of FILES included.
void PlaceRemoval::remove(DataMenu& navigator, const Ref<Place>& item) {
    // A cast to the wrong type yields an empty reference, so the chain runs on to the first type
    // that fits. A stub file, or a task whose itemType is not TASK, fits none and is left alone.
    if (const Ref<Account> account = item.as<Account>())
        removeAccount(navigator, account);
    else if (const Ref<Company> company = item.as<Company>())
        CompanyController::removeCompany(company);
    else if (const Ref<Project> project = item.as<Project>())
        ProjectController::removeProject(project);
    else if (item.is<Task>() && !item.is<StubTask>() && item->itemType == DataType::TASK)
        TaskController::removeTask(item.as<Task>());
}

void PlaceRemoval::removeFiles(const Tasks& files) {
    TaskController::removeTasks(filtered(files, [](const Ref<Task>& file) { return !file.is<StubTask>(); }));
}

} // namespace qb
