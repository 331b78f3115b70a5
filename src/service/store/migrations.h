// Brings a store up to date with the scripts in service/schema.
#pragma once

#include <span>
#include <string_view>

namespace qb::service {

class Database;

struct Migration {
    std::string_view name;
    std::string_view script;
};

/// The files of service/schema in the order of their names; the build generates the definition.
std::span<const Migration> schemaMigrations();

/// Runs, each in a transaction, the migrations whose names the store has not recorded yet.
void migrate(Database& db, std::span<const Migration> migrations = schemaMigrations());

} // namespace qb::service
