// The state that all threads share: the store, who is online and who is in a call with whom.
#pragma once

#include "service/api/alarms.h"
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/api/hashing_queue.h"
#include "service/api/live_calls.h"
#include "service/api/password_guard.h"
#include "service/api/presence.h"
#include "service/store/reader_pool.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace qb::service {

class Backend {
public:
    /// Opens the store and brings it up to date.
    Backend(const Site& site, const Api& api);

    const Site& site() const { return _site; }
    const Api& api() const { return _api; }
    /// Has a lock of its own, so that it is asked before the store is taken.
    PasswordGuard& passwordGuard() { return _passwordGuard; }
    /// Where password checks wait for the threads that hash.
    HashingQueue& hashing() { return _hashing; }
    /// For the time limits of what waits on clients.
    Alarms& alarms() { return _alarms; }

    /// Runs `work` on the writer, alone, in one transaction, then sends its pushes. An exception undoes it and is
    /// passed on. Never to be used from inside another, nor from a step that runs after one.
    void transact(const std::function<void(Call&)>& work);
    /// As `transact`, but work that only reads runs on a reader, in a snapshot of what was committed and beside
    /// the writer and other readers. Whether it reads only is learnt from what the work of that `kind` did the last
    /// time: work that tries a change on a reader is undone there and runs again on the writer, as does work with
    /// something to send whose snapshot missed a write that was committed meanwhile.
    void serve(const std::string& kind, const std::function<void(Call&)>& work);

    /// Called when a content begins to wait for conversion.
    std::function<void()> onConversionWanted = [] {};
    /// Called without the lock, after a call that asked for it.
    std::function<void()> onRecheckPlayers = [] {};

private:
    friend class Call;

    /// Returns whether the work tried a change, even one that found nothing to change: a reader could not have done it.
    bool write(const std::function<void(Call&)>& work);
    /// False, with nothing done after it, when it has something to send and a write was committed since its snapshot.
    bool read(const std::function<void(Call&)>& work);
    /// Does what a committed call left to do, holding `sending` when it has any, which keeps the order of the commits.
    void finish(Call& call, std::unique_lock<std::mutex> sending);
    void restartLog();
    void restartLogs(const std::stop_token& stop);
    bool writes(const std::string& kind);
    void learn(const std::string& kind, bool writes);
    /// What a call on `db` may take from the shared records, the numbers of all kinds read at once.
    SharedStamps stamps(const Database& db);

    const Site& _site;
    const Api& _api;
    /// Held from before a write begins until it is committed.
    std::mutex _lock;
    Database _db;
    ReaderPool _readers;
    /// Held while committed work sends its pushes, so that they go out in the order of the commits.
    std::mutex _sending;
    /// Writes committed that changed something, counted under `_sending`.
    std::atomic<std::uint64_t> _commits = 0;
    std::mutex _kindsLock;
    std::set<std::string, std::less<>> _writingKinds;
    SharedRecords _userRecords{"users", Database::Counted::Users};
    SharedRecords _threads{"threads", Database::Counted::Threads, std::string(Records::THREADS_STATE)};
    SharedRecords _drawings{"drawings", Database::Counted::Drawings, std::string(Records::DRAWINGS_STATE)};
    /// With the number of users' records, whose names and colours they show. Written plainly: a file's participants
    /// are a short list of small records, which each answer refers to the names and traits that it holds before them.
    SharedRecords _responders{"users", Database::Counted::Responders, std::string(Records::RESPONDERS_STATE),
                              SharedRecords::Encodings::None};
    /// With the number of users' records too, which the lists hold. Written plainly: an answer holds a list of its
    /// own, with the viewer's own record in his place, and the members' records keep their encodings.
    SharedRecords _members{"users", Database::Counted::Members, std::string(Records::MEMBERS_STATE),
                           SharedRecords::Encodings::None};
    /// The members of places, for the pushes about what lies in them.
    Audiences _audiences;
    /// Kept true by `write`.
    SessionTable _sessions;
    Presence _presence;
    LiveCalls _calls;
    PasswordGuard _passwordGuard;
    /// Ends before the guard, whose attempts its checks settle.
    HashingQueue _hashing;
    /// Ends first, so that no step runs while the rest goes.
    Alarms _alarms;
    /// Restarts the log once a write left it long (`restartLog`), apart from that write's answer, which waited for
    /// the reads in progress to end. Stops before the rest goes.
    std::mutex _restartLock;
    std::condition_variable_any _restartWanted;
    bool _restartDue = false;
    std::jthread _logRestarts;
};

} // namespace qb::service
