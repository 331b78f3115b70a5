#include "service/api/backend.h"
#include "service/channel/channel_connection.h"
#include "service/channel/channel_loop.h"
#include "service/channel/channel_rules.h"
#include "support/environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <latch>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace qb::test {
namespace {

using namespace std::chrono_literals;
using service::Call;
using service::ChangeInRead;
using service::Database;

constexpr auto PATIENCE = 10s;

Id countOf(Database& db) {
    return db.id("SELECT count(*) FROM scratch");
}

TEST(StoreReaders, AReaderSeesCommittedRowsOnlyAndOneSnapshotThroughItsTransaction) {
    const TemporaryFolder folder;
    Database writer(folder / "store.sqlite");
    writer.runScript("CREATE TABLE scratch (id INTEGER PRIMARY KEY, text TEXT)");
    Database reader(folder / "store.sqlite", Database::Use::Reader);

    std::optional<service::Transaction> writing(writer);
    writer.run("INSERT INTO scratch (text) VALUES ('first')");
    EXPECT_EQ(countOf(reader), 0u);
    {
        service::Transaction snapshot(reader);
        EXPECT_EQ(countOf(reader), 0u);
        writing->commit();
        writing.reset();
        EXPECT_EQ(countOf(reader), 0u);
        snapshot.commit();
    }
    EXPECT_EQ(countOf(reader), 1u);
}

// The rows of a result share one block of cells, and a result of one row holds its own: each row reads its own
// cells, of every kind, and one taken out of its result keeps them after the rest is gone.
TEST(StoreRows, EachRowReadsItsOwnCellsAndOutlivesTheRestOfItsResult) {
    const TemporaryFolder folder;
    Database db(folder / "store.sqlite");
    db.runScript("CREATE TABLE scratch (id INTEGER PRIMARY KEY, text TEXT, real REAL)");
    const std::string longText(40, 'x');
    db.run("INSERT INTO scratch (text, real) VALUES (?, 0.5), (NULL, NULL), ('short', 2.25)", longText);

    EXPECT_TRUE(db.rows("SELECT * FROM scratch WHERE id > 3").empty());
    const std::optional<service::Row> alone = db.row("SELECT * FROM scratch WHERE id = 3");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->text("text"), "short");
    EXPECT_EQ(alone->number("real"), 2.25);

    std::optional<service::Row> kept;
    {
        const std::vector<service::Row> rows = db.rows("SELECT * FROM scratch ORDER BY id");
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].text("text"), longText);
        EXPECT_EQ(rows[0].number("real"), 0.5);
        EXPECT_TRUE(rows[1].isNull("text"));
        EXPECT_TRUE(rows[1].isNull("real"));
        EXPECT_EQ(rows[2].id(), 3u);
        EXPECT_EQ(rows[2].text("text"), "short");
        kept = rows[0];
    }
    EXPECT_EQ(kept->id(), 1u);
    EXPECT_EQ(kept->text("text"), longText);
    EXPECT_EQ(db.row("SELECT * FROM scratch ORDER BY id DESC")->id(), 3u);
}

// The writer's commits leave copying the log into the store to a connection of its own, so that none of them waits for
// the disk. The copy must still happen, and the log start again from its beginning once the writes leave it a moment.
TEST(StoreReaders, TheLogIsCopiedIntoTheStoreBesideTheWriterAndStartedAgain) {
    const TemporaryFolder folder;
    Database writer(folder / "store.sqlite");
    writer.runScript("CREATE TABLE scratch (id INTEGER PRIMARY KEY, text TEXT)");
    // Some 5,000 pages, each commit past SQLite's mark of 1,000 asking for a copy.
    for (int index = 0; index < 1000; ++index)
        writer.run("INSERT INTO scratch (text) VALUES (hex(randomblob(8000)))");
    ASSERT_GE(writer.logFrames(), 1000);
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (writer.logFrames() >= 1000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        writer.run("INSERT INTO scratch (text) VALUES ('after a pause')");
    }
    EXPECT_LT(writer.logFrames(), 1000);
}

