/*
 * Keeps a workspace row, its role picker, its auto-add box and the project rows under it in step.
 * A role travels down: `setRole` and `pickRole` hand it to the projects and decide whether they
 * are locked. Ticks travel up: a project's `SELECT_PROJECT` makes the row ticked as long as one
 * project is. Both ways end in `applyAutoAddRule`, which derives the auto-add box of a ticked row
 * from the role and overwrites its tick, so a stored choice has to be applied after the role.
 */
#include "features/settings/access/company_role_complex_list_renderer.h"

#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"
#include "features/settings/access/project_role_list_renderer.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/enabled_look.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double PROJECT_ROW_HEIGHT = 30;
constexpr double PICKER_WIDTH = 200;
constexpr double PICKER_HEIGHT = 22;
constexpr double PICKER_Y = 3;
constexpr double AUTO_ADD_Y = 29;
constexpr double LABEL_GAP = 5;
constexpr double RIGHT_MARGIN = 10;
constexpr double LABEL_SIZE = 11;

bool locksProjects(UserRole role) {
    return role == UserRole::ADMIN_TIER_2 || role == UserRole::ADMIN_TIER_1 || role == UserRole::OWNER;
}

} // namespace

// The list label is the second entry of `levels()`, so that list needs at least two.
CompanyRoleComplexListRenderer::CompanyRoleComplexListRenderer(const Ref<Company>& company,
                                                               std::vector<UserRole> excludeRoles)
    : ComplexListCheckRenderer(CheckItem{
          .label = company->name(), .data = Value(company->id), .listLabel = toUpperCase(company->levels()[1])}),
      _company(company), _excludeRoles(std::move(excludeRoles)) {
    _roleLabel = add<TextField>(AppFontNames::ARIAL, LABEL_SIZE, AppColors::SECONDARY_TEXT);
    _roleLabel->setText("role:");
    _cmbRole = add<RoleComboBox>();
    _cmbRole->setSize(PICKER_WIDTH, PICKER_HEIGHT);
    _cmbRole->on(Event::CHANGE, this, &CompanyRoleComplexListRenderer::onRolePicked);
    _autoAddLabel = add<TextField>(AppFontNames::ARIAL, LABEL_SIZE, AppColors::SECONDARY_TEXT);
    _autoAddLabel->setText("auto add:");
    _checkAutoAdd = add<Checkbox>();
    ToolTipManager::registerToolTip(_checkAutoAdd, "Auto add to all new projects");
}

void CompanyRoleComplexListRenderer::build() {
    ComplexListCheckRenderer::build();
    for (const Ref<Project>& project : _company->projects) {
        const auto row = make<ProjectRoleListRenderer>(project);
        addNestedRow(row);
        row->on(ProjectRoleListRenderer::SELECT_PROJECT, this, &CompanyRoleComplexListRenderer::onProjectTicked);
    }
    // The project rows have to exist by now, because `setRole` passes the role on to them.
    // Unticking last hides the role and auto-add controls.
    setRole(UserRole::USER);
    setSelected(false);
}

Ref<List> CompanyRoleComplexListRenderer::createList() {
    const Ref<List> list = ComplexListCheckRenderer::createList();
    list->setItemsHeight(PROJECT_ROW_HEIGHT);
    return list;
}

std::vector<Ref<ProjectRoleListRenderer>> CompanyRoleComplexListRenderer::projectRows() const {
    return mapped(items(), [](const List::Row& row) { return row.as<ProjectRoleListRenderer>(); });
}

UserRole CompanyRoleComplexListRenderer::role() const {
    return _cmbRole->selectedItem().value_or(UserRole::NONE);
}

void CompanyRoleComplexListRenderer::setRole(UserRole role) {
    _cmbRole->removeAll();
    // A role on the exclusion list lifts the whole list. With the owner and both administrators
    // excluded, setting `ADMIN_TIER_1` excludes nothing, so the picker can show it; setting `USER`
    // leaves those three out.
    ComboBoxUtils::fillRoles(*_cmbRole, role,
                             qb::contains(_excludeRoles, role) ? std::vector<UserRole>{} : _excludeRoles);
    if (!_cmbRole->hasSelection() && _cmbRole->length() > 0)
        _cmbRole->setSelectedIndex(0);
    // Read back from the picker, because the fallback to the first entry may have chosen another
    // role than the one asked for.
    const UserRole chosen = this->role();
    for (const auto& project : projectRows()) {
        project->setRole(chosen);
        project->setEnabled(!locksProjects(chosen));
    }
    applyAutoAddRule();
}

