#include "ui/controls/combos/combo_box_utils.h"

#include "base/lists.h"

namespace qb {

void ComboBoxUtils::fillRoles(RoleComboBox& cmb, UserRole selectedRole, const std::vector<UserRole>& excludeRoles) {
    for (const UserRole role : getRoles()) {
        if (contains(excludeRoles, role))
            continue;
        cmb.addItem(getRoleLabel(role), role);
        if (role == selectedRole)
            cmb.setSelectedIndex(cmb.length() - 1);
    }
}

} // namespace qb
