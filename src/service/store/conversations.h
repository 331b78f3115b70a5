// The conferences and chat groups under which messages are kept.
#pragma once

#include "base/value.h"

#include <set>

namespace qb::service {

class Database;

/// The most chat groups that a start-up record lists, the latest that the user is one of, and the most chats that the
/// list of his stored chats holds, the latest spoken in: a contact may make groups and conferences with him without
/// end.
constexpr std::int64_t MOST_LISTED_CHATS = 500;

/// With a name it is a chat group, otherwise a conference.
Id createConversation(Database& db, Id creator, const std::set<Id>& members, const std::string& groupName = {});
void addConversationMembers(Database& db, Id conversation, const std::set<Id>& members);
std::set<Id> conversationMembers(Database& db, Id conversation);
bool isChatGroup(Database& db, Id conversation);
/// The oldest conference of exactly these members, or 0.
Id conferenceOf(Database& db, const std::set<Id>& members);

} // namespace qb::service
