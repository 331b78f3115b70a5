/*
 * Opens, finds and ends sessions in the `sessions` rows, and mirrors those rows in memory so that
 * a secret is looked up by its digest. A write reaches the mirror in two steps: stage() rereads
 * the changed rows within the transaction, then commit() applies them, or discard() forgets them.
 * The plain secret leaves openSession once, and the store gets only digests of it. Lookups that
 * count as a use end in `resumed`, which applies both time limits.
 */
#include "service/store/sessions.h"

#include "base/digest.h"
#include "base/text.h"
#include "service/store/database.h"
#include "service/system/crypto.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

constexpr std::int64_t IDLE_LIFETIME_MS = 30 * DAY_MS;

constexpr std::string_view TABLE_COLUMNS = "id, cookie_digest, user_id, last_used, ends_at";

SessionTable::Entry entryOf(const Row& row) {
    return {row.id(), row.id("user_id"), row.integer("last_used"), row.integer("ends_at")};
}

Session resumed(Database& db, const std::optional<SessionTable::Entry>& entry, const std::string& secret) {
    const std::int64_t now = nowMs();
    // last_used is renewed only once it is over a day old, so it can lag the real last use by a
    // day: a session may end 29 days after its last call rather than 30.
    if (!entry || entry->lastUsed < now - IDLE_LIFETIME_MS || entry->endsAt <= now)
        return {};
    // Clients check their session every few seconds, which must not be a write each time.
    if (entry->lastUsed < now - DAY_MS)
        db.run("UPDATE sessions SET last_used = ? WHERE id = ?", now, entry->id);
    return {entry->id, entry->user, secret};
}

Session resumed(Database& db, const std::optional<Row>& row, const std::string& secret) {
    return resumed(db, row ? std::optional(entryOf(*row)) : std::nullopt, secret);
}

} // namespace

void SessionTable::load(Database& writer) {
    const std::unique_lock lock(_lock);
    _byDigest.clear();
    _digests.clear();
    for (const Row& row : writer.rows(concat("SELECT ", TABLE_COLUMNS, " FROM sessions")))
        put(row.text("cookie_digest"), entryOf(row));
    // The ids noted so far are taken and ignored, since the rows just read already show those
    // changes.
    writer.takeChangedSessions();
}

std::optional<SessionTable::Entry> SessionTable::find(std::string_view cookieDigest) const {
    const std::shared_lock lock(_lock);
    const auto found = _byDigest.find(std::string(cookieDigest));
    if (found == _byDigest.end())
        return std::nullopt;
    return found->second;
}

// `_staged` is used here, in commit() and in discard() without `_lock`, so these three must not
// run at the same time as one another.
void SessionTable::stage(Database& writer) {
    _staged.clear();
    for (const Id id : writer.takeChangedSessions()) {
        // A row that is not found was deleted, and is staged as a change without a row.
        const std::optional<Row> row = writer.row(concat("SELECT ", TABLE_COLUMNS, " FROM sessions WHERE id = ?"), id);
        _staged.push_back(
            {id, row ? std::optional(std::pair(row->text("cookie_digest"), entryOf(*row))) : std::nullopt});
    }
}

void SessionTable::commit() {
    if (_staged.empty())
        return;
    // One exclusive lock for the whole batch, so that find() sees all of a transaction's changes
    // or none.
    const std::unique_lock lock(_lock);
    for (Change& change : _staged) {
        // Dropped even when the row is put back: had its digest changed, the old one would
        // otherwise still find the session.
        drop(change.id);
        if (change.row)
            put(std::move(change.row->first), change.row->second);
    }
    _staged.clear();
}

void SessionTable::discard(Database& writer) {
    _staged.clear();
    writer.takeChangedSessions();
}

void SessionTable::put(std::string digest, const Entry& entry) {
    // Copies the digest before the next line moves it away.
    _digests.insert_or_assign(entry.id, digest);
    _byDigest.insert_or_assign(std::move(digest), entry);
}

void SessionTable::drop(Id id) {
    const auto digest = _digests.find(id);
    if (digest == _digests.end())
        return;
    // `digest` points into `_digests`, so the entry there has to be erased last.
    _byDigest.erase(digest->second);
    _digests.erase(digest);
}

Session openSession(Database& db, Id user, std::int64_t lifetimeMs) {
    const std::int64_t now = nowMs();
    const std::string secret = randomToken();
    // The channel's proof is itself a digest of the secret and is hashed once more for the row,
    // which is why sessionWithProof hashes what it is given.
    const Id id =
        db.insert("INSERT INTO sessions (cookie_digest, channel_digest, user_id, last_used, ends_at) "
                  "VALUES (?, ?, ?, ?, ?)",
                  sha256Hex(secret), sha256Hex(sha256Hex("channel:" + secret)), orNull(user), now, now + lifetimeMs);
    // A client that starts again signs in again, leaving its last session unused; and one who knows his password
    // could sign in without end, each session a row of the store and an entry of the table in memory.
    if (user)
        db.run("DELETE FROM sessions WHERE user_id = ?1 AND id NOT IN "
               "(SELECT id FROM sessions WHERE user_id = ?1 ORDER BY last_used DESC, id DESC LIMIT ?2)",
               user, MOST_SESSIONS_PER_USER);
    return {id, user, secret};
}

void closeSession(Database& db, Id session) {
    db.run("DELETE FROM sessions WHERE id = ?", session);
}

std::vector<Id> closeRunOutSessions(Database& db) {
    const std::int64_t now = nowMs();
    // The same limits as in `resumed`, so what is deleted here could no longer be resumed anyway.
    return db.ids("DELETE FROM sessions WHERE last_used < ? OR ends_at <= ? RETURNING user_id", now - IDLE_LIFETIME_MS,
                  now);
}

Session sessionWithSecret(const SessionTable& sessions, Database& db, const std::string& secret) {
    // Every call of the gateway begins here.
    return resumed(db, sessions.find(sha256Hex(secret)), secret);
}

// `belongs` is given the stored cookie digest, as the secret is not known here, and the session
// returned has an empty secret.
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

// Looks only for the row, not at the time limits: a session that has run out counts until its row
// is deleted.
bool isOpen(Database& db, Id session) {
    return db.exists("SELECT 1 FROM sessions WHERE id = ?", session);
}

std::optional<Row> signedInSession(Database& db, Id session) {
    const std::int64_t now = nowMs();
    return db.row("SELECT * FROM sessions WHERE id = ? AND user_id IS NOT NULL AND last_used >= ? AND ends_at > ?",
                  session, now - IDLE_LIFETIME_MS, now);
}

bool isReconnection(Database& db, Id session, const std::string& peerIdentity) {
    // IS NOT also compares with NULL, so a first identity counts as a change. No row changed means
    // that the same identity was there already, provided that the session exists.
    return db.run("UPDATE sessions SET peer_identity = ?1 WHERE id = ?2 AND peer_identity IS NOT ?1", peerIdentity,
                  session) == 0;
}

} // namespace qb::service
