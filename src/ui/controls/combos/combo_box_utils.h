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
};

} // namespace qb
