#pragma once

#include "model/fwd.h"
#include "model/users/user_role.h"
#include "ui/controls/combos/combo_box_utils.h"
#include "ui/controls/lists/complex_list_check_renderer.h"

namespace qb {

class ProjectRoleListRenderer;

/// A workspace in the access list: a tick, the workspace's name, the role that the user gets there, whether he joins
/// its new projects by himself, and its projects under it.
class CompanyRoleComplexListRenderer : public ComplexListCheckRenderer {
public:
    CompanyRoleComplexListRenderer(const Ref<Company>& company, std::vector<UserRole> excludeRoles);

    const Ref<Company>& company() const { return _company; }
    std::vector<Ref<ProjectRoleListRenderer>> projectRows() const;

    UserRole role() const;
    /// Fills the picker and hands the role to every project. A role that the row leaves out shows all six.
    void setRole(UserRole role);
    /// The role as the user picks it: projects under an administrator role are also ticked and locked.
    void pickRole(UserRole role);
    void setSelected(bool selected) override;
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool autoAdd() const;
    void setAutoAdd(bool autoAdd);
    void addExcludedRoles(UserRole role);
    void clearExcludedRole() { _excludeRoles.clear(); }

    const Ref<RoleComboBox>& cmbRole() const { return _cmbRole; }
    const Ref<Checkbox>& checkAutoAdd() const { return _checkAutoAdd; }
    const Ref<Checkbox>& check() const { return _check; }
    void remove() override;

protected:
    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;
    Ref<List> createList() override;

private:
    void applyAutoAddRule();
    void onProjectTicked();
    void onRolePicked();
    bool inControls(const MouseEvent& event) const;

    Ref<Company> _company;
    std::vector<UserRole> _excludeRoles;
    Ref<TextField> _roleLabel;
    Ref<RoleComboBox> _cmbRole;
    Ref<TextField> _autoAddLabel;
    Ref<Checkbox> _checkAutoAdd;
    bool _enabled = true;
};

} // namespace qb
