#include "features/sync/user_controller.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/rtmp_service.h"
#include "connections/service_manager.h"
#include "features/sync/change_record.h"
#include "features/sync/company_controller.h"
#include "features/sync/data_manager.h"
#include "features/sync/pending_fetches.h"
#include "features/sync/project_controller.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/events/user_managment_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "model/users/users_utils.h"
#include "model/utils/array_utils.h"

namespace qb {
namespace {

PendingFetches fetching;

bool holds(const Place& place, Id user) {
    return ArrayUtils::hasItemWith(place.users, &User::id, user);
}

/// Appends the user unless the place holds him, and says so on the bus.
void join(const Ref<Place>& place, const Ref<User>& user) {
    if (holds(*place, user->id))
        return;
    place->users.push_back(user);
    Messenger::dispatchEvent(EventType::ADD_USER, {place, user, true});
}

bool leave(const Ref<Place>& place, const Ref<User>& user) {
    const Ref<User> entry = ArrayUtils::getElementWith(place->users, &User::id, user->id);
    if (!entry)
        return false;
    removeFirst(place->users, entry);
    Messenger::dispatchEvent(EventType::REMOVE_USER, {place, user});
    return true;
}

void askStatus(const Ref<User>& user) {
    const Ref<RTMPService> channel = ServiceManager::rtmpService();
    if (!channel)
        return;
    const auto onAnswer = [](const Value& answer) {
        if (const Ref<RTMPService> present = ServiceManager::rtmpService(); present && answer["status"].truthy())
            present->dispatchEvent(ServiceStatusEvent::USER_STATUS_CHANGED, answer);
    };
    channel->call("getUserStatus", onAnswer, {}, {std::to_string(user->id)});
}

void applyRemoval(const Ref<User>& user, const Value& record) {
    const std::vector<Id> accounts = ChangeRecord::ids(record, "accountId");
    if (!accounts.empty())
        UserController::removeUserFromAccount(user, accounts);
    UserController::removeUser(user, ChangeRecord::ids(record, "companyId"), ChangeRecord::ids(record, "projectId"));
}

// He is announced only after the account settings page has been reloaded: a USERS page still open would take the
// announcement for an invitation of its own and apply the user's access list to the account, and a pushed user
// carries none, so that he would leave every workspace of it again.
void applyAddition(const Ref<User>& user, const Value& record) {
    UserController::addUser(user, ChangeRecord::ids(record, "companyId"), ChangeRecord::ids(record, "projectId"));
    DataManager::refreshAM();
    if (const Ref<User> listed = DataBase::listedUser(user->id))
        Messenger::dispatchEvent(UserManagmentEvent::USER_ADDED, {listed, {}});
}

void insertFetched(const std::string& purpose, const Value& record, const AMFResult& answer) {
    const Ref<User> fetched = answer.data.as<User>();
    if (!fetched)
        return;
    if (purpose == "add")
        return applyAddition(fetched, record);
    UserController::changeUser(fetched);
    DataManager::refreshAM();
}

void fetch(Id id, const std::string& purpose, const Value& record) {
    fetching.fetch(id, AMFServiceMethod::GET_USER,
                   [purpose, record](const AMFResult& answer) { insertFetched(purpose, record, answer); });
}

/// A workspace or project that the record names may be on its way, with members as they were when it was read; so
/// may a project of a named workspace, which a removal without projects takes the user out of too.
bool waitsForAPlace(const Value& record) {
    const auto again = [record] { UserController::doAction(record); };
    const std::vector<Id> projects = ChangeRecord::ids(record, "projectId");
    const bool fromEveryProject = projects.empty() && record["action"].text() == "remove";
    for (const Id company : ChangeRecord::ids(record, "companyId"))
        if (CompanyController::holdWhileFetched(company, again) ||
            (fromEveryProject && ProjectController::holdWhileFetchedIn(company, again)))
            return true;
    for (const Id project : projects)
        if (ProjectController::holdWhileFetched(project, again))
            return true;
    return false;
}

} // namespace

void UserController::doAction(const Value& record) {
    const Id id = ChangeRecord::id(record, "userId");
    const std::string action = record["action"].text();
    // Whatever comes for a user in flight follows his answer in the order it came, removals too: they only take
    // him out of places.
    if (fetching.hold(id, [record] { doAction(record); }) || waitsForAPlace(record))
        return;
    const Ref<User> user = DataBase::listedUser(id);
    if (action == "add" && !user)
        return fetch(id, "add", record);
    if (!user)
        return;
    if (action == "add") {
        applyAddition(user, record);
    } else if (action == "change") {
        fetch(id, "change", record);
    } else if (action == "remove") {
        applyRemoval(user, record);
        DataManager::refreshAM();
    }
}

void UserController::addUser(const Ref<User>& given, const std::vector<Id>& companyIds,
                             const std::vector<Id>& projectIds, const Ref<Account>& account) {
    // The user joins the store only once a place that it holds takes him.
    Ref<User> user = DataBase::listedUser(given->id);
    bool isNew = false;
    const auto member = [&] {
        if (!user) {
            Users added{user = given};
            UsersUtils::addAndReplaceUsers(added);
            isNew = true;
        }
        return user;
    };
    if (account)
        return join(account, member());
    for (const Id companyId : companyIds) {
        const Ref<Company> company = DataBase::getCompany(companyId);
        if (!company)
            continue;
        if (const Ref<Account> owner = company->account.lock())
            join(owner, member());
        join(company, member());
        for (const Id projectId : projectIds)
            if (const Ref<Project> project = ArrayUtils::getElementWith(company->projects, &Project::id, projectId))
                join(project, user);
    }
    if (isNew)
        askStatus(user);
}

void UserController::removeUser(const Ref<User>& user, const std::vector<Id>& companyIds,
                                const std::vector<Id>& projectIds) {
    for (const Id companyId : companyIds) {
        const Ref<Company> company = DataBase::getCompany(companyId);
        if (!company || !holds(*company, user->id))
            continue;
        if (projectIds.empty())
            leave(company, user);
        for (const Ref<Project>& project : company->projects)
            if (projectIds.empty() || contains(projectIds, project->id))
                leave(project, user);
    }
}

void UserController::removeUserFromAccount(const Ref<User>& user, const std::vector<Id>& accountIds) {
    for (const Id accountId : accountIds)
        if (const Ref<Account> account = DataBase::getAccount(accountId))
            leave(account, user);
}

void UserController::changeUser(const Ref<User>& fetched) {
    const Ref<User> user = DataBase::listedUser(fetched->id);
    if (!user)
        return;
    UsersUtils::updateUser(user, fetched);
    DataManager::changeResponderData(user);
}

void UserController::reset() {
    fetching.clear();
}

} // namespace qb
