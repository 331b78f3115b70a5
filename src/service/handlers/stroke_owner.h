#pragma once

#include "base/value.h"

#include <string>

namespace qb::service {

/// Makes a stroke's text name its sender as its creator, whoever it named, so that only he can undo or clear it on
/// every screen; refuses a text that is no stroke.
std::string stampedWithSender(const std::string& text, Id sender);

} // namespace qb::service