// A restart of the log finds SQLite's lock for copying it taken while the writer's copier is at work, and fails at
// once rather than wait: under steady writes the copier is nearly always at work, and the log would grow unbounded.
TEST(StoreReaders, TheLogIsStartedAgainWhileItsCopyIsUnderWay) {
    const TemporaryFolder folder;
    Database writer(folder / "store.sqlite");
    writer.runScript("CREATE TABLE scratch (id INTEGER PRIMARY KEY, text TEXT)");
    for (int round = 0; round < 4; ++round) {
        writer.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                   "INSERT INTO scratch (text) SELECT hex(randomblob(2000)) FROM n");
        ASSERT_GE(writer.logFrames(), 1000);
        // Long enough for the copier to wake and start, far too short for it to copy and sync some 16,000 pages.
        std::this_thread::sleep_for(5ms);
        writer.restartLog();
        ASSERT_EQ(writer.logFrames(), 0) << "round " << round;
    }
}

TEST(StoreReaders, EveryKindOfChangeOnAReaderFailsLoudly) {
    const TemporaryFolder folder;
    Database writer(folder / "store.sqlite");
    writer.runScript("CREATE TABLE scratch (id INTEGER PRIMARY KEY, text TEXT)");
    writer.run("INSERT INTO scratch (text) VALUES ('kept')");
    Database reader(folder / "store.sqlite", Database::Use::Reader);
    for (const char* change : {"INSERT INTO scratch (text) VALUES ('new')", "UPDATE scratch SET text = 'changed'",
                               "DELETE FROM scratch", "CREATE TABLE others (id INTEGER)", "DROP TABLE scratch"}) {
        service::Transaction snapshot(reader);
        EXPECT_THROW(reader.run(change), ChangeInRead) << change;
    }
    EXPECT_EQ(writer.rows("SELECT text FROM scratch").at(0).text("text"), "kept");

    const service::ChangeWatch reading(true);
    EXPECT_THROW(service::ChangeWatch::noteChange(), ChangeInRead);
    const service::ChangeWatch writing(false);
    service::ChangeWatch::noteChange();
    EXPECT_TRUE(writing.changed());
}

class ServiceBackend : public testing::Test {
protected:
    ServiceBackend() {
        backend.transact([](Call& call) { call.db.run("CREATE TABLE scratch (id INTEGER PRIMARY KEY, text TEXT)"); });
    }

    Id scratchRows() {
        Id count = 0;
        backend.serve("count", [&](Call& call) { count = countOf(call.db); });
        return count;
    }

    TemporaryFolder folder;
    service::Site site{service::StateFolder(folder.path())};
    service::Api api;
    service::Backend backend{site, api};
};

// A write that takes its time holds up other writes, but no read: they go on, and see nothing of it until it is
// committed.
TEST_F(ServiceBackend, ReadsGoOnBesideALongWriteAndSeeItOnlyOnceCommitted) {
    std::latch written(1);
    std::promise<void> finish;
    std::thread writing([&, finished = finish.get_future()] {
        backend.transact([&](Call& call) {
            call.db.run("INSERT INTO scratch (text) VALUES ('slow')");
            written.count_down();
            finished.wait();
        });
    });
    written.wait();
    auto reads = std::async(std::launch::async, [&] {
        std::vector<Id> seen;
        for (int reader = 0; reader < 4; ++reader)
            seen.push_back(scratchRows());
        return seen;
    });
    const bool readBeside = reads.wait_for(PATIENCE) == std::future_status::ready;
    finish.set_value();
    writing.join();
    ASSERT_TRUE(readBeside);
    EXPECT_THAT(reads.get(), testing::Each(0u));
    EXPECT_EQ(scratchRows(), 1u);
}

