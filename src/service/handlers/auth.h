// What the ways of signing in have in common.
#pragma once

#include "service/api/call.h"
#include "service/store/users.h"

namespace qb::service {

inline constexpr std::size_t LONGEST_PERSONAL_NAME = 255;

/// A first or last name, trimmed, without the characters that would reorder what others see of it.
std::string personalName(const Call& call, std::size_t index);

/// Replaces the caller's session by a new one for a user who has proved who he is, and returns the answer's data.
Value signIn(Call& call, Id user);

} // namespace qb::service
