/*
 * Checks how the program reaches outside itself: handing addresses to the system, running work on
 * another thread and starting native processes. Answers, output lines and exits arrive through the
 * event loop, so the tests start something and then turn the loop until a condition holds. Watcher
 * records a process's output and exit in one list, which lets a test check their order too.
 */
#include "platform/system/native_process.h"
#include "platform/system/worker.h"
#include "support/fake_system.h"

#include <gmock/gmock.h>

#include <csignal>
#include <thread>

namespace qb {
namespace {

using testing::ElementsAre;

TEST(OpenAddress, LetsOnlyWebAndMailAddressesThrough) {
    test::FakeAddressOpener browser;
    for (const char* address : {"https://a.example/x?y", "HTTP://a.example", "mailto:a@b.example", "file:///bin/sh",
                                "javascript:alert(1)", "smb://host/share", "/bin/sh", "http:/bin/sh", ""})
        openAddress(address);
    EXPECT_THAT(browser.opened, ElementsAre("https://a.example/x?y", "HTTP://a.example", "mailto:a@b.example"));
}

TEST(Worker, WorksElsewhereAndAnswersHereOrReportsWhatWasThrown) {
    const auto here = std::this_thread::get_id();
    bool answered = false;
    Worker::run([] { return std::this_thread::get_id(); },
                [&](std::thread::id there) {
                    EXPECT_NE(there, here);
                    EXPECT_EQ(std::this_thread::get_id(), here);
                    answered = true;
                });
    test::ExpectedErrors errors;
    // The answer handler must not run after a throw; the message goes to the collector above,
    // which therefore has to exist before the loop turns.
    Worker::run([]() -> int { throw std::runtime_error("broken"); }, [] { ADD_FAILURE(); });
    EXPECT_TRUE(EventLoop::runUntil([&] { return answered && !errors.messages.empty(); }));
    EXPECT_THAT(errors.messages, ElementsAre("broken"));
}

struct Watcher : Object {
    explicit Watcher(const Ref<NativeProcess>& process) {
        process->on(NativeProcess::OUTPUT_LINE, this, [this](const std::string& line) { heard.push_back(line); });
        process->on(NativeProcess::EXIT, this, [this](int code) { heard.push_back("exit " + std::to_string(code)); });
    }

    std::vector<std::string> heard;
};

TEST(NativeProcess, GetsArgumentsAndInputUnchangedAndReportsItsEnd) {
    // The shell receives "a; $b" as $0. Echoed unchanged, it shows that no shell split or expanded
    // the arguments on the way.
    const auto process =
        make<NativeProcess>(LocalFile("/bin/sh"), std::vector<std::string>{"-c", "echo \"$0\"; cat; exit 3", "a; $b"});
    const auto watcher = make<Watcher>(process);
    process->write("secret\n");
    // Without the end of input, cat would wait for more and "exit 3" would never come.
    process->closeInput();
    const auto missing = make<NativeProcess>(LocalFile("/no/such/program"), std::vector<std::string>());
    // The watcher subscribes after construction, so a failed start has to be reported later, from
    // the loop, to be heard at all.
    const auto missingWatcher = make<Watcher>(missing);

    ASSERT_TRUE(EventLoop::runUntil([&] { return !process->running() && !missing->running(); }));
    EXPECT_THAT(watcher->heard, ElementsAre("a; $b", "secret", "exit 3"));
    EXPECT_THAT(missingWatcher->heard, ElementsAre("exit -1"));
}

TEST(NativeProcess, EndsWithItsLastReference) {
    // $$ is the shell's process id, and exec keeps it, so the line heard names the sleeping
    // program itself.
    auto process = make<NativeProcess>(LocalFile("/bin/sh"), std::vector<std::string>{"-c", "echo $$; exec sleep 600"});
    const auto watcher = make<Watcher>(process);
    ASSERT_TRUE(EventLoop::runUntil([&] { return !watcher->heard.empty(); }));
    process = {};
    // Signal 0 delivers nothing and only asks whether the process exists; the call fails once it
    // is gone.
    EXPECT_TRUE(EventLoop::runUntil([id = std::stoi(watcher->heard[0])] { return kill(id, 0) != 0; }));
}

} // namespace
} // namespace qb