// Work that turns out to change something is undone on the reader and done once on the writer, with what it left to
// do after the commit; from then on it goes to the writer at once, until it changes nothing.
TEST_F(ServiceBackend, WorkThatChangesRunsOnceOnTheWriterAndWhatReadsOnlyGoesBackToAReader) {
    const struct {
        std::function<void(Call&)> change;
        std::function<bool()> done;
    } changes[] = {
        {[](Call& call) { call.db.run("INSERT INTO scratch (text) VALUES ('added')"); },
         [&] { return scratchRows() == 2; }},
        {[](Call& call) { call.calls.admit(1, 2); },
         [&] {
             bool done = false;
             backend.serve("look", [&](Call& call) { done = call.calls.guestsOf(1) == std::set<Id>{2}; });
             return done;
         }},
    };
    for (const auto& [change, done] : changes) {
        bool changing = true;
        std::vector<bool> onReader;
        int stepsRun = 0;
        const auto serve = [&] {
            backend.serve("change", [&](Call& call) {
                onReader.push_back(call.db.isReader());
                call.afterCommit([&] { ++stepsRun; });
                if (changing)
                    change(call);
            });
        };
        serve();
        EXPECT_THAT(onReader, testing::ElementsAre(true, false));
        EXPECT_EQ(stepsRun, 1);
        serve();
        changing = false;
        serve();
        serve();
        EXPECT_THAT(onReader, testing::ElementsAre(true, false, false, false, true));
        EXPECT_EQ(stepsRun, 4);
        EXPECT_TRUE(done());
    }
}

// A read that took its snapshot before a write was committed sends nothing after that write's pushes: they may have
// told a recipient that he lost the access which the read still saw. It runs again, and sends what it sees then.
TEST_F(ServiceBackend, WhatAReadSendsNeverFollowsThePushesOfAWriteThatItMissed) {
    std::vector<std::string> sent;
    std::latch looked(1);
    std::promise<void> written;
    std::thread reading([&, committed = written.get_future()] {
        bool first = true;
        backend.serve("relay", [&](Call& call) {
            const Id seen = countOf(call.db);
            if (std::exchange(first, false)) {
                looked.count_down();
                committed.wait();
            }
            call.afterCommit([&, seen] { sent.push_back("a read that saw " + std::to_string(seen)); });
        });
    });
    looked.wait();
    backend.transact([&](Call& call) {
        call.db.run("INSERT INTO scratch (text) VALUES ('new')");
        call.afterCommit([&] { sent.emplace_back("the write"); });
    });
    written.set_value();
    reading.join();
    EXPECT_THAT(sent, testing::ElementsAre("the write", "a read that saw 1"));
}

// Reads that follow each other without a pause leave the log no moment to start again from its beginning; it must
// not grow with all that is written while they go on.
TEST_F(ServiceBackend, TheLogKeepsWithinBoundsBesideReadsThatNeverPause) {
    constexpr int ROWS = 4000;
    const std::string row(16 << 10, 'x');
    std::atomic<bool> writing = true;
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 4; ++reader)
        readers.emplace_back([&] {
            while (writing)
                backend.serve("count", [&](Call& call) {
                    countOf(call.db);
                    std::this_thread::sleep_for(1ms);
                });
        });
    for (int written = 0; written < ROWS; ++written)
        backend.transact([&](Call& call) { call.db.run("INSERT INTO scratch (text) VALUES (?)", row); });
    writing = false;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_LT(std::filesystem::file_size(site.folder.database() + "-wal"), ROWS * row.size());
}

