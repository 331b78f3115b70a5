#include "service/store/sessions.h"

#include "base/digest.h"
#include "service/store/database.h"
#include "service/system/crypto.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

constexpr std::int64_t IDLE_LIFETIME_MS = 30 * DAY_MS;

bool isOpenAt(const Row& row, std::int64_t now) {
    return row.integer("last_used") >= now - IDLE_LIFETIME_MS && row.integer("ends_at") > now;
}

Session resumed(Database& db, const std::optional<Row>& row, const std::string& secret) {
    const std::int64_t now = nowMs();
    if (!row || !isOpenAt(*row, now))
        return {};
    // Clients check their session every few seconds, which must not be a write each time.
    if (row->integer("last_used") < now - DAY_MS)
        db.run("UPDATE sessions SET last_used = ? WHERE id = ?", now, row->id());
    return {row->id(), row->id("user_id"), secret};
}

} // namespace

Session openSession(Database& db, Id user, std::int64_t lifetimeMs) {
    const std::int64_t now = nowMs();
    const std::string secret = randomToken();
    const Id id =
        db.insert("INSERT INTO sessions (cookie_digest, channel_digest, user_id, last_used, ends_at) "
                  "VALUES (?, ?, ?, ?, ?)",
                  sha256Hex(secret), sha256Hex(sha256Hex("channel:" + secret)), orNull(user), now, now + lifetimeMs);
    return {id, user, secret};
}

void closeSession(Database& db, Id session) {
    db.run("DELETE FROM sessions WHERE id = ?", session);
}

std::vector<Id> closeRunOutSessions(Database& db) {
    const std::int64_t now = nowMs();
    return db.ids("DELETE FROM sessions WHERE last_used < ? OR ends_at <= ? RETURNING user_id", now - IDLE_LIFETIME_MS,
                  now);
}

Session sessionWithSecret(Database& db, const std::string& secret) {
    // Every call of the gateway begins here: only what `resumed` reads, all of it in `sessions_by_cookie`.
    return resumed(db,
                   db.row("SELECT id, user_id, last_used, ends_at FROM sessions INDEXED BY sessions_by_cookie "
                          "WHERE cookie_digest = ?",
                          sha256Hex(secret)),
                   secret);
}

Session sessionOfUser(Database& db, Id user, const std::function<bool(const std::string& digest)>& belongs) {
    const std::int64_t now = nowMs();
    for (const Row& row : db.rows("SELECT * FROM sessions WHERE user_id = ? AND last_used >= ? AND ends_at > ?", user,
                                  now - IDLE_LIFETIME_MS, now))
        if (belongs(row.text("cookie_digest")))
            return resumed(db, row, {});
    return {};
}

Session sessionWithProof(Database& db, const std::string& proof) {
    return resumed(db, db.row("SELECT * FROM sessions WHERE channel_digest = ?", sha256Hex(proof)), {});
}

bool isOpen(Database& db, Id session) {
    return db.exists("SELECT 1 FROM sessions WHERE id = ?", session);
}

std::optional<Row> signedInSession(Database& db, Id session) {
    const std::int64_t now = nowMs();
    return db.row("SELECT * FROM sessions WHERE id = ? AND user_id IS NOT NULL AND last_used >= ? AND ends_at > ?",
                  session, now - IDLE_LIFETIME_MS, now);
}

bool isReconnection(Database& db, Id session, const std::string& peerIdentity) {
    return db.run("UPDATE sessions SET peer_identity = ?1 WHERE id = ?2 AND peer_identity IS NOT ?1", peerIdentity,
                  session) == 0;
}

} // namespace qb::service
