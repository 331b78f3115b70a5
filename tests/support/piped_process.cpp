#include "support/piped_process.h"

#include "base/text.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qb::test {
namespace {

bool waitUntilReadable(int descriptor, double seconds) {
    pollfd request{descriptor, POLLIN, 0};
    return TEMP_FAILURE_RETRY(poll(&request, 1, static_cast<int>(seconds * 1000))) > 0;
}

std::vector<std::string> environmentWith(const PipedProcess::Environment& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        if (!changes.contains(std::string(*entry, std::strcspn(*entry, "="))))
            entries.emplace_back(*entry);
    for (const auto& [name, value] : changes)
        if (!value.empty())
            entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

PipedProcess::PipedProcess(const std::vector<std::string>& command, const Environment& environment,
                           const std::string& logPath) {
    const std::vector<std::string> entries = environmentWith(environment);
    const std::vector<char*> arguments = pointersTo(command);
    const std::vector<char*> variables = pointersTo(entries);
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (_id = fork()) < 0)
        throw std::runtime_error("Cannot start " + command.front());
    if (_id == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        dup2(open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600), STDERR_FILENO);
        execvpe(arguments.front(), arguments.data(), variables.data());
        _exit(127);
    }
    setpgid(_id, _id);
    close(ends[1]);
    _socket = ends[0];
}

PipedProcess::~PipedProcess() {
    // The whole group, for the programs that it started in its turn.
    kill(-_id, SIGKILL);
    TEMP_FAILURE_RETRY(waitpid(_id, nullptr, 0));
    close(_socket);
}

void PipedProcess::writeLine(const std::string& line) {
    const std::string bytes = line + "\n";
    TEMP_FAILURE_RETRY(send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

std::optional<std::string> PipedProcess::readLine(double seconds) {
    while (_received.find('\n') == std::string::npos) {
        char bytes[4096];
        const auto count = waitUntilReadable(_socket, seconds) ? read(_socket, bytes, sizeof bytes) : 0;
        if (count <= 0)
            return {};
        _received.append(bytes, count);
    }
    std::string line = _received.substr(0, _received.find('\n'));
    _received.erase(0, line.size() + 1);
    return line;
}

std::optional<std::string> PipedProcess::ending() const {
    siginfo_t status{};
    if (waitid(P_PID, _id, &status, WEXITED | WNOHANG | WNOWAIT) != 0 || status.si_pid != _id)
        return std::nullopt;
    return status.si_code == CLD_EXITED ? concat("exited with ", status.si_status)
                                        : concat("killed by signal ", status.si_status);
}

std::optional<int> PipedProcess::finish(double seconds) {
    constexpr int POLL_MILLISECONDS = 5;
    shutdown(_socket, SHUT_WR);
    siginfo_t status{};
    // Left unreaped, so that its id cannot pass to another process before the destructor uses it.
    for (double left = seconds * 1000; left > 0; left -= POLL_MILLISECONDS) {
        if (waitid(P_PID, _id, &status, WEXITED | WNOHANG | WNOWAIT) == 0 && status.si_pid == _id)
            break;
        poll(nullptr, 0, POLL_MILLISECONDS);
    }
    return status.si_code == CLD_EXITED ? std::optional(status.si_status) : std::nullopt;
}

} // namespace qb::test
