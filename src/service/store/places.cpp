/*
 * Creates the three levels of places and keeps their member rows. A new company or project copies
 * its first members, with their roles, from the place directly above it, so the parent's rows must
 * exist first. Later changes go through grants and revocations, whose SQL passes over rows with
 * the owner role.
 */
#include "service/store/places.h"

#include "service/store/database.h"
#include "service/store/items.h"

#include <algorithm>

namespace qb::service {
namespace {

// A user who is already a member keeps his row, role and group unchanged. For a company or project
// `mainGroup` finds no row, so the group is stored as NULL.
void join(Database& db, Id user, Id place, Role role) {
    db.run("INSERT OR IGNORE INTO members (place_id, user_id, role, group_id) VALUES (?, ?, ?, ?)", place, user, role,
           orNull(mainGroup(db, place)));
}

/// A place that the files and calendar pages may list, and the members that it takes from the place above it: the
/// creator, those of the role given, and those the query picks besides.
struct ListedKind {
    Kind kind;
    std::string_view insert;
    std::string_view inherit;
    Role role;
};

// A company takes the account's administrators and owner and adds them to each new project of its own; a project takes
// those and the company's owner.
constexpr ListedKind COMPANY{
    Kind::Company, "INSERT INTO companies (id, is_file, is_calendar) VALUES (?, ?, ?)",
    "INSERT INTO members (place_id, user_id, role, is_auto_add) SELECT ?, user_id, role, 1 FROM members "
    "WHERE place_id = ? AND (role >= ? OR user_id = ?)",
    Role::Administrator};
// The company insert sets `is_auto_add` to 1 on each row it copies, the creator's included, so
// whoever joined a company at its making also enters its later projects until `setAutoAdd` clears
// the flag.
constexpr ListedKind PROJECT{Kind::Project, "INSERT INTO projects (id, is_file, is_calendar) VALUES (?, ?, ?)",
                             "INSERT INTO members (place_id, user_id, role) SELECT ?, user_id, role FROM members "
                             "WHERE place_id = ? AND (is_auto_add OR role = ? OR user_id = ?)",
                             Role::Owner};

// Both `inherit` statements take their parameters in the order place, parent, role, creator. They
// select from the parent's members, so a creator who is not one of those gets no row.
Id createListed(Database& db, const ListedKind& kind, Id parent, Id creator, const std::string& name, Listing listing) {
    const Id place = createItem(db, kind.kind, parent, name, creator);
    db.run(kind.insert, place, listing.inFiles, listing.inCalendars);
    db.run(kind.inherit, place, parent, kind.role, creator);
    return place;
}

} // namespace

Id createAccount(Database& db, Id owner, const std::string& name) {
    const Id account = createItem(db, Kind::Account, 0, name, owner);
    db.run("INSERT INTO accounts (id) VALUES (?)", account);
    // The group has to exist before `join`, which looks it up for the owner's row.
    db.run("INSERT INTO user_groups (account_id, name, is_main) VALUES (?, ?, 1)", account, name);
    join(db, owner, account, Role::Owner);
    return account;
}

Id createCompany(Database& db, Id account, Id creator, const std::string& name, Listing listing) {
    return createListed(db, COMPANY, account, creator, name, listing);
}

Id createProject(Database& db, Id company, Id creator, const std::string& name, Listing listing) {
    return createListed(db, PROJECT, company, creator, name, listing);
}

// A user may also be owner of companies and projects; the join with `accounts` leaves those out,
// and the lowest id comes first.
Id ownedAccount(Database& db, Id user) {
    return db.id("SELECT id FROM members JOIN accounts ON id = place_id WHERE user_id = ? AND role = ? ORDER BY id",
                 user, Role::Owner);
}

Id mainGroup(Database& db, Id account) {
    return db.id("SELECT id FROM user_groups WHERE account_id = ? AND is_main", account);
}

// Granting Administrator on a project to a newcomer first adds him to account, company and project
// as User, then raises the project's row alone. A place that is gone throws in `getItem` before
// anything is written.
void grant(Database& db, Id user, Id place, Role role) {
    const Item item = getItem(db, place);
    for (const Id level : {item.account, item.company, item.project}) {
        if (level)
            join(db, user, level, std::min(role, Role::User));
    }
    db.run("UPDATE members SET role = ? WHERE place_id = ? AND user_id = ? AND role <> ?", role, place, user,
           Role::Owner);
}

// Projects that exist already are unaffected, since the flag is read only when one is created.
void setAutoAdd(Database& db, Id user, Id company, bool autoAdd) {
    db.run("UPDATE members SET is_auto_add = ? WHERE place_id = ? AND user_id = ?", autoAdd, company, user);
}

// Membership of the places above stays. The owner test is made for each place, so a user can lose
// a company yet keep a project inside it that he owns.
void revoke(Database& db, Id user, Id place) {
    db.run("WITH RECURSIVE inside (id) AS (SELECT ? UNION SELECT items.id FROM items JOIN inside "
           "ON parent_id = inside.id WHERE kind IN ('company', 'project')) "
           "DELETE FROM members WHERE place_id IN inside AND user_id = ? AND role <> ?",
           place, user, Role::Owner);
}

} // namespace qb::service
