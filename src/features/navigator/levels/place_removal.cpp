#include "features/navigator/levels/place_removal.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "features/navigator/data_menu.h"
#include "features/transfers/task_uploads_controller.h"
#include "model/data_base.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"

namespace qb {
namespace {

void forgetUploads(const Project& project) {
    for (const Ref<Task>& task : project.tasks)
        TaskUploadsController::removeUploads(task);
}

void forgetUploads(const Company& company) {
    for (const Ref<Project>& project : company.projects)
        forgetUploads(*project);
}

void removeAccount(DataMenu& navigator, const Ref<Account>& account) {
    for (const Ref<Company>& company : account->companies)
        forgetUploads(*company);
    removeFirst(DataBase::accounts(), account);
    std::erase_if(DataBase::companies(), [&](const Ref<Company>& company) { return company->account == account; });
    navigator.removeItem(DataType::ACCOUNT, account);
}

void removeCompany(DataMenu& navigator, const Ref<Company>& company) {
    forgetUploads(*company);
    if (company->account)
        removeFirst(company->account->companies, company);
    removeFirst(DataBase::companies(), company);
    navigator.removeItem(DataType::COMPANY, company);
    Messenger::dispatchEvent(PlaceEvent::REMOVE_COMPANY, company);
}

void removeProject(DataMenu& navigator, const Ref<Project>& project) {
    forgetUploads(*project);
    if (project->company)
        removeFirst(project->company->projects, project);
    navigator.removeItem(DataType::PROJECT, project);
    Messenger::dispatchEvent(PlaceEvent::REMOVE_PROJECT, project);
}

void removeTask(DataMenu& navigator, const Ref<Task>& task) {
    TaskUploadsController::removeUploads(task);
    if (task->project)
        removeFirst(task->project->tasks, task);
    navigator.removeItem(DataType::TASK, task);
    Messenger::dispatchEvent(PlaceEvent::REMOVE_TASK, task);
}

} // namespace

void PlaceRemoval::remove(DataMenu& navigator, const Ref<Place>& item) {
    if (const Ref<Account> account = item.as<Account>())
        removeAccount(navigator, account);
    else if (const Ref<Company> company = item.as<Company>())
        removeCompany(navigator, company);
    else if (const Ref<Project> project = item.as<Project>())
        removeProject(navigator, project);
    else if (item.is<Task>() && !item.is<StubTask>() && item->itemType == DataType::TASK)
        removeTask(navigator, item.as<Task>());
}

} // namespace qb
