#pragma once

#include <string_view>

namespace qb {

/// Whether the text holds an e-mail address somewhere, as the sign-up and the password recovery ask. The text around it
/// is allowed, and is sent on as it stands.
bool isEmail(std::string_view text);

} // namespace qb
