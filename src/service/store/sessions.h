// Sessions: the gateway knows one by its secret, the channel by a digest of that secret.
#pragma once

#include "base/value.h"

#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qb::service {

class Database;
class Row;

struct Session {
    /// The row in `sessions`; 0 when there is no session.
    Id id = 0;
    /// 0 until somebody has signed in.
    Id user = 0;
    /// What clients call `sessionId`. Never stored, and empty on the channel.
    std::string secret;
};

/// The sessions as the store has them, by the digests of their cookies, so that a call finds its own without a read
/// of the store. The writer keeps it true: whatever a write changes in `sessions`, by any statement or cascade, it
/// reads again before its commit and puts here once it is committed, before its answer goes.
class SessionTable {
public:
    struct Entry {
        Id id = 0;
        Id user = 0;
        std::int64_t lastUsed = 0;
        std::int64_t endsAt = 0;
    };

    /// Reads them all, before any call.
    void load(Database& writer);
    std::optional<Entry> find(std::string_view cookieDigest) const;
    /// On the writer, in its transaction: reads again the sessions that it changed.
    void stage(Database& writer);
    /// Once the transaction is committed.
    void commit();
    /// Once it is undone: what it changed is as it was.
    void discard(Database& writer);

private:
    struct Change {
        Id id;
        /// Empty when the session is gone.
        std::optional<std::pair<std::string, Entry>> row;
    };
    void put(std::string digest, const Entry& entry);
    void drop(Id id);

    mutable std::shared_mutex _lock;
    std::unordered_map<std::string, Entry> _byDigest;
    std::unordered_map<Id, std::string> _digests;
    std::vector<Change> _staged;
};

/// A user's sessions beyond these, those he used least lately, end as he opens another.
inline constexpr int MOST_SESSIONS_PER_USER = 64;

/// The session ends `lifetimeMs` after now, or sooner after a month without use.
Session openSession(Database& db, Id user, std::int64_t lifetimeMs);
void closeSession(Database& db, Id session);
/// Removes the sessions that have run out, a month without use or their lifetime over, and returns their users.
std::vector<Id> closeRunOutSessions(Database& db);

/// Counts as a use: a session ends after a month without one, and at its end however often it is used. Found in the
/// table; `db` writes the use when it is due.
Session sessionWithSecret(const SessionTable& sessions, Database& db, const std::string& secret);
/// The open session of `user` whose secret's digest `belongs` accepts, or none. Counts as a use.
Session sessionOfUser(Database& db, Id user, const std::function<bool(const std::string& digest)>& belongs);
/// `proof` is sha256Hex("channel:" + secret).
Session sessionWithProof(Database& db, const std::string& proof);
bool isOpen(Database& db, Id session);
/// The row of a session that is still open and has a user, without counting as a use.
std::optional<Row> signedInSession(Database& db, Id session);
/// Records the peer identity of a new channel connection. True when the session's last one had the same.
bool isReconnection(Database& db, Id session, const std::string& peerIdentity);

} // namespace qb::service
