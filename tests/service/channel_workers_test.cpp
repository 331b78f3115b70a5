#include "service/channel/channel_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace qb::test {
namespace {

using namespace std::chrono_literals;

// Tasks queued from many threads at once, each queuing one more from its worker: every one runs once, none waits for
// a wake that went to nobody, and `stop` runs what the last of them queued.
TEST(ChannelWorkers, TasksQueuedFromManyThreadsAllRunOnceAndNoneIsLeftAsleep) {
    constexpr int PRODUCERS = 8;
    constexpr int EACH = 2000;
    service::ChannelWorkers workers(4);
    workers.start();
    std::atomic<int> ran = 0;
    std::mutex lock;
    std::condition_variable allRan;
    const auto done = [&] {
        if (++ran == 2 * PRODUCERS * EACH) {
            const std::scoped_lock held(lock);
            allRan.notify_all();
        }
    };
    std::vector<std::thread> producers;
    for (int producer = 0; producer < PRODUCERS; ++producer) {
        producers.emplace_back([&] {
            for (int task = 0; task < EACH; ++task) {
                workers.run([&] {
                    done();
                    workers.run(done);
                });
                if (task % 64 == 0)
                    std::this_thread::yield();
            }
        });
    }
    for (std::thread& producer : producers)
        producer.join();
    {
        std::unique_lock held(lock);
        EXPECT_TRUE(allRan.wait_for(held, 30s, [&] { return ran == 2 * PRODUCERS * EACH; })) << ran << " ran";
    }
    workers.stop();
    EXPECT_EQ(ran, 2 * PRODUCERS * EACH);
}

} // namespace
} // namespace qb::test
