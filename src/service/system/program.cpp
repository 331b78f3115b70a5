/*
 * Runs a child process to its end and hands back what it printed. The child writes into two
 * in-memory files, so no pipe can fill up and stall it, while the parent waits for its exit, the
 * deadline or a stop request. Then the child's process group is killed, the child is reaped, and
 * only after that is a file read.
 */
#include "service/system/program.h"

#include "service/system/descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <csignal>
#include <sstream>

namespace qb::service {
namespace {

constexpr std::size_t MOST_OUTPUT = 1 << 20;
constexpr std::size_t MOST_COMPLAINT = 600;
constexpr int EXIT_NOT_STARTED = 127;

std::string pathOf(const std::string& program) {
    const char* searched = std::getenv("PATH");
    std::istringstream folders(searched ? searched : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (std::string path = folder + "/" + program; ::access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

// Between fork and exec only calls that take no locks are safe.
[[noreturn]] void become(const char* path, char* const* arguments, int output, int errors) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(errors, STDERR_FILENO);
    ::closefrom(STDERR_FILENO + 1);
    ::execv(path, arguments);
    ::_exit(EXIT_NOT_STARTED);
}

pid_t start(const Command& command, const Descriptor& output, const Descriptor& errors) {
    const std::string path = pathOf(command.front());
    if (path.empty())
        throw ProgramFailure(command.front() + " is not installed");
    // Built before the fork, as filling a vector allocates. The pointers borrow the strings of
    // `command`, and execv needs the null at the end.
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    // Parent and child both call setpgid, so the group exists whichever runs first, before the
    // parent signals it by the negative pid.
    const pid_t child = ::fork();
    if (child == 0)
        become(path.c_str(), arguments.data(), output.get(), errors.get());
    if (child < 0)
        throw ProgramFailure("Cannot start " + command.front());
    ::setpgid(child, child);
    return child;
}

// Leaves the child unreaped, so that its process group can still be ended safely.
bool awaitEnd(pid_t child, std::chrono::seconds limit, const std::stop_token& stop) {
    constexpr int LOOK_EVERY_MS = 20;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Should this yield -1, poll skips the entry and merely sleeps its 20 ms, and waitid still
    // notices the exit.
    const Descriptor process(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < deadline) {
        pollfd ended{process.get(), POLLIN, 0};
        ::poll(&ended, 1, LOOK_EVERY_MS);
        // With WNOHANG, waitid also returns 0 while the child runs; a zero `si_pid` tells the two
        // apart.
        siginfo_t state{};
        if (::waitid(P_PID, static_cast<id_t>(child), &state, WEXITED | WNOHANG | WNOWAIT) == 0 && state.si_pid != 0)
            return true;
    }
    return false;
}

// Reads from offset 0, wherever the writing left the position, and cuts silently: of 5000 bytes
// with `most` at 600, the first 600 come back.
std::string written(const Descriptor& file, std::size_t most) {
    std::string text(std::min(most, static_cast<std::size_t>(::lseek(file.get(), 0, SEEK_END))), '\0');
    text.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(file.get(), text.data(), text.size(), 0))));
    return text;
}

} // namespace

std::string runProgram(const Command& command, std::chrono::seconds limit, const std::stop_token& stop) {
    const Descriptor output(::memfd_create("output", MFD_CLOEXEC));
    const Descriptor errors(::memfd_create("errors", MFD_CLOEXEC));
    if (!output || !errors)
        throw ProgramFailure("Cannot start " + command.front());
    const pid_t child = start(command, output, errors);
    // The kill follows a normal exit too: it ends helpers left in the group, and after a timeout
    // it keeps waitpid from blocking.
    const bool ended = awaitEnd(child, limit, stop);
    ::kill(-child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Tested before the status, since a child killed above would otherwise be reported as having
    // failed by itself.
    if (!ended)
        throw ProgramFailure(command.front() + " did not finish in time");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ProgramFailure(command.front() + " failed: " + written(errors, MOST_COMPLAINT));
    return written(output, MOST_OUTPUT);
}

bool isInstalled(const std::string& program) {
    return !pathOf(program).empty();
}

} // namespace qb::service
