#include "base/digest.h"
#include "service/store/database.h"
#include "service/store/migrations.h"
#include "service/store/sessions.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

using service::Database;
using service::Session;
using service::SessionTable;
using service::Transaction;

constexpr std::int64_t LIFETIME_MS = 90LL * 24 * 3600 * 1000;

// The gateway finds every call's session in the table, never in the store: after each write that commits, the table
// holds what the store holds, whichever statement or cascade changed it, and a write that is undone leaves it as it
// was.
TEST(SessionTable, HoldsWhatTheStoreHoldsAfterEveryCommit) {
    const TemporaryFolder folder;
    Database writer(folder / "store.sqlite");
    service::migrate(writer);
    // Bare users, of no account, so that nothing else holds them.
    const auto user = [&](const std::string& name) {
        return writer.insert("INSERT INTO users (email, password_hash, name, first_name, last_name, color, created) "
                             "VALUES (?, 'x', ?, ?, ?, 0, 0)",
                             name + "@example.com", name, name, name);
    };
    const Id ann = user("ann");
    const Id bob = user("bob");
    const Session fromBefore = service::openSession(writer, ann, LIFETIME_MS);
    SessionTable table;
    table.load(writer);
    const auto write = [&](const std::function<void()>& work) {
        Transaction transaction(writer);
        work();
        table.stage(writer);
        transaction.commit();
        table.commit();
    };
    const auto found = [&](const Session& session) { return table.find(sha256Hex(session.secret)); };
    const auto stored = [&](const Session& session) {
        return writer.row("SELECT last_used, ends_at FROM sessions WHERE id = ?", session.id);
    };

    ASSERT_TRUE(found(fromBefore));
    EXPECT_EQ(found(fromBefore)->user, ann);
    Session annsOther;
    Session bobs;
    write([&] {
        annsOther = service::openSession(writer, ann, LIFETIME_MS);
        bobs = service::openSession(writer, bob, LIFETIME_MS);
    });
    ASSERT_TRUE(found(bobs));
    EXPECT_EQ(found(bobs)->id, bobs.id);
    EXPECT_EQ(found(bobs)->user, bob);
    EXPECT_EQ(found(bobs)->lastUsed, stored(bobs)->integer("last_used"));
    EXPECT_EQ(found(bobs)->endsAt, stored(bobs)->integer("ends_at"));

    write([&] { writer.run("UPDATE sessions SET last_used = 5 WHERE id = ?", bobs.id); });
    EXPECT_EQ(found(bobs)->lastUsed, 5);

    {
        Transaction undone(writer);
        service::closeSession(writer, bobs.id);
        table.discard(writer);
    }
    write([] {});
    EXPECT_TRUE(found(bobs));

    write([&] { service::closeSession(writer, fromBefore.id); });
    EXPECT_FALSE(found(fromBefore));
    EXPECT_TRUE(found(annsOther));

    // A user who goes takes his sessions with him, by the store's own cascade.
    write([&] { writer.run("DELETE FROM users WHERE id = ?", ann); });
    EXPECT_FALSE(found(annsOther));
    EXPECT_TRUE(found(bobs));

    write([&] { writer.run("DELETE FROM sessions"); });
    EXPECT_FALSE(found(bobs));
}

} // namespace
} // namespace qb::test
