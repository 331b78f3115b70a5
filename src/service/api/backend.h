// The state that all threads share: the store and who is online, behind one lock.
#pragma once

#include "service/api/api.h"
#include "service/api/call.h"
#include "service/api/live_calls.h"
#include "service/api/password_guard.h"
#include "service/api/presence.h"

#include <mutex>

namespace qb::service {

class Backend {
public:
    /// Opens the store and brings it up to date.
    Backend(const Site& site, const Api& api);

    const Site& site() const { return _site; }
    const Api& api() const { return _api; }
    /// Has a lock of its own, so that it is asked before the store is taken.
    PasswordGuard& passwordGuard() { return _passwordGuard; }

    /// Runs `work` alone, in one transaction, then sends its pushes. An exception undoes it and is passed on.
    /// Never to be used from inside another.
    void transact(const std::function<void(Call&)>& work);

    /// Called when a content begins to wait for conversion.
    std::function<void()> onConversionWanted = [] {};
    /// Called without the lock, after a call that asked for it.
    std::function<void()> onRecheckPlayers = [] {};

private:
    friend class Call;

    const Site& _site;
    const Api& _api;
    std::mutex _lock;
    Database _db;
    Presence _presence;
    LiveCalls _calls;
    PasswordGuard _passwordGuard;
};

} // namespace qb::service
