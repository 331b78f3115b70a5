/*
 * Ties each role to its service word and label in one table, and converts between roles and
 * numeric ranks. Words and labels come from the table, but ranks come from the enum's order, so a
 * new role needs a place in both.
 */
#include "model/users/user_role.h"

#include "base/lists.h"
#include "model/wire_words.h"

namespace qb {
namespace {

struct Rung {
    UserRole value;
    std::string_view word;
    std::string_view label;
};

// `getRoles` and `getLabels` keep this order, so matching positions in their results belong to the
// same role.
constexpr Rung LADDER[] = {
    {UserRole::OWNER, "owner", "Owner"},
    {UserRole::ADMIN_TIER_1, "tier1Admin", "Administrator"},
    {UserRole::ADMIN_TIER_2, "tier2Admin", "Workspace manager"},
    {UserRole::ADMIN_TIER_3, "tier3Admin", "Project manager"},
    {UserRole::USER, "user", "User"},
    {UserRole::VIEWER, "viewer", "Viewer"},
};

} // namespace

std::string_view wireWord(UserRole role) {
    return wordIn(LADDER, role);
}

UserRole toUserRole(std::string_view word) {
    return valueIn(LADDER, word);
}

std::vector<UserRole> getRoles() {
    std::vector<UserRole> roles;
    for (const Rung& rung : LADDER)
        roles.push_back(rung.value);
    return roles;
}

std::vector<std::string> getLabels() {
    return mapped(getRoles(), [](UserRole role) { return getRoleLabel(role); });
}

std::string getRoleLabel(UserRole role) {
    return std::string(labelIn(LADDER, role));
}

std::string getRoleLabel(std::string_view word) {
    const UserRole role = toUserRole(word);
    return role == UserRole::NONE ? std::string(word) : getRoleLabel(role);
}

int rollToValue(UserRole role) {
    return static_cast<int>(role);
}

UserRole valueToRoll(int rank) {
    // Ranks 1 to 6 pass; 0 and 7 both become `USER`. `NONE` therefore does not survive a trip
    // through `rollToValue` and back.
    const bool isRank = rank >= rollToValue(UserRole::VIEWER) && rank <= rollToValue(UserRole::OWNER);
    return isRank ? static_cast<UserRole>(rank) : UserRole::USER;
}

// `NONE` with `VIEWER` gives `VIEWER`, but two `NONE` give rank 0 and so `USER`.
UserRole getMaxRoll(UserRole a, UserRole b) {
    return valueToRoll(rollToValue(std::max(a, b)));
}

} // namespace qb
