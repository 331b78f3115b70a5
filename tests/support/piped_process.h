#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qb::test {

/// A program that a test talks to in lines. It ends with this object, and with the test's process.
class PipedProcess {
public:
    using Environment = std::map<std::string, std::string>;

    /// The command's first word is looked up in PATH. An empty value takes a variable out of the environment.
    PipedProcess(const std::vector<std::string>& command, const Environment& environment, const std::string& logPath);
    PipedProcess(const PipedProcess&) = delete;
    ~PipedProcess();

    int id() const { return _id; }
    void writeLine(const std::string& line);
    /// Nothing when the program has closed its output or the time is up.
    std::optional<std::string> readLine(double seconds);
    /// Ends the program's input and waits for it to finish. Gives its exit code, or nothing when it crashed or hung.
    std::optional<int> finish(double seconds);
    /// How it ended, such as "exited with 0" or "killed by signal 15", or nothing while it runs.
    std::optional<std::string> ending() const;

private:
    int _id = 0;
    int _socket = -1;
    std::string _received;
};

} // namespace qb::test
