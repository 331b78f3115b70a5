#pragma once

#include "model/fwd.h"
#include "model/users/access_list.h"

namespace qb {

class ComplexList;
class CompanyRoleComplexListRenderer;
class ProjectRoleListRenderer;

/// Fills a list with one row per workspace, applies a user's stored access to it, and reads it back as the access
/// list that goes to the service.
class UserAccessListController {
public:
    explicit UserAccessListController(Ref<ComplexList> list);

    const Ref<ComplexList>& list() const { return _list; }
    std::vector<Ref<CompanyRoleComplexListRenderer>> rows() const;

    /// One unticked row per workspace at the role "user", sorted by name, all open.
    void init(const Companies& companies);
    /// Ticks what the user reaches, with his roles there, and opens every row.
    void selectCompaniesByUser(const Ref<User>& user);
    void selectCompanies(const AccessList& access, bool autoOpen = false);
    /// Ticks the projects that the entries name, with their roles, and unticks the rest; nothing is announced.
    static void selectProjects(const std::vector<Ref<ProjectRoleListRenderer>>& rows,
                               const std::vector<ProjectAccess>& projects);
    void selectAll(UserRole role);
    void unselectAll();
    void setRoleToAll(UserRole role);
    void expandAll();
    void collapseAll();
    /// One entry per workspace, ticked or not; what is not ticked has no role.
    AccessList getSelected() const;
    /// Also for a row that is not ticked.
    bool isAdminInList() const;

    UserRole defaultUserRole() const { return _defaultUserRole; }
    /// Gives the role to every row that is not ticked.
    void setDefaultUserRole(UserRole role);
    void remove();

private:
    void applyEntry(CompanyRoleComplexListRenderer& row, const CompanyAccess& entry, bool autoOpen);

    Ref<ComplexList> _list;
    Ref<User> _user;
    UserRole _defaultUserRole = UserRole::NONE;
};

} // namespace qb
