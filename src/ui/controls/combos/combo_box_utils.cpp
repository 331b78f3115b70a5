/*
 * Fills role pickers from one shared list of roles, leaving out those the caller excludes.
 */
#include "ui/controls/combos/combo_box_utils.h"

#include "base/lists.h"

#include <algorithm>

namespace qb {

void ComboBoxUtils::fillRoles(RoleComboBox& cmb, UserRole selectedRole, const std::vector<UserRole>& excludeRoles) {
    for (const UserRole role : getRoles()) {
        if (contains(excludeRoles, role))
            continue;
        cmb.addItem(getRoleLabel(role), role);
        // The role just added is the last entry; counting from the length stays right when roles
        // were skipped or the picker already had choices.
        if (role == selectedRole)
            cmb.setSelectedIndex(cmb.length() - 1);
    }
}

void ComboBoxUtils::fillInvitedRoles(RoleComboBox& cmb, UserRole inviter) {
    const bool mayGiveAdministrator = inviter == UserRole::OWNER || inviter == UserRole::ADMIN_TIER_1;
    fillRoles(cmb, UserRole::NONE,
              mayGiveAdministrator ? std::vector{UserRole::OWNER}
                                   : std::vector{UserRole::OWNER, UserRole::ADMIN_TIER_1});
    // Of five roles this picks index 3. A single role gives 0, and an empty picker ignores the
    // call.
    cmb.setSelectedIndex(std::max(0, cmb.length() - 2));
}

} // namespace qb
