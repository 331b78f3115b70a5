#include "base/clock.h"
#include "base/event_loop.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <csignal>

namespace {

/// Fails a test on any uncaught error, and lets the clock run again after it.
class LoopGuard : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        qb::EventLoop::setErrorHandler(
            [](const std::string& message) { ADD_FAILURE() << "Uncaught error: " << message; });
    }
    void OnTestEnd(const testing::TestInfo&) override {
        qb::Clock::setFrozen(false);
        qb::EventLoop::turn([] {});
    }
};

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LoopGuard);
    return RUN_ALL_TESTS();
}
