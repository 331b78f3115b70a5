/*
 * Translates workspace and project roles between service records and plain structs, then prunes
 * and ranks the resulting lists. Reading tries the converted place object first and falls back to
 * the record's keys. Writing nests project records inside each workspace. `clearNullRole` edits
 * the caller's list and returns that same list, while the others build new values.
 */
#include "model/users/access_list.h"

#include "base/lists.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/record_fields.h"

namespace qb {
namespace {

// Keeps the empty word of `NONE` from being sent as a role.
Value roleOrNull(UserRole role) {
    return role == UserRole::NONE ? Value(nullptr) : Value(wireWord(role));
}

ProjectAccess accessTo(const Ref<Project>& project) {
    return {project->id, project->name(), project->role};
}

} // namespace

// An entry that carries an `itemType` has been through the converter, and arrives as a place.
ProjectAccess ProjectAccess::fromRecord(const Value& record) {
    if (const Ref<Project> project = record.as<Project>())
        return accessTo(project);
    // The braces fill the struct by position, so the values must follow the order of the fields in
    // the header.
    return {record["id"].toId(), nameField(record, "name"), toUserRole(record["role"].text())};
}

Value ProjectAccess::toRecord() const {
    return Value::record({{"id", id}, {"name", name}, {"role", roleOrNull(role)}});
}

CompanyAccess CompanyAccess::fromRecord(const Value& record) {
    if (const Ref<Company> company = record.as<Company>())
        return {company->id, company->name(), company->role, company->is_auto_add, mapped(company->projects, accessTo)};
    return {record["id"].toId(), nameField(record, "name"), toUserRole(record["role"].text()),
            record["is_auto_add"].truthy(), mapped(record["projects"].items(), ProjectAccess::fromRecord)};
}

Value CompanyAccess::toRecord() const {
    return Value::record({{"id", id},
                          {"name", name},
                          {"role", roleOrNull(role)},
                          {"is_auto_add", is_auto_add},
                          {"projects", mapped(projects, &ProjectAccess::toRecord)}});
}

AccessList toAccessList(const Value& records) {
    return mapped(records.items(), CompanyAccess::fromRecord);
}

Value toRecords(const AccessList& list) {
    return mapped(list, &CompanyAccess::toRecord);
}

AccessList& clearNullRole(AccessList& list) {
    // Workspaces go first, so the loop below visits just the survivors. A `NONE` workspace that
    // holds a `USER` project disappears whole.
    const auto notShared = [](const auto& entry) { return entry.role == UserRole::NONE; };
    std::erase_if(list, notShared);
    for (CompanyAccess& company : list)
        std::erase_if(company.projects, notShared);
    return list;
}

UserRole accountWideRole(const AccessList& list) {
    // An empty list therefore gives `VIEWER`, not `NONE`. A `USER` workspace with an
    // `ADMIN_TIER_3` project gives `ADMIN_TIER_3`, since roles compare by rank.
    UserRole highest = UserRole::VIEWER;
    for (const CompanyAccess& company : list) {
        highest = std::max(highest, company.role);
        for (const ProjectAccess& project : company.projects)
            highest = std::max(highest, project.role);
    }
    return highest;
}

} // namespace qb
