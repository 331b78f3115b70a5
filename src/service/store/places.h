// Creating accounts, workspaces and projects, and saying who belongs to them. Nothing here checks rights.
#pragma once

#include "base/value.h"
#include "service/store/role.h"

#include <string>

namespace qb::service {

class Database;

/// Where a workspace or project is listed.
struct Listing {
    bool inFiles = true;
    bool inCalendars = false;
};

/// With its main group.
Id createAccount(Database& db, Id owner, const std::string& name);
/// The account's owner and administrators, and the creator, become its members.
Id createCompany(Database& db, Id account, Id creator, const std::string& name, Listing listing = {});
/// The owner, the workspace's auto-add members and the creator become its members.
Id createProject(Database& db, Id company, Id creator, const std::string& name, Listing listing = {});

Id ownedAccount(Database& db, Id user);
Id mainGroup(Database& db, Id account);

/// Sets the user's role in a place. He joins the places around it, where he is no member yet, as a user at most.
/// An owner keeps his role.
void grant(Database& db, Id user, Id place, Role role);
void setAutoAdd(Database& db, Id user, Id company, bool autoAdd);
/// Takes the user out of a place and of all places inside it. An owner stays.
void revoke(Database& db, Id user, Id place);

} // namespace qb::service
