#pragma once

#include <string_view>

namespace qb {

/// The modes of the calendars overview, which its toolbar and its tiles share.
namespace calendar_modes {

inline constexpr std::string_view MODE_NORMAL = "normal";
inline constexpr std::string_view MODE_DELETE = "delete";
inline constexpr std::string_view MODE_STAR = "star";
inline constexpr std::string_view MODE_DOWNLOAD = "download";

} // namespace calendar_modes
} // namespace qb
