#pragma once

#include <string_view>

namespace qb {

/// Whether a line on a conference board is one of desktop sharing's annotation lines ("NOTE CHANGE: …", "ARROW DELETE:
/// …", "SEND HISTORY: …"), which travel on the same channel as strokes but are none.
bool isAnnotationLine(std::string_view text);

} // namespace qb
