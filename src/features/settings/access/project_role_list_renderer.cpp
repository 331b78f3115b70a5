/*
 * Ties a project's tick to its role picker, which shows while the project is ticked. A click on
 * the box or on the row's body ends in `setSelected` followed by `SELECT_PROJECT`, whereas a tick
 * set from code skips that event. `setRole` rebuilds the picker's choices under the role given, so
 * it discards what was picked before.
 */
#include "features/settings/access/project_role_list_renderer.h"

#include "base/lists.h"
#include "base/numbers.h"
#include "model/places/project.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/checkbox.h"

namespace qb {
namespace {

constexpr double HEIGHT = 30;
constexpr double CHECK_X = 5;
constexpr double TEXT_GAP = 4;
constexpr double PICKER_WIDTH = 200;
constexpr double PICKER_HEIGHT = 24;
constexpr double RIGHT_MARGIN = 10;

/// What a project offers under a given role: never more than that role.
std::vector<UserRole> excludedUnder(UserRole role) {
    switch (role) {
    case UserRole::OWNER:
        return {};
    case UserRole::ADMIN_TIER_1:
        return {UserRole::OWNER};
    case UserRole::ADMIN_TIER_2:
        return {UserRole::OWNER, UserRole::ADMIN_TIER_1};
    // The remaining roles share one list, which takes out the owner and both administrators.
    default:
        return {UserRole::OWNER, UserRole::ADMIN_TIER_1, UserRole::ADMIN_TIER_2};
    }
}

} // namespace

ProjectRoleListRenderer::ProjectRoleListRenderer(const Ref<Project>& project)
    : ListRenderer({project->name()}), _project(project) {
    _check = add<Checkbox>();
    _check->setX(CHECK_X);
    _check->on(Event::SELECT, this, &ProjectRoleListRenderer::onCheck);
    // Its check box ticks it as a click on it does, and stands for it in the focus chain.
    setTabEnabled(false);
    _text->setX(CHECK_X + _check->width() + TEXT_GAP);
    _cmbRole = add<RoleComboBox>();
    _cmbRole->setSize(PICKER_WIDTH, PICKER_HEIGHT);
    _cmbRole->setVisible(false);
    setRole(UserRole::USER);
}

void ProjectRoleListRenderer::build() {
    ListRenderer::build();
    // The workspace row gives its nested list the same item height of 30, so the two values have
    // to change together.
    setSize(_width, HEIGHT);
}

UserRole ProjectRoleListRenderer::role() const {
    return _cmbRole->selectedItem().value_or(UserRole::NONE);
}

void ProjectRoleListRenderer::setRole(UserRole role) {
    _cmbRole->removeAll();
    ComboBoxUtils::fillRoles(*_cmbRole, role, excludedUnder(role));
    // Without this, `role()` would answer `NONE` when the filling selected nothing.
    if (!_cmbRole->hasSelection() && _cmbRole->length() > 0)
        _cmbRole->setSelectedIndex(0);
}

void ProjectRoleListRenderer::setSelected(bool selected) {
    _check->setSelected(selected);
    _cmbRole->setVisible(selected);
    ListRenderer::setSelected(selected);
}

void ProjectRoleListRenderer::setEnabled(bool enabled) {
    _enabled = enabled;
    // This stops the pointer, not `setSelected`: the workspace row locks its projects and then
    // ticks them.
    setMouseEnabled(enabled);
    setMouseChildren(enabled);
    _cmbRole->setEnabled(enabled);
}

void ProjectRoleListRenderer::onCheck() {
    // The box has changed already, and the row takes over its state.
    setSelected(_check->selected());
    dispatchEvent(SELECT_PROJECT);
}

// A click on the row's body toggles it too; its workspace row hears the "select" first and ticks itself.
void ProjectRoleListRenderer::clickHandler(MouseEvent& event) {
    if (_cmbRole->visible() && _cmbRole->hitTestPoint({event.stageX, event.stageY}, false))
        return;
    // The state changes before the events, because the workspace row reads `selected()` when it
    // hears of the tick.
    setSelected(!_selected);
    dispatchEvent(Event::SELECT);
    dispatchEvent(SELECT_PROJECT);
}

void ProjectRoleListRenderer::draw() {
    ListRenderer::draw();
    _check->setY(roundHalfUp((_height - _check->height()) / 2));
    // At the height of 30 the picker sits 3 from the top.
    _cmbRole->setPosition(_width - PICKER_WIDTH - RIGHT_MARGIN, roundHalfUp((_height - PICKER_HEIGHT) / 2));
    _text->setWidth(std::max(0.0, _cmbRole->x() - _text->x()));
}

void ProjectRoleListRenderer::remove() {
    ListRenderer::remove();
    _check->off(this);
    _cmbRole->removeAll();
}

} // namespace qb
