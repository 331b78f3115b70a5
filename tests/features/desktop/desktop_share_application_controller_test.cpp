/*
 * Starts and stops the external capture program and checks which program is chosen, when a run is
 * refused and how a failure is told. A Platform::Scope makes the code believe in another system
 * for as long as it lives. After run and stop return, the outcome of the process is learnt through
 * the event loop, so the tests wait there for a failure, a free slot or the end of a process.
 */
#include "features/desktop/desktop_share_application_controller.h"

#include "base/event_loop.h"
#include "platform/system/folders.h"
#include "platform/system/platform.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace qb {
namespace {

TEST(DesktopShareApplicationController, PassesTheFixedEncoderArgumentsInOrder) {
    // Order matters because a flag's value follows it directly; only -cursor, at the end, has
    // none.
    EXPECT_THAT(DesktopShareApplicationController::captureArguments("17"),
                testing::ElementsAre("-stream", "17", "-fps", "15", "-bitrate", "200000", "-level", "31", "-profile",
                                     "baseline", "-preset", "ultrafast", "-x264params", "keyint=45:keyint_min=30",
                                     "-cursor"));
}

TEST(DesktopShareApplicationController, ChoosesTheProgramOfEachSystemAndNoneOnATablet) {
    const std::vector<std::pair<std::string, std::string>> programs{{"WIN", "sharingApplication/sample_20free.exe"},
                                                                    {"MAC", "sharingApplicationMac/sample_20mac"},
                                                                    {"LNX", "quillbrook-capture"}};
    for (const auto& [word, path] : programs) {
        const Platform::Scope system(word);
        EXPECT_EQ(DesktopShareApplicationController().applicationPath(), path) << word;
    }
    const Platform::Scope tablet("AND");
    DesktopShareApplicationController controller;
    controller.run("17");
    EXPECT_FALSE(controller.inRun());
}

// Here the Windows program is missing, as a capture that cannot start would be.
TEST(DesktopShareApplicationController, AFailedCaptureSaysWhyAndIsNotStartedAgainUntilForgotten) {
    const Platform::Scope system("WIN");
    DesktopShareApplicationController controller;
    int failures = 0;
    controller.on(DesktopShareApplicationController::CAPTURE_FAILED, &controller, [&] { ++failures; });
    // Stopping before anything was started must change nothing.
    controller.stop();
    EXPECT_FALSE(controller.inRun());

    controller.run("17");
    // The controller counts as running as soon as run returns; that the start failed is known only
    // later.
    EXPECT_TRUE(controller.inRun());
    ASSERT_TRUE(EventLoop::runUntil([&] { return failures == 1; }));
    EXPECT_FALSE(controller.inRun());
    EXPECT_EQ(controller.failure(), "The desktop sharing program could not be started");

    // The remembered failure blocks this run. Once it is forgotten, the same call is accepted
    // again.
    controller.run("17");
    EXPECT_FALSE(controller.inRun());
    controller.forgetFailure();
    EXPECT_TRUE(controller.failure().empty());
    controller.run("17");
    EXPECT_TRUE(controller.inRun());
    controller.stop();
    EXPECT_FALSE(controller.inRun());
}

// The stopper ends whichever capture is marked once it runs, so a capture started before it has ended would go too.
TEST(DesktopShareApplicationController, NoCaptureStartsWhileTheLastIsBeingStopped) {
    const Platform::Scope system("WIN");
    DesktopShareApplicationController controller;
    controller.run("17");
    controller.stop();
    // Refused without leaving a failure behind, so the caller may simply try again.
    controller.run("17");
    EXPECT_FALSE(controller.inRun());
    EXPECT_TRUE(controller.failure().empty());

    // The predicate itself calls run on each turn, until the stopper has ended and a run is
    // accepted.
    ASSERT_TRUE(EventLoop::runUntil([&] {
        controller.run("17");
        return controller.inRun();
    }));
    controller.stop();
}

// A capture that has not marked itself yet is deaf to the stopper: this one never is, and tells its process id.
TEST(DesktopShareApplicationController, ACaptureTheStopperMissedEndsWhenTheStopperHasExited) {
    const Platform::Scope system("LNX");
    const std::filesystem::path folder = Folders::createTemporary().path();
    const std::filesystem::path program = folder / DesktopShareApplicationController::APPLICATION_URL_LINUX;
    const std::filesystem::path pidFile = folder / "pid";
    // Called with -stop, the script exits at once and ends nothing. Otherwise it writes its
    // process id to a second file and renames that, so the pid file is complete as soon as it
    // exists. The exec keeps the process id, so the number read is that of the sleeping process.
    std::ofstream(program) << "#!/bin/sh\n[ \"$1\" = -stop ] && exit 0\necho $$ > \"" << pidFile.string()
                           << ".new\"\nmv \"" << pidFile.string() << ".new\" \"" << pidFile.string()
                           << "\"\nexec sleep 600\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    DesktopShareApplicationController controller{LocalFile(folder.string())};
    controller.run("17");
    ASSERT_TRUE(EventLoop::runUntil([&] { return std::filesystem::exists(pidFile); }));
    pid_t capture = 0;
    std::ifstream(pidFile) >> capture;
    ASSERT_GT(capture, 0);

    controller.stop();
    // Signal 0 sends nothing and only asks whether the process exists. An ended child that nobody
    // has waited for still exists, so success means it was collected too.
    EXPECT_TRUE(EventLoop::runUntil([&] { return ::kill(capture, 0) != 0; }, 10'000));
    EXPECT_TRUE(controller.failure().empty());
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace qb
