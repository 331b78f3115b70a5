#include "support/fatal_signals.h"

#include <array>
#include <csignal>
#include <execinfo.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define QB_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QB_ADDRESS_SANITIZER 1
#endif
#endif

namespace qb::test {
namespace {

constexpr int MOST_FRAMES = 64;
constexpr int DIGITS = 20;
/// The kernel's limit, with its ending zero.
constexpr int THREAD_NAME_SIZE = 16;

/// A fault after this lies in what outlives the program's work, such as a thread still busy or a static's teardown.
volatile std::sig_atomic_t ending = 0;

#ifdef QB_ADDRESS_SANITIZER
constexpr std::array FATAL_SIGNALS{SIGABRT};
#else
constexpr std::array FATAL_SIGNALS{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif

// Only calls that are safe in a signal handler: no formatting, no allocation.
void writeText(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void writeNumber(long number) {
    std::array<char, DIGITS> digits{};
    std::size_t first = digits.size();
    do {
        digits[--first] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && first > 0);
    writeText({digits.data() + first, digits.size() - first});
}

void onFatalSignal(int signal) {
    writeText("\nFatal signal ");
    writeNumber(signal);
    writeText(" in thread ");
    writeNumber(static_cast<long>(::syscall(SYS_gettid)));
    std::array<char, THREAD_NAME_SIZE> name{};
    if (::prctl(PR_GET_NAME, name.data()) == 0) {
        writeText(" \"");
        writeText({name.data(), std::string_view(name.data(), name.size()).find('\0')});
        writeText("\"");
    }
    if (ending)
        writeText(", as the program ends");
    writeText(", innermost call first:\n");
    std::array<void*, MOST_FRAMES> frames{};
    ::backtrace_symbols_fd(frames.data(), ::backtrace(frames.data(), MOST_FRAMES), STDERR_FILENO);
    // Also below the stack, since a failure may show only the end of a long log.
    writeText("End of the stack of fatal signal ");
    writeNumber(signal);
    writeText("\n");
    // The handler was reset on entry, so this ends the process as the signal would have.
    ::raise(signal);
}

} // namespace

void printStackOnFatalSignals() {
    // The first call loads the unwinder, which a signal handler could not safely do.
    std::array<void*, 1> warmUp{};
    ::backtrace(warmUp.data(), 1);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : FATAL_SIGNALS)
        ::sigaction(signal, &action, nullptr);
}

void noteProgramEnding() {
    ending = 1;
}

} // namespace qb::test
