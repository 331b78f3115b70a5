#pragma once

#include "model/fwd.h"
#include "model/users/user_role.h"
#include "ui/controls/combos/combo_box_utils.h"
#include "ui/controls/lists/list_renderer.h"

namespace qb {

class Checkbox;

/// A project in the access list: a tick, the project's name and the role that the user gets there.
///
/// A change of the tick made with the pointer announces `SELECT_PROJECT`, which its workspace row hears.
class ProjectRoleListRenderer : public ListRenderer {
public:
    static constexpr EventName<> SELECT_PROJECT{"selectProjectEvent", Bubbles::YES};

    explicit ProjectRoleListRenderer(const Ref<Project>& project);

    const Ref<Project>& project() const { return _project; }
    UserRole role() const;
    /// Offers the roles at and under this one.
    void setRole(UserRole role);
    void setSelected(bool selected) override;
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    const Ref<RoleComboBox>& cmbRole() const { return _cmbRole; }
    const Ref<Checkbox>& check() const { return _check; }
    void remove() override;

protected:
    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;

private:
    void onCheck();

    Ref<Project> _project;
    Ref<Checkbox> _check;
    Ref<RoleComboBox> _cmbRole;
    bool _enabled = true;
};

} // namespace qb
