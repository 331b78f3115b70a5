#include "base/clock.h"
#include "base/event_loop.h"
#include "support/environment.h"
#include "support/fatal_signals.h"

#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <openssl/crypto.h>

#include <chrono>
#include <csignal>

namespace {

/// Waits for the pictures and pages still being decoded, and hands them back, so that no job outlives its test or
/// reaches a loop that is gone.
void finishWorkers() {
    while (QThreadPool::globalInstance()->activeThreadCount() > 0 || qb::EventLoop::hasWaitingEvents()) {
        QThreadPool::globalInstance()->waitForDone();
        qb::EventLoop::processEvents();
    }
}

/// Fails a test on any uncaught error, and lets the clock run again, on the device's own time, after it.
class LoopGuard : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        qb::EventLoop::setErrorHandler(
            [](const std::string& message) { ADD_FAILURE() << "Uncaught error: " << message; });
    }
    void OnTestEnd(const testing::TestInfo&) override {
        finishWorkers();
        qb::Clock::setFrozen(false);
        qb::Clock::setNow(
            std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count());
        qb::EventLoop::turn([] {});
    }
};

/// As the client does (platform/net/tls_library.h): the TLS library's clean-up at exit would race a network thread
/// that is still ending. Only the first set-up of the TLS library decides whether it cleans up at exit, and the HTTP
/// library of the fakes and the service sets it up from its own initialiser, before `main`. This runs before any
/// library's initialiser.
void leaveTlsToTheSystemAtExit() {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

[[gnu::used, gnu::section(".preinit_array")]] void (*const tlsBeforeAnyLibrary)() = &leaveTlsToTheSystemAtExit;

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    qb::test::printStackOnFatalSignals();
    // The platform's own screen, and a smaller one beside it for a window that moves there.
    qputenv("QT_QPA_PLATFORM", qb::test::offscreenOn("test-screens.json").c_str());
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LoopGuard);
    const int result = RUN_ALL_TESTS();
    finishWorkers();
    qb::test::noteProgramEnding();
    return result;
}