// A restart of the log pauses the reads, and a write under way then may be long: the reads must not wait for it, and
// the log must still start again once it is over.
TEST_F(ServiceBackend, ReadsGoOnBesideALongWriteWhileTheLogRestarts) {
    constexpr auto WRITE_TIME = 1500ms;
    const std::string row(16 << 10, 'x');
    // Some 9,000 pages in one commit, past the length at which the log is restarted.
    backend.transact([&](Call& call) {
        for (int written = 0; written < 2200; ++written)
            call.db.run("INSERT INTO scratch (text) VALUES (?)", row);
    });
    std::latch writing(1);
    std::thread longWrite([&] {
        backend.transact([&](Call& call) {
            call.db.run("INSERT INTO scratch (text) VALUES ('long')");
            writing.count_down();
            std::this_thread::sleep_for(WRITE_TIME);
        });
    });
    writing.wait();
    auto longestRead = 0ms;
    for (const auto began = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - began < WRITE_TIME;) {
        const auto asked = std::chrono::steady_clock::now();
        scratchRows();
        longestRead =
            std::max(longestRead,
                     std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked));
        std::this_thread::sleep_for(10ms);
    }
    longWrite.join();
    EXPECT_LT(longestRead, WRITE_TIME / 3);

    int frames = 0;
    for (const auto deadline = std::chrono::steady_clock::now() + PATIENCE; std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(10ms)) {
        backend.transact([&](Call& call) { frames = call.db.logFrames(); });
        if (frames < 1000)
            break;
    }
    EXPECT_LT(frames, 1000);
}

TEST_F(ServiceBackend, WorkThatFailsRunsNothingAfterIt) {
    int stepsRun = 0;
    const std::function<void(const std::function<void(Call&)>&)> ways[] = {
        [&](const auto& work) { backend.transact(work); },
        [&](const auto& work) { backend.serve("failing", work); },
    };
    for (const auto& way : ways) {
        EXPECT_THROW(way([&](Call& call) {
                         call.afterCommit([&] { ++stepsRun; });
                         call.push({call.user()}, "noteAdded");
                         call.db.run("INSERT INTO scratch (text) VALUES ('undone')");
                         throw std::runtime_error("The work failed.");
                     }),
                     std::runtime_error);
    }
    EXPECT_EQ(stepsRun, 0);
    EXPECT_EQ(scratchRows(), 0u);
}

// Who is online changes with the write that says so: nobody sees an arrival before its commit, a read sees it after,
// and an arrival whose work is undone leaves nobody online.
TEST_F(ServiceBackend, PresenceChangesShowOnlyOnceTheirWriteIsCommitted) {
    service::ChannelLoop loop([](auto) { return nullptr; });
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
    const auto socket = std::make_shared<service::ChannelSocket>(loop, ends[0], "127.0.0.1");
    const service::ChannelLogin login{
        .application = std::string(service::CHANNEL_APPLICATION), .userId = 7, .peerId = "peer7", .proof = "proof"};
    const auto channel = std::make_shared<service::ChannelConnection>(socket, login, 7, ObjectEncoding::AMF3);
    const auto online = [&] {
        bool seen = false;
        backend.serve("look", [&](Call& call) { seen = call.presence.isOnline(7); });
        return seen;
    };
    const auto arrive = [&](Call& call) {
        call.session = {.id = 1, .user = 7};
        service::Presence::Acquaintances known(call.db);
        call.presence.arrive(call, channel, known);
        EXPECT_TRUE(call.presence.isOnline(7));
    };

    EXPECT_THROW(backend.transact([&](Call& call) {
        arrive(call);
        throw std::runtime_error("undone");
    }),
                 std::runtime_error);
    EXPECT_FALSE(online());

    std::latch arrived(1);
    std::promise<void> finish;
    std::thread writing([&, finished = finish.get_future()] {
        backend.transact([&](Call& call) {
            arrive(call);
            arrived.count_down();
            finished.wait();
        });
    });
    arrived.wait();
    const bool seenBefore = online();
    finish.set_value();
    writing.join();
    EXPECT_FALSE(seenBefore);
    EXPECT_TRUE(online());
    ::close(ends[1]);
}

} // namespace
} // namespace qb::test
