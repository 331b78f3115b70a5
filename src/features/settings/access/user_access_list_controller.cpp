/*
 * Carries access both ways between the model and the list. `init` builds the rows, the selecting
 * methods write roles and ticks into them, and `getSelected` reads them back. The signed-in user's
 * own role in a workspace settles which roles its picker offers and whether a stored role is
 * locked. Access is applied to rows that exist, so `init` has to run first. After `remove` there
 * is no list, and the methods that walk the rows find none.
 */
#include "features/settings/access/user_access_list_controller.h"

#include "base/lists.h"
#include "base/text.h"
#include "features/settings/access/company_role_complex_list_renderer.h"
#include "features/settings/access/project_role_list_renderer.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/lists/complex_list.h"

namespace qb {
namespace {

/// What someone with this role in a workspace may not give there.
std::vector<UserRole> excludedFor(UserRole ownRole) {
    // An administrator cannot give his own level or a higher one; in the default case the owner
    // role alone is left out.
    switch (ownRole) {
    case UserRole::ADMIN_TIER_1:
        return {UserRole::OWNER, UserRole::ADMIN_TIER_1};
    case UserRole::ADMIN_TIER_2:
        return {UserRole::OWNER, UserRole::ADMIN_TIER_1, UserRole::ADMIN_TIER_2};
    default:
        return {UserRole::OWNER};
    }
}

/// Whether a stored role lies beyond what the signed-in user may change in that workspace.
bool lockedFor(UserRole stored, UserRole ownRole) {
    // For example, `ADMIN_TIER_2` may not change a stored `ADMIN_TIER_1` or `ADMIN_TIER_2`, while
    // `ADMIN_TIER_1` may change a stored `ADMIN_TIER_2`. A stored owner is locked whatever the own
    // role.
    const bool admin = ownRole == UserRole::ADMIN_TIER_1 || ownRole == UserRole::ADMIN_TIER_2;
    return stored == UserRole::OWNER || (stored == UserRole::ADMIN_TIER_1 && admin) ||
           (stored == UserRole::ADMIN_TIER_2 && ownRole == UserRole::ADMIN_TIER_2);
}

bool byName(const List::Row& a, const List::Row& b) {
    return toLowerCase(b.as<CompanyRoleComplexListRenderer>()->company()->name()) <
           toLowerCase(a.as<CompanyRoleComplexListRenderer>()->company()->name());
}

} // namespace

UserAccessListController::UserAccessListController(Ref<ComplexList> list) : _list(std::move(list)) {}

std::vector<Ref<CompanyRoleComplexListRenderer>> UserAccessListController::rows() const {
    if (!_list)
        return {};
    return mapped(_list->items(), [](const List::Row& row) { return row.as<CompanyRoleComplexListRenderer>(); });
}

void UserAccessListController::init(const Companies& companies) {
    _list->removeAll();
    _list->setAllowMultipleSelection(true);
    for (const Ref<Company>& company : companies) {
        const auto row = make<CompanyRoleComplexListRenderer>(company, excludedFor(company->role));
        // Animation stays off while the fresh rows are first opened and comes back at the end.
        row->setAnimation(false);
        row->setSelectItemsOnSelect(true);
        _list->addRow(row);
    }
    _list->sortRows(byName);
    expandAll();
    for (const auto& row : rows())
        row->setAnimation(true);
}

void UserAccessListController::selectCompaniesByUser(const Ref<User>& user) {
    // Stored even when null, since `selectCompanies` takes the role for rows without an entry from
    // it. A null user leaves the rows as they are.
    _user = user;
    if (!user)
        return;
    selectCompanies(user->companies);
    expandAll();
}

void UserAccessListController::selectCompanies(const AccessList& access, bool autoOpen) {
    for (const auto& row : rows()) {
        const auto entry = std::ranges::find(access, row->company()->id, &CompanyAccess::id);
        if (entry != access.end()) {
            applyEntry(*row, *entry, autoOpen);
            continue;
        }
        // The row may still carry an earlier user's role and lock, so both are reset along with
        // the tick.
        row->setSelected(false);
        row->close();
        row->setRole(_user ? _user->role() : UserRole::USER);
        row->setEnabled(true);
    }
}

// The stored auto-add tick shows wherever the box is not locked, so that saving untouched keeps it.
void UserAccessListController::applyEntry(CompanyRoleComplexListRenderer& row, const CompanyAccess& entry,
                                          bool autoOpen) {
    // The order matters. An unticked row skips the auto-add rule, so the tick comes first.
    // `setRole` gives the projects the workspace's role, so their own roles follow it. `setRole`
    // and `setEnabled` both rewrite the auto-add tick, so the stored one comes last: a `USER`
    // entry with auto-add on is unticked by the rule and ticked again at the end.
    row.setSelected(true);
    autoOpen ? row.open() : row.close();
    row.setRole(entry.role);
    row.setEnabled(!lockedFor(entry.role, row.company()->role));
    selectProjects(row.projectRows(), entry.projects);
    if (row.checkAutoAdd()->enabled())
        row.checkAutoAdd()->setSelected(entry.is_auto_add);
}

void UserAccessListController::selectProjects(const std::vector<Ref<ProjectRoleListRenderer>>& rows,
                                              const std::vector<ProjectAccess>& projects) {
    for (const auto& project : rows) {
        const auto stored = std::ranges::find(projects, project->project()->id, &ProjectAccess::id);
        project->setSelected(stored != projects.end());
        // A project without an entry keeps the role its workspace row handed down.
        if (stored != projects.end())
            project->setRole(stored->role);
    }
}

void UserAccessListController::selectAll(UserRole role) {
    for (const auto& row : rows()) {
        row->setSelected(true);
        row->setRole(role);
        // `setRole` ticks no project, so that is done here.
        for (const auto& project : row->projectRows())
            project->setSelected(true);
    }
}

void UserAccessListController::unselectAll() {
    for (const auto& row : rows()) {
        row->setSelected(false);
        row->close();
        row->setRole(UserRole::VIEWER);
        row->setEnabled(true);
    }
}

void UserAccessListController::setRoleToAll(UserRole role) {
    for (const auto& row : rows())
        row->setRole(role);
}

void UserAccessListController::expandAll() {
    for (const auto& row : rows())
        row->open();
}

void UserAccessListController::collapseAll() {
    for (const auto& row : rows())
        row->close();
}

AccessList UserAccessListController::getSelected() const {
    AccessList access;
    for (const auto& row : rows()) {
        // The auto-add tick is read from unticked rows too, and a project's role depends on its
        // own tick, not on its workspace's.
        CompanyAccess entry{.id = row->company()->id,
                            .name = row->company()->name(),
                            .role = row->selected() ? row->role() : UserRole::NONE,
                            .is_auto_add = row->autoAdd()};
        for (const auto& project : row->projectRows())
            entry.projects.push_back({.id = project->project()->id,
                                      .name = project->project()->name(),
                                      .role = project->selected() ? project->role() : UserRole::NONE});
        access.push_back(std::move(entry));
    }
    return access;
}

bool UserAccessListController::isAdminInList() const {
    return std::ranges::any_of(rows(), [](const auto& row) { return row->role() == UserRole::ADMIN_TIER_1; });
}

void UserAccessListController::setDefaultUserRole(UserRole role) {
    // `std::exchange` stores the new role and compares the old one, so a repeated call returns
    // without touching the rows.
    if (std::exchange(_defaultUserRole, role) == role)
        return;
    for (const auto& row : rows())
        if (!row->selected())
            row->setRole(role);
}

void UserAccessListController::remove() {
    _list = nullptr;
    _user = nullptr;
}

} // namespace qb
