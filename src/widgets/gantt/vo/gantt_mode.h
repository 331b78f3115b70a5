#pragma once

#include <string_view>

namespace qb {

/// In delete mode a click on a bar or a row's name ticks the item for deletion.
struct GanttMode {
    static constexpr std::string_view NORMAL = "mode_normal";
    static constexpr std::string_view DELETE = "mode_delete";
};

} // namespace qb
