// The conferences and chat groups under which messages are kept.
#pragma once

#include "base/value.h"

#include <set>

namespace qb::service {

class Database;

/// The most chat groups that a start-up record lists, the latest that the user is one of, and the most chats that the
/// list of his stored chats holds, the latest spoken in: a contact may make groups and conferences with him without
/// end. As many as a call's list may hold, since a client that removes a user from an account takes him out of each
/// group it was given, and a bound any lower would let a contact's empty groups push a user's own out of his list.
constexpr std::int64_t MOST_LISTED_CHATS = 10'000;

/// With a name it is a chat group, otherwise a conference.
Id createConversation(Database& db, Id creator, const std::set<Id>& members, const std::string& groupName = {});
void addConversationMembers(Database& db, Id conversation, const std::set<Id>& members);
std::set<Id> conversationMembers(Database& db, Id conversation);
bool isChatGroup(Database& db, Id conversation);
/// The oldest conference of exactly these members, or 0.
Id conferenceOf(Database& db, const std::set<Id>& members);

} // namespace qb::service
