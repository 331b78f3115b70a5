// The conferences and chat groups under which messages are kept.
#pragma once

#include "base/value.h"

#include <set>

namespace qb::service {

class Database;

/// With a name it is a chat group, otherwise a conference.
Id createConversation(Database& db, Id creator, const std::set<Id>& members, const std::string& groupName = {});
void addConversationMembers(Database& db, Id conversation, const std::set<Id>& members);
std::set<Id> conversationMembers(Database& db, Id conversation);
bool isChatGroup(Database& db, Id conversation);
/// The oldest conference of exactly these members, or 0.
Id conferenceOf(Database& db, const std::set<Id>& members);

} // namespace qb::service
