// Runs another program from an argument list, with a time limit.
#pragma once

#include <chrono>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

namespace qb::service {

using Command = std::vector<std::string>;

struct ProgramFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Returns what the program wrote to its standard output. Throws ProgramFailure when it is missing, fails, runs out of
/// time or is stopped. The program never outlives the service.
std::string runProgram(const Command& command, std::chrono::seconds limit, const std::stop_token& stop = {});

bool isInstalled(const std::string& program);

inline Command operator+(Command command, const Command& more) {
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

} // namespace qb::service
