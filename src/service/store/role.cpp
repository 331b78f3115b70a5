/*
 * Maps the ranks of Role to the words of clients and back through one table, and decides a right
 * by comparing ranks, so that a role may do whatever the ranks below it may.
 */
#include "service/store/role.h"

#include <algorithm>
#include <array>

namespace qb::service {
namespace {

// Indexed by the number of the Role, so both must keep one order: "tier3Admin" stands at 3, which
// is ProjectManager.
constexpr std::array<std::string_view, 7> WORDS_BY_RANK{"",           "viewer",     "user", "tier3Admin",
                                                        "tier2Admin", "tier1Admin", "owner"};

Role lowestRoleWith(Right right) {
    switch (right) {
    case Right::See:
        return Role::Viewer;
    case Right::Annotate:
    case Right::EditCalendar:
        return Role::User;
    case Right::ManageFiles:
    case Right::ManageProjects:
        return Role::ProjectManager;
    case Right::ManageCompanies:
        return Role::WorkspaceManager;
    case Right::Moderate:
    case Right::ManageAccount:
        return Role::Administrator;
    }
    // Reached only by a number outside the enum, and then asks for the highest rank.
    return Role::Owner;
}

} // namespace

std::string_view wordOf(Role role) {
    return WORDS_BY_RANK.at(static_cast<std::size_t>(role));
}

Role roleNamed(std::string_view word) {
    const auto found = std::ranges::find(WORDS_BY_RANK, word);
    return found == WORDS_BY_RANK.end() ? Role::None : static_cast<Role>(found - WORDS_BY_RANK.begin());
}

bool allows(Role role, Right right) {
    return role >= lowestRoleWith(right);
}

} // namespace qb::service
