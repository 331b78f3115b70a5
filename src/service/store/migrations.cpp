/*
 * Applies each script at most once, because its name is recorded in the same transaction that runs
 * it, so a script that throws leaves no name behind.
 */
#include "service/store/migrations.h"

#include "service/store/database.h"

namespace qb::service {

void migrate(Database& db, std::span<const Migration> migrations) {
    db.run("CREATE TABLE IF NOT EXISTS migrations (name TEXT PRIMARY KEY)");
    for (const Migration& migration : migrations) {
        Transaction transaction(db);
        if (db.run("INSERT OR IGNORE INTO migrations VALUES (?)", migration.name) == 0)
            continue;
        db.runScript(std::string(migration.script));
        transaction.commit();
    }
}

} // namespace qb::service
