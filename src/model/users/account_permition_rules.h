#pragma once

#include "model/users/user_role.h"

namespace qb {

/// What a role allows. Screens ask before they offer an action; the service decides again for itself.
class AccountPermitionRules {
public:
    AccountPermitionRules() = delete;

    static constexpr bool canAddUser(UserRole role) { return role >= UserRole::ADMIN_TIER_1; }
    static constexpr bool canAddCompany(UserRole role) { return role >= UserRole::ADMIN_TIER_2; }
    static constexpr bool canAddProject(UserRole role) { return role >= UserRole::ADMIN_TIER_3; }
    static constexpr bool canAddTasks(UserRole role) { return role >= UserRole::ADMIN_TIER_3; }
    static constexpr bool canAddDrawings(UserRole role) { return role >= UserRole::USER; }
    static constexpr bool canDownload(UserRole role) { return role >= UserRole::USER; }
    static constexpr bool hasUserPermition(UserRole role) { return role == UserRole::USER; }
    static constexpr bool hasViewerPermition(UserRole role) { return role == UserRole::VIEWER; }
};

} // namespace qb
