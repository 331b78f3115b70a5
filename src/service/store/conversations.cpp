#include "service/store/conversations.h"

#include "base/text.h"
#include "service/store/database.h"

namespace qb::service {

Id createConversation(Database& db, Id creator, const std::set<Id>& members, const std::string& groupName) {
    const Id id = db.insert("INSERT INTO conversations (creator_id, name, is_group) VALUES (?, ?, ?)", creator,
                            withoutDirectionControls(groupName), !groupName.empty());
    addConversationMembers(db, id, members);
    return id;
}

void addConversationMembers(Database& db, Id conversation, const std::set<Id>& members) {
    for (const Id user : members)
        db.run("INSERT OR IGNORE INTO conversation_members (conversation_id, user_id) VALUES (?, ?)", conversation,
               user);
}

std::set<Id> conversationMembers(Database& db, Id conversation) {
    const std::vector<Id> ids =
        db.ids("SELECT user_id FROM conversation_members WHERE conversation_id = ?", conversation);
    return {ids.begin(), ids.end()};
}

bool isChatGroup(Database& db, Id conversation) {
    return db.exists("SELECT 1 FROM conversations WHERE id = ? AND is_group", conversation);
}

// Matched by the store among the conferences of the member who has the fewest: a contact may make them without end
// with a user, and the writer would read the members of each in turn.
Id conferenceOf(Database& db, const std::set<Id>& members) {
    if (members.empty())
        return 0;
    return db.id("WITH wanted (user_id) AS (SELECT value FROM json_each(?1)), rarest (user_id) AS (SELECT user_id FROM "
                 "wanted ORDER BY (SELECT count(*) FROM conversation_members AS m WHERE m.user_id = wanted.user_id) "
                 "LIMIT 1) "
                 "SELECT coalesce(min(c.id), 0) FROM conversations AS c JOIN conversation_members AS m ON "
                 "m.conversation_id = c.id WHERE m.user_id = (SELECT user_id FROM rarest) AND NOT c.is_group AND "
                 "(SELECT count(*) FROM conversation_members WHERE conversation_id = c.id) = ?2 AND (SELECT count(*) "
                 "FROM conversation_members WHERE conversation_id = c.id AND user_id IN wanted) = ?2",
                 concat("[", join(members, ","), "]"), static_cast<std::int64_t>(members.size()));
}

} // namespace qb::service
