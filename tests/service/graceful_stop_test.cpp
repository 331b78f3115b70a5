#include "base/text.h"
#include "service/api/password_guard.h"
#include "service/store/database.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <thread>

namespace qb::test {
namespace {

constexpr int WRITERS = 6;
/// Writes answered before the stop, so that it falls among many in flight.
constexpr int ANSWERED_BEFORE_STOP = 60;
/// Bounds each writer, should the stop never reach it.
constexpr int MOST_WRITES = 2000;

/// Names of the groups whose creation was answered with 200, from all writers.
class Answered {
public:
    void add(const std::string& name) {
        const std::lock_guard lock(_mutex);
        _names.push_back(name);
        _changed.notify_all();
    }

    void writerEnded() {
        const std::lock_guard lock(_mutex);
        ++_ended;
        _changed.notify_all();
    }

    /// Or until every writer has given up.
    void waitForCount(std::size_t count) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _names.size() >= count || _ended == WRITERS; });
    }

    std::vector<std::string> names() {
        const std::lock_guard lock(_mutex);
        return _names;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _names;
    int _ended = 0;
};

// Each writer goes on until the service no longer answers, so that SIGTERM lands while calls are being handled.
void writeUntilRefused(ServiceClient& client, Id account, int writer, Answered& answered) {
    for (int index = 0; index < MOST_WRITES; ++index) {
        const std::string name = concat("Group ", writer, "-", index);
        try {
            if (client.status("Service_Account.addGroup", {account, name}) == 200)
                answered.add(name);
        } catch (const std::runtime_error&) {
            return;
        }
    }
}

TEST(ServiceStop, SigtermDuringWritesLosesNothingThatWasAnswered) {
    ServiceProcess service;
    const TestUser ann = service.addUser("Ann");
    std::vector<std::unique_ptr<ServiceClient>> clients;
    for (int writer = 0; writer < WRITERS; ++writer) {
        clients.push_back(std::make_unique<ServiceClient>(service));
        clients.back()->signIn(ann);
    }

    Answered answered;
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < WRITERS; ++writer)
        writers.emplace_back([&, writer] {
            writeUntilRefused(*clients[writer], ann.account, writer, answered);
            answered.writerEnded();
        });
    answered.waitForCount(ANSWERED_BEFORE_STOP);
    service.stop();
    writers.clear();

    service.start();
    const std::vector<std::string> confirmed = answered.names();
    std::vector<std::string> stored;
    for (const std::string& name : confirmed)
        if (service.db().exists("SELECT 1 FROM user_groups WHERE name = ?", name))
            stored.push_back(name);
    EXPECT_EQ(stored, confirmed);
    EXPECT_GE(confirmed.size(), static_cast<std::size_t>(ANSWERED_BEFORE_STOP));
    EXPECT_EQ(service.errors(), "");
}

// A stop waited for every answer that waited for a password's check, and each source may have its free checks
// waiting at once: ten sources' made it take half a minute, past a service manager's patience, for answers that
// could no longer be sent.
TEST(ServiceStop, SigtermWhileManySourcesWaitForTheirChecksEndsAtOnce) {
    using Clock = std::chrono::steady_clock;
    constexpr int SOURCES = 10;
    ServiceProcess service({}, Hashes::Real);
    {
        std::vector<std::jthread> guessers;
        for (int source = 0; source < SOURCES; ++source)
            for (int check = 0; check < service::PasswordGuard::PER_SOURCE.free; ++check)
                guessers.emplace_back([&, source, check] {
                    ServiceClient guesser(service);
                    guesser.callFrom(concat("127.0.0.", source + 2));
                    try {
                        guesser.status("Service_Auth.login", {concat("s", source, "-", check, "@example.com"), "x"});
                    } catch (const std::runtime_error&) {
                    }
                });
        // Long enough for the checks to be in, short of most of them being done.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const Clock::time_point start = Clock::now();
        service.stop();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    }
    EXPECT_EQ(service.errors(), "");
}

TEST(ServiceStop, SighupLeavesItServing) {
    ServiceProcess service;
    const TestUser ann = service.addUser("Ann");
    ::kill(service.processId(), SIGHUP);
    ServiceClient client(service);
    client.signIn(ann);
    EXPECT_EQ(service.state(), "running");
}

} // namespace
} // namespace qb::test
