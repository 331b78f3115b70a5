#pragma once

#include "base/value.h"

#include <string>

namespace qb::service {

/// Makes a stroke's text name its sender as its creator, whoever it named, so that only he can undo or clear it on
/// every screen; refuses a text that is no stroke.
std::string stampedWithSender(const std::string& text, Id sender);

/// Makes a desktop note's or arrow's line ("NOTE CHANGE: {", "ARROW CHANGE: {") name its sender as its creator, at
/// the place where the members' boards read it; refuses such a line that names no creator. Deletions and histories
/// pass unchanged.
std::string annotationStampedWithSender(const std::string& line, Id sender);

} // namespace qb::service
