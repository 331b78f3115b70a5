// Sessions: the gateway knows one by its secret, the channel by a digest of that secret.
#pragma once

#include "base/value.h"

#include <functional>
#include <optional>
#include <string>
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

/// The session ends `lifetimeMs` after now, or sooner after a month without use.
Session openSession(Database& db, Id user, std::int64_t lifetimeMs);
void closeSession(Database& db, Id session);
/// Removes the sessions that have run out, a month without use or their lifetime over, and returns their users.
std::vector<Id> closeRunOutSessions(Database& db);

/// Counts as a use: a session ends after a month without one, and at its end however often it is used.
Session sessionWithSecret(Database& db, const std::string& secret);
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
