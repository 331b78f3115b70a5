#include "platform/media/screen/capture_mark.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

namespace qb {
namespace {

/// A process that waits half a minute; `orphaned`, it is not this one's child.
class Sleeper {
public:
    explicit Sleeper(bool orphaned) {
        if (orphaned) {
            FILE* shell = ::popen("sleep 30 > /dev/null & echo $!", "r");
            EXPECT_EQ(std::fscanf(shell, "%d", &_id), 1);
            ::pclose(shell);
            return;
        }
        char program[] = "sleep";
        char seconds[] = "30";
        char* arguments[] = {program, seconds, nullptr};
        EXPECT_EQ(::posix_spawnp(&_id, program, nullptr, nullptr, arguments, environ), 0);
        _child = true;
    }
    Sleeper(const Sleeper&) = delete;
    ~Sleeper() {
        ::kill(_id, SIGKILL);
        if (_child)
            ::waitpid(_id, nullptr, 0);
    }

    pid_t id() const { return _id; }
    bool alive() const { return ::kill(_id, 0) == 0; }
    /// For a child: the signal that ended it, once it has ended.
    int endingSignal() {
        int status = 0;
        _child = false;
        return ::waitpid(_id, &status, 0) == _id && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    pid_t _id = 0;
    bool _child = false;
};

// The stopper is the client's child too, and looks for the mark of its parent, which is this process here.
TEST(CaptureMark, EndsTheClientsCaptureButNotAProcessThatAStaleMarkNames) {
    const CaptureMark mark(::getpid());

    Sleeper stranger(true);
    std::ofstream(mark.file()) << stranger.id() << '\n';
    EXPECT_FALSE(mark.endMarked()) << "a capture that died left its number, which another process has now";
    EXPECT_TRUE(stranger.alive());
    EXPECT_FALSE(std::filesystem::exists(mark.file()));

    Sleeper capture(false);
    std::ofstream(mark.file()) << capture.id() << '\n';
    EXPECT_TRUE(mark.endMarked());
    EXPECT_EQ(capture.endingSignal(), SIGTERM);
    EXPECT_FALSE(mark.endMarked()) << "nothing is marked any more";
}

} // namespace
} // namespace qb
