#pragma once

#include "model/users/user_role.h"
#include "ui/controls/combos/combo_box_of.h"

namespace qb {

using RoleComboBox = ComboBoxOf<UserRole>;

/// Fills the pickers that several forms share.
class ComboBoxUtils {
public:
    ComboBoxUtils() = delete;

    /// Appends the roles, highest first. The selection changes only if `selectedRole` is among them.
    static void fillRoles(RoleComboBox& cmb, UserRole selectedRole = UserRole::NONE,
                          const std::vector<UserRole>& excludeRoles = {});
    /// The roles that someone of role `inviter` may give: never the owner's, and an administrator's only from the owner
    /// or a first-tier administrator. The second lowest is selected.
    static void fillInvitedRoles(RoleComboBox& cmb, UserRole inviter);
};

} // namespace qb
