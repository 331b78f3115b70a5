// The ladder of roles, and what each rung may do.
#pragma once

#include <string_view>

namespace qb::service {

/// The numbers are stored.
enum class Role { None = 0, Viewer, User, ProjectManager, WorkspaceManager, Administrator, Owner };

/// The word that clients use, such as "tier1Admin"; empty for None.
std::string_view wordOf(Role role);
/// None for anything but a role word.
Role roleNamed(std::string_view word);

enum class Right {
    See,
    /// Draw, comment and download.
    Annotate,
    EditCalendar,
    /// Add, rename, copy, move and delete files.
    ManageFiles,
    ManageProjects,
    ManageCompanies,
    /// Move or remove what others have drawn or written.
    Moderate,
    /// Invite and remove users, set their roles, and change an account's settings.
    ManageAccount,
};

bool allows(Role role, Right right);

} // namespace qb::service
