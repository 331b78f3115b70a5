#include "model/data_base.h"

#include "base/time_zones.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/places/task_index.h"
#include "model/selection.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "model/utils/array_utils.h"
#include "model/utils/data_utils.h"

#include <algorithm>

namespace qb {
namespace {

struct Content {
    Value data;
    Accounts accounts;
    Companies companies;
    Users users;
    Users friends;
    Conversations conversations;
    TaskIndex taskIndex;
    /// Where in `users` each user was last seen; checked at every lookup, since others edit that list.
    std::unordered_map<Id, std::size_t> userPositions;
};

Content content;
DataBase::Settings currentSettings;
bool firstStart = false;

void adoptPlaces(const Value& accounts) {
    content.accounts = accounts.listOf<Account>();
    sortByName(content.accounts);
    for (const Ref<Account>& account : content.accounts) {
        sortByName(account->companies);
        for (const Ref<Company>& company : account->companies) {
            company->account = account;
            sortByName(company->projects);
        }
        append(content.companies, account->companies);
    }
    sortByName(content.companies);
    DataUtils::setParents(content.companies);
}

Users listedUsers(const std::vector<Id>& ids) {
    Users users = mapped(ids, DataBase::listedUser);
    std::erase(users, nullptr);
    return users;
}

void resolveMembers(Place& place) {
    append(place.users, listedUsers(std::exchange(place.userIds, {})));
}

void resolveAllMembers() {
    for (const Ref<Account>& account : content.accounts)
        resolveMembers(*account);
    for (const Ref<Company>& company : content.companies) {
        resolveMembers(*company);
        for (const Ref<Project>& project : company->projects)
            resolveMembers(*project);
    }
}

void proposeTimezone(const DataBase::TimezoneSaver& saveTimezone) {
    const Accounts withoutZone = filtered(content.accounts, [](const Ref<Account>& account) {
        return account->role == UserRole::OWNER && account->timezone == TimeZones::DEFAULT_TIMEZONE_VALUE;
    });
    firstStart = !withoutZone.empty();
    const std::string zone = TimeZones::getTimezoneValue();
    if (zone.empty())
        return;
    for (const Ref<Account>& account : withoutZone)
        saveTimezone(account, zone);
}

} // namespace

bool DataBase::setData(const Value& record, const TimezoneSaver& saveTimezone) {
    clear();
    const Ref<User> user = record["userInfo"].as<User>();
    if (!user)
        return false;

    UserInfo::setUser(user);
    content.data = record;
    currentSettings = {.timestamp = record["settings"]["timestamp"].toNumber(),
                       .keyframes = record["settings"]["keyframes"].toInt()};
    adoptPlaces(record["accounts"]);
    content.users = record["users"].listOf<User>();
    resolveAllMembers();
    content.friends = listedUsers(mapped(messenger()["friends"].items(), &Value::toId));
    content.conversations = DataUtils::convertObjectsToConversations(messenger()["conversations"]);
    proposeTimezone(saveTimezone);
    return true;
}

void DataBase::clear() {
    content = {};
    UserInfo::setUser(nullptr);
    Selection::setCurrent({});
}

const Value& DataBase::data() {
    return content.data;
}

const Value& DataBase::messenger() {
    return content.data["messenger"];
}

Accounts& DataBase::accounts() {
    return content.accounts;
}

Companies& DataBase::companies() {
    return content.companies;
}

Users& DataBase::users() {
    return content.users;
}

Users& DataBase::friends() {
    return content.friends;
}

Conversations& DataBase::conversations() {
    return content.conversations;
}

DataBase::Settings& DataBase::settings() {
    return currentSettings;
}

bool DataBase::isFirstStart() {
    return firstStart;
}

Ref<Account> DataBase::getAccount(Id id) {
    return ArrayUtils::getElementWith(content.accounts, &Account::id, id);
}

Ref<Company> DataBase::getCompany(Id id) {
    return ArrayUtils::getElementWith(content.companies, &Company::id, id);
}

Ref<Project> DataBase::getProject(Id id) {
    for (const Ref<Company>& company : content.companies)
        if (Ref<Project> project = ArrayUtils::getElementWith(company->projects, &Project::id, id))
            return project;
    return {};
}

Ref<Task> DataBase::getTask(Id id) {
    return content.taskIndex.find(content.companies, id);
}

Ref<Place> DataBase::getPlace(DataType type, Id id) {
    switch (type) {
    case DataType::ACCOUNT:
        return getAccount(id);
    case DataType::COMPANY:
        return getCompany(id);
    case DataType::PROJECT:
        return getProject(id);
    case DataType::TASK:
        return getTask(id);
    default:
        return nullptr;
    }
}

Ref<User> DataBase::getUser(Id id) {
    return id == UserInfo::userId() ? UserInfo::user() : listedUser(id);
}

Ref<User> DataBase::listedUser(Id id) {
    const Users& users = content.users;
    std::size_t& position = content.userPositions[id];
    if (position >= users.size() || users[position]->id != id) {
        const auto found = std::find_if(users.begin(), users.end(), [id](const auto& user) { return user->id == id; });
        position = found - users.begin();
    }
    return position < users.size() ? users[position] : Ref<User>();
}

Users DataBase::ownRecords() {
    Users records{UserInfo::user(), listedUser(UserInfo::userId())};
    std::erase(records, nullptr);
    return records;
}

Ref<Account> DataBase::ownedAccount() {
    return ArrayUtils::getElementWith(content.accounts, &Account::role, UserRole::OWNER);
}

bool DataBase::administersAnAccount() {
    return std::ranges::any_of(content.accounts, [](const Ref<Account>& account) {
        return account->role == UserRole::OWNER || account->role == UserRole::ADMIN_TIER_1;
    });
}

} // namespace qb
