#include "base/text.h"
#include "bench/figure.h"
#include "service/state_folder.h"
#include "support/piped_process.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <atomic>
#include <filesystem>
#include <thread>

namespace qb::bench {
namespace {

constexpr std::uintmax_t MEDIA_BYTES = std::uintmax_t(512) << 20;
constexpr std::chrono::seconds TIME_LIMIT(300);
constexpr int RUNS = 3;

// A backup reads the whole store and every media file while the team works on: the longest that one write waits
// meanwhile, in milliseconds, is what a member could feel of it. The media file is one hole, so the figure is of the
// store's locks and the copying, not of the disk.
const Figure STALL("backup_longest_write_ms", 100, [] {
    test::ServiceProcess service;
    const test::TestUser ann = service.addUser("Ann");
    const service::StateFolder folder(service.stateFolder());
    std::filesystem::create_directory(folder.media("bench"));
    test::writeFile(folder.media("bench") + "/source.bin", "");
    std::filesystem::resize_file(folder.media("bench") + "/source.bin", MEDIA_BYTES);
    const test::TemporaryFolder backups;

    std::vector<double> longest;
    for (int run = 0; run < RUNS; ++run) {
        std::atomic<bool> done = false;
        double slowest = 0;
        std::jthread writer([&] {
            test::ServiceClient client(service, ann);
            for (int index = 0; !done; ++index)
                slowest =
                    std::max(slowest, medianSeconds(1, [&] {
                                 client.status("Service_Account.addGroup", {ann.account, concat("G", run, "-", index)});
                             }));
        });
        test::PipedProcess backup({test::programPath("quillbrook-service"), "--state", service.stateFolder(),
                                   "--backup", backups / "backup.tar"},
                                  {}, backups / "backup.log");
        if (backup.finish(TIME_LIMIT.count()) != 0)
            throw std::runtime_error("The backup failed: " + test::readFile(backups / "backup.log"));
        done = true;
        writer.join();
        longest.push_back(slowest * 1000);
    }
    return median(longest);
});

} // namespace
} // namespace qb::bench
