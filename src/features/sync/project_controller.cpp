/*
 * Applies project records to the workspace that holds the project, and keeps the navigator, the
 * file browser and the marks in step. An "add" starts a fetch whose answer is inserted later,
 * while a "change" or "remove" acts on the stored project unless that project is still in flight.
 * A record for a workspace in flight waits one level up, with the company controller. Insertion,
 * change and removal each edit the store first and then tell the views and listeners.
 */
#include "features/sync/project_controller.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "features/navigator/data_menu.h"
#include "features/sync/change_record.h"
#include "features/sync/company_controller.h"
#include "features/sync/data_manager.h"
#include "features/sync/pending_fetches.h"
#include "features/sync/place_sync.h"
#include "features/sync/unseen_marks.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/place_event.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/users/users_utils.h"
#include "model/utils/array_utils.h"
#include "model/utils/data_utils.h"

namespace qb {
namespace {

// Shared by all the static methods, so a record, a held file change and a reset see the same
// fetches.
PendingFetches fetching;

Ref<Project> projectIn(const Company& company, Id id) {
    return ArrayUtils::getElementWith(company.projects, &Project::id, id);
}

void insertFetched(Id companyId, const AMFResult& answer) {
    const Ref<Project> project = answer.data.as<Project>();
    // Looked up again by id, since the workspace may have left the store while the call ran. The
    // project may also have been inserted by another way meanwhile, and a second copy must not be
    // added.
    const Ref<Company> company = DataBase::getCompany(companyId);
    if (!project || !company || projectIn(*company, project->id))
        return;
    ProjectController::addProject(project, company);
    Messenger::dispatchEvent(PlaceEvent::ADD_PROJECT, project);
}

void fetch(const Company& company, Id id) {
    if (projectIn(company, id))
        return;
    // The workspace's id is passed as the parent, which is what lets holdWhileFetchedIn find this
    // fetch by workspace.
    fetching.fetch(
        id, AMFServiceMethod::GET_PROJECT,
        [companyId = company.id](const AMFResult& answer) { insertFetched(companyId, answer); }, company.id);
}

/// The browser of FILES lists the projects of the selected workspace while no project is selected.
void refreshThumbsIfListing(const Ref<Company>& company) {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (navigator && navigator->selectedCompany() == company && !navigator->selectedProject())
        DataManager::refreshThumbs();
}

/// Puts the project into its workspace, the navigator and the shown browser.
void insert(const Ref<Project>& project, const Ref<Company>& company, bool news) {
    UsersUtils::addAndReplaceUsers(project->users);
    project->company = company;
    DataUtils::setParents(project->tasks, project);
    // The marks go on the project, each of its files and the workspace together, because
    // removeProject later recomputes the workspace's mark from its projects.
    if (news) {
        project->setIsNew(true);
        for (const Ref<Task>& task : project->tasks)
            task->setIsNew(true);
        company->setIsNew(true);
    }
    company->projects.push_back(project);
    sortByName(company->projects);

    const Ref<DataMenu> navigator = DataMenu::current();
    // A row is added just when the navigator shows this workspace and this kind of place. A
    // project with isCalendar set and isFile clear gets no row in a navigator of files, though it
    // is in the store.
    if (navigator && navigator->selectedCompany() == company && PlaceSync::isListed(*navigator, *project))
        navigator->addItem(DataType::PROJECT, project, news);
    refreshThumbsIfListing(company);
    DataManager::refreshAM();
}

} // namespace

void ProjectController::doAction(const Value& record) {
    const Id companyId = ChangeRecord::id(record, "companyId");
    const Ref<Company> company = DataBase::getCompany(companyId);
    if (!company) {
        // The record is copied into the closure and runs through doAction from the top, so the
        // workspace is looked up afresh. When the workspace is not in flight nothing is kept, and
        // the record ends here.
        CompanyController::holdWhileFetched(companyId, [record] { doAction(record); });
        return;
    }
    const Id id = ChangeRecord::id(record, "projectId");
    const std::string action = record["action"].text();
    // Handled before keep, which would otherwise make a repeated "add" wait for the fetch already
    // running.
    if (action == "add")
        return fetch(*company, id);
    if (fetching.keep(id, record, &ProjectController::doAction))
        return;
    const Ref<Project> project = projectIn(*company, id);
    if (!project)
        return;
    if (action == "change") {
        // The flags are set first, so that listeners to the event sent by changeProject already
        // see them.
        PlaceSync::applyListing(*project, record);
        changeProject(project, record["name"].text());
    } else if (action == "remove") {
        removeProject(project);
    }
}

bool ProjectController::holdWhileFetched(Id projectId, std::function<void()> change) {
    return fetching.hold(projectId, std::move(change));
}

bool ProjectController::holdWhileFetchedIn(Id companyId, std::function<void()> change) {
    return fetching.holdUnder(companyId, std::move(change));
}

void ProjectController::addProject(const Ref<Project>& project, const Ref<Company>& company) {
    insert(project, company, true);
}

void ProjectController::addOwnProject(const Ref<Project>& project, const Ref<Company>& company) {
    insert(project, company, false);
}

void ProjectController::removeProject(const Ref<Project>& project) {
    // Comes first, while the project's files can still be reached through it.
    PlaceSync::dropUploads(*project);
    // The link to the workspace is weak and may be empty; the navigator row and the event are then
    // still dealt with.
    const Ref<Company> company = project->company.lock();
    if (company) {
        removeFirst(company->projects, project);
        refreshThumbsIfListing(company);
    }
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->removeItem(DataType::PROJECT, project);
    if (company) {
        // Recomputed after the project has left the list, or its own marks would still count. If
        // it was the one new project among three, the workspace stops being new.
        company->setIsChanged(ArrayUtils::hasItemWith(company->projects, &Place::isChanged, true));
        company->setIsNew(ArrayUtils::hasItemWith(company->projects, &Place::isNew, true));
    }
    DataManager::refreshAM();
    Messenger::dispatchEvent(PlaceEvent::REMOVE_PROJECT, project);
}

void ProjectController::changeProject(const Ref<Project>& project, const std::string& name) {
    if (!name.empty())
        project->setName(name);
    const Ref<Company> company = project->company.lock();
    if (company)
        sortByName(company->projects);
    const Ref<DataMenu> navigator = DataMenu::current();
    // The event carries the navigator's selection, or an empty one without a navigator, and not
    // the project that changed.
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_PROJECT, navigator ? navigator->selection() : Selection());
    if (navigator && navigator->selectedProject() == project) {
        UnseenMarks::reportSeen(*project);
    } else {
        project->setIsChanged(true);
        if (company) {
            company->setIsChanged(true);
            refreshThumbsIfListing(company);
        }
    }
    DataManager::refreshAM();
}

// Forgets running fetches along with the changes waiting for them; projects already in the store
// stay.
void ProjectController::reset() {
    fetching.clear();
}

} // namespace qb
