#pragma once

#include "support/driver/command.h"

#include <QSocketNotifier>

namespace qb::driver {

/// Runs the commands on standard input, one a line, and quits the application when the input ends.
///
/// An answer is its lines, each after two blanks; then "uncaught: ..." for every new uncaught error; then "ok" or
/// "failed: ...".
class Driver {
public:
    Driver();

    /// Starts to take commands, from the next turn on.
    void listen() { _input.setEnabled(true); }

private:
    void readInput();
    void execute(const std::string& line);

    QSocketNotifier _input;
    std::string _received;
    std::size_t _errorsTold = 0;
};

} // namespace qb::driver
