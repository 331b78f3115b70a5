#pragma once

#include "base/value.h"
#include "model/users/user_role.h"

/// A user's roles in the workspaces and projects of one account, as they travel to and from the service.
namespace qb {

struct ProjectAccess {
    Id id = 0;
    std::string name;
    /// `NONE` where the place is not shared with the user; it travels as null.
    UserRole role = UserRole::NONE;

    static ProjectAccess fromRecord(const Value& record);
    Value toRecord() const;
    bool operator==(const ProjectAccess&) const = default;
};

struct CompanyAccess {
    Id id = 0;
    std::string name;
    UserRole role = UserRole::NONE;
    /// Whether the user joins every new project of the workspace.
    bool is_auto_add = false;
    std::vector<ProjectAccess> projects;

    static CompanyAccess fromRecord(const Value& record);
    Value toRecord() const;
    bool operator==(const CompanyAccess&) const = default;
};

using AccessList = std::vector<CompanyAccess>;

AccessList toAccessList(const Value& records);
Value toRecords(const AccessList& list);

/// Drops the places that are not shared; a workspace takes its projects with it.
AccessList& clearNullRole(AccessList& list);
/// The highest role in the list, and at least `VIEWER`.
UserRole accountWideRole(const AccessList& list);

} // namespace qb