// Unlike a role set from code, a picked administrator role also ticks the projects it locks.
void CompanyRoleComplexListRenderer::pickRole(UserRole role) {
    const bool locks = role == UserRole::ADMIN_TIER_1 || role == UserRole::ADMIN_TIER_2;
    for (const auto& project : projectRows()) {
        // Going back to a lower role unlocks the projects but leaves their ticks in place.
        project->setEnabled(!locks);
        project->setRole(role);
        if (locks && !project->selected())
            project->setSelected(true);
    }
    applyAutoAddRule();
}

void CompanyRoleComplexListRenderer::onRolePicked() {
    pickRole(role());
}

void CompanyRoleComplexListRenderer::setSelected(bool selected) {
    ComplexListCheckRenderer::setSelected(selected);
    // Hiding the picker keeps its choice, so `role()` still answers for an unticked row.
    _roleLabel->setVisible(selected);
    _cmbRole->setVisible(selected);
    applyAutoAddRule();
}

void CompanyRoleComplexListRenderer::setEnabled(bool enabled) {
    _enabled = enabled;
    _cmbRole->setEnabled(enabled);
    _check->setEnabled(enabled);
    _check->setAlpha(enabled ? 1 : DIMMED_ALPHA);
    applyAutoAddRule();
}

bool CompanyRoleComplexListRenderer::autoAdd() const {
    return _checkAutoAdd->selected();
}

void CompanyRoleComplexListRenderer::setAutoAdd(bool autoAdd) {
    // The rule sets the role's default first; `ADMIN_TIER_1` alone then takes the argument.
    applyAutoAddRule();
    if (role() == UserRole::ADMIN_TIER_1)
        _checkAutoAdd->setSelected(autoAdd);
}

void CompanyRoleComplexListRenderer::addExcludedRoles(UserRole role) {
    addOnce(_excludeRoles, role);
}

// Managers below the administrator always join new projects; users and viewers only when asked to.
void CompanyRoleComplexListRenderer::applyAutoAddRule() {
    _autoAddLabel->setVisible(_selected);
    _checkAutoAdd->setVisible(_selected);
    if (!_selected)
        return;
    // `USER` and `VIEWER` start unticked and free, `ADMIN_TIER_1` starts ticked and free, and the
    // rest, `NONE` included, are ticked and locked.
    const UserRole chosen = role();
    const bool userOrViewer = chosen == UserRole::USER || chosen == UserRole::VIEWER;
    const bool locked = !userOrViewer && chosen != UserRole::ADMIN_TIER_1;
    _checkAutoAdd->setSelected(!userOrViewer);
    _checkAutoAdd->setEnabled(!locked);
    _checkAutoAdd->setAlpha(locked ? DIMMED_ALPHA : 1);
}

void CompanyRoleComplexListRenderer::onProjectTicked() {
    // With two projects ticked, unticking one leaves the row ticked; unticking the second unticks
    // the row.
    const bool any = std::ranges::any_of(projectRows(), [](const auto& project) { return project->selected(); });
    if (any != _selected)
        setSelected(any);
    else
        applyAutoAddRule();
}

bool CompanyRoleComplexListRenderer::inControls(const MouseEvent& event) const {
    const Point spot{event.stageX, event.stageY};
    // A hidden control keeps its position, so without the visibility test it would swallow clicks
    // on an unticked row's head.
    return std::ranges::any_of(
        std::initializer_list<DisplayObject*>{&*_cmbRole, &*_checkAutoAdd, &*_check},
        [&](DisplayObject* control) { return control->visible() && control->hitTestPoint(spot, false); });
}

// Only the box ticks a workspace; a click on the head opens or closes its projects, if it has any.
void CompanyRoleComplexListRenderer::clickHandler(MouseEvent& event) {
    if (!_company->projects.empty() && !inControls(event))
        ComplexListCheckRenderer::clickHandler(event);
}

void CompanyRoleComplexListRenderer::draw() {
    ComplexListCheckRenderer::draw();
    // At a width of 600 the picker starts at 390 and both labels end at 385. The name gets what is
    // left before the role label, down to zero in a narrow row.
    const double pickerX = _width - PICKER_WIDTH - RIGHT_MARGIN;
    _cmbRole->setPosition(pickerX, PICKER_Y);
    _roleLabel->setPosition(pickerX - _roleLabel->width() - LABEL_GAP, PICKER_Y + 4);
    _checkAutoAdd->setPosition(pickerX, AUTO_ADD_Y);
    _autoAddLabel->setPosition(pickerX - _autoAddLabel->width() - LABEL_GAP, AUTO_ADD_Y);
    _text->setWidth(std::max(0.0, _roleLabel->x() - _text->x()));
}

void CompanyRoleComplexListRenderer::remove() {
    ComplexListCheckRenderer::remove();
    // The listener goes before the picker is emptied, so the emptying cannot come in as a picked
    // role.
    _cmbRole->off(this);
    _cmbRole->removeAll();
    ToolTipManager::removeToolTip(_checkAutoAdd);
}

} // namespace qb
