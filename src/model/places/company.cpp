#include "model/places/company.h"

#include "model/places/account.h"
#include "model/places/project.h"
#include "model/record_fields.h"

namespace qb {

Company::Company(const Value& record) : CompanyEntity(record, DataType::COMPANY) {
    readCompany(record);
}

void Company::setParams(const Value& record) {
    CompanyEntity::setParams(record);
    readCompany(record);
}

void Company::readCompany(const Value& record) {
    readMembers(record);
    projects = listField<Project>(record, "projects");
    accountId = record["account_id"].toId();
    is_auto_add = record["is_auto_add"].truthy();
    if (const Ref<Account> owner = objectField<Account>(record, "account"))
        account = owner;
    setLevels(toLevels(record["levels"]));
}

Ref<Place> Company::parent() const {
    return account.lock();
}

void Company::setLevels(Levels levels) {
    _levels = std::move(levels);
    dispatch("levels");
}

Levels Company::toLevels(const Value& words) {
    Levels levels = {LevelNames::COMPANY, LevelNames::PROJECTS, LevelNames::TASKS};
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (!words[i].isNothing())
            levels[i] = words[i].text();
    return levels;
}

} // namespace qb
