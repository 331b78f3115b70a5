#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qb {

/// The client's command line.
class CommandLine {
public:
    static constexpr int EXIT_BAD_USAGE = 2;

    CommandLine() = delete;

    /// Chooses the profile folder and the current `Deployment` as the arguments say; the first is the program's name.
    /// Gives an exit code when the program has nothing more to do: after `--help`, `--version` or a mistake.
    /// Needs no display, so call it before anything opens one.
    static std::optional<int> apply(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);
    static std::optional<int> apply(int argc, const char* const* argv);
};

} // namespace qb
