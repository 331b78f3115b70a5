#include "service/api/backend.h"

#include "service/store/migrations.h"
#include "service/system/crypto.h"
#include "service/system/log.h"
#include "service/system/time.h"

#include <thread>

namespace qb::service {
namespace {

// Enough readers for every core to read at once; more only wait for the disk and for each other.
constexpr std::size_t MOST_READERS = 16;
// A log of eight times the length at which SQLite copies it into the store, some 32 MB.
constexpr int LONGEST_LOG = 8000;
// Past this, some 56 MB, a write that finds it so restarts it itself, waiting as the restart does for the reads in
// progress: writes quicker than the restarts, beside a long read, would otherwise grow it without end.
constexpr int LONGEST_LOG_WAITED_FOR = LONGEST_LOG * 7 / 4;
// The pauses of the reads for a restart of the log that find a write under way, the last of which waits for it.
constexpr int RESTART_TRIES = 3;

std::size_t readerCount() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, MOST_READERS);
}

} // namespace

Backend::Backend(const Site& site, const Api& api)
    : _site(site), _api(api), _db(site.folder.database()), _readers(site.folder.database(), readerCount()),
      _passwordGuard(std::chrono::milliseconds(site.lockoutMs), _alarms), _hashing(hashesAtOnce()) {
    migrate(_db);
    _db.run("UPDATE users SET last_online = ? WHERE last_online IS NULL", nowMs());
    _sessions.load(_db);
    _logRestarts = std::jthread([this](const std::stop_token& stop) { restartLogs(stop); });
}

void Backend::transact(const std::function<void(Call&)>& work) {
    write(work);
}

void Backend::serve(const std::string& kind, const std::function<void(Call&)>& work) {
    if (!writes(kind)) {
        try {
            if (read(work))
                return;
        } catch (const ChangeInRead&) {
        }
    }
    learn(kind, write(work));
}

SharedStamps Backend::stamps(const Database& db) {
    const auto states = std::make_shared<SharedRecords::States>();
    return {_userRecords.stamp(db, states), _threads.stamp(db, states), _drawings.stamp(db, states),
            _responders.stamp(db, states), _members.stamp(db, states)};
}

bool Backend::write(const std::function<void(Call&)>& work) {
    std::unique_lock lock(_lock);
    Call call(*this, _db);
    call.shared = stamps(_db);
    const ChangeWatch watch(false);
    Transaction transaction(_db);
    _presence.begin();
    const std::uint64_t writesBefore = _db.writesTried();
    try {
        work(call);
        _sessions.stage(_db);
    } catch (...) {
        _presence.discard();
        _sessions.discard(_db);
        throw;
    }
    const bool changed = watch.changed() || _db.writesTried() != writesBefore;
    // Taken before the commit, so that a read which sees this work sends what it sends after this work's pushes.
    std::unique_lock sending(_sending);
    try {
        transaction.commit();
    } catch (...) {
        _presence.discard();
        _sessions.discard(_db);
        throw;
    }
    // Before the answer goes, so that the caller's next call finds the sessions as this one left them.
    _sessions.commit();
    // Before the count, so that a read which sees the new presence but missed the commit runs again.
    _presence.commit();
    if (changed)
        ++_commits;
    const int logFrames = _db.logFrames();
    lock.unlock();
    finish(call, std::move(sending));
    if (logFrames >= LONGEST_LOG_WAITED_FOR) {
        restartLog();
    } else if (logFrames >= LONGEST_LOG) {
        const std::scoped_lock wanting(_restartLock);
        _restartDue = true;
        _restartWanted.notify_one();
    }
    return changed;
}

// Readers that overlap without a pause never leave SQLite a moment to start the log again, which would grow for as
// long as the service is busy: once it is long, reads wait for the reads in progress to end and for its restart.
// Writes wait only for the restart: the log is copied and the reads in progress are waited for before the writer is
// taken, where a restart under it waited for the copier's copy and for the longest read, and then made the rest of the
// copy itself, while every write waited (some 250 ms at a time beside an import of thousands of files, whose answer is
// one long read). Nor do reads wait for a write under way when they are paused, which may be a long one: they go on
// again while it ends, and only the last of `RESTART_TRIES` pauses waits for it.
void Backend::restartLog() {
    _db.copyLogAside();
    for (int tried = 1;; ++tried) {
        {
            const ReaderPool::Pause pause(_readers);
            // Again, for what the reads that were waited for kept from the copy.
            _db.copyLogAside();
            std::unique_lock lock(_lock, std::try_to_lock);
            if (!lock && tried == RESTART_TRIES)
                lock.lock();
            if (lock) {
                if (_db.logFrames() >= LONGEST_LOG)
                    _db.restartLog();
                return;
            }
        }
        const std::scoped_lock written(_lock);
        if (_db.logFrames() < LONGEST_LOG)
            return;
    }
}

void Backend::restartLogs(const std::stop_token& stop) {
    std::unique_lock held(_restartLock);
    while (_restartWanted.wait(held, stop, [this] { return _restartDue; })) {
        _restartDue = false;
        held.unlock();
        try {
            restartLog();
        } catch (const std::exception& error) {
            logFailure("restarting the log", error.what());
        }
        held.lock();
    }
}

bool Backend::read(const std::function<void(Call&)>& work) {
    const ReaderPool::Lease reader = _readers.take();
    Call call(*this, *reader);
    // Read before the snapshot is taken: a write that commits in between only costs a needless second run.
    const std::uint64_t commitsBefore = _commits;
    call.shared = stamps(*reader);
    {
        const ChangeWatch watch(true);
        Transaction transaction(*reader);
        work(call);
        transaction.commit();
    }
    call.gatherPushes();
    if (call._afterCommit.empty()) {
        finish(call, {});
        return true;
    }
    // What a snapshot saw must not be sent after the pushes of a write that it missed: they may have told of a change
    // that it contradicts, such as the end of a recipient's access.
    std::unique_lock sending(_sending);
    if (_commits != commitsBefore)
        return false;
    finish(call, std::move(sending));
    return true;
}

// The next write may begin as soon as this one is committed, but its pushes wait for these.
void Backend::finish(Call& call, std::unique_lock<std::mutex> sending) {
    call.gatherPushes();
    for (const auto& step : call._afterCommit)
        step();
    if (sending)
        sending.unlock();
    if (call._recheckPlayers)
        onRecheckPlayers();
}

bool Backend::writes(const std::string& kind) {
    const std::scoped_lock lock(_kindsLock);
    return _writingKinds.contains(kind);
}

void Backend::learn(const std::string& kind, bool writes) {
    const std::scoped_lock lock(_kindsLock);
    if (writes)
        _writingKinds.insert(kind);
    else
        _writingKinds.erase(kind);
}

} // namespace qb::service
