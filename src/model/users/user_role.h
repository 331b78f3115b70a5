#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The ladder of roles that a user can hold in an account, workspace or project.
namespace qb {

/// Roles compare by rank. `NONE` is no role: a place that is not shared, or a word that is not known.
enum class UserRole { NONE, VIEWER, USER, ADMIN_TIER_3, ADMIN_TIER_2, ADMIN_TIER_1, OWNER };

/// "owner", "tier1Admin" and so on; empty for `NONE`. Letter case matters.
std::string_view wireWord(UserRole role);
UserRole toUserRole(std::string_view word);

/// The six roles and their labels, highest first.
std::vector<UserRole> getRoles();
std::vector<std::string> getLabels();
std::string getRoleLabel(UserRole role);
/// The label of a role word; a word that names no role comes back unchanged.
std::string getRoleLabel(std::string_view word);

/// The rank: 6 for the owner, down to 0 for `NONE`.
int rollToValue(UserRole role);
/// `USER` for a number that is no rank.
UserRole valueToRoll(int rank);
/// The higher of two roles; `USER` when neither is one.
UserRole getMaxRoll(UserRole a, UserRole b);

} // namespace qb
