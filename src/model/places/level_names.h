#pragma once

#include <array>
#include <string>

namespace qb {

/// A workspace's own words for the workspace, project and file levels, in that order.
using Levels = std::array<std::string, 3>;

/// The words that the user sees for the levels where no workspace supplies its own.
struct LevelNames {
    static constexpr const char* ACCOUNT = "account";
    static constexpr const char* COMPANY = "workspace";
    static constexpr const char* PROJECT = "project";
    static constexpr const char* PROJECTS = "projects";
    static constexpr const char* TASK = "file";
    static constexpr const char* TASKS = "files";
};

} // namespace qb
