/*
 * Stores conversations and their members in two tables. A conference also carries its member ids
 * as one ordered text in `members`, rewritten whenever members are added, by which it is found
 * again; a chat group is left out of both the rewriting and the search.
 */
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
    // The flag is copied from the conversation's own row, so an unknown conversation yields no
    // rows to insert.
    for (const Id user : members)
        db.run(
            "INSERT OR IGNORE INTO conversation_members (conversation_id, user_id, is_group) SELECT ?1, ?2, is_group "
            "FROM conversations WHERE id = ?1",
            conversation, user);
    // Rebuilt from the table, since earlier members count too: with 3 and 12 stored, adding 7
    // gives "3,7,12".
    db.run("UPDATE conversations SET members = (SELECT group_concat(user_id) FROM (SELECT user_id FROM "
           "conversation_members WHERE conversation_id = ?1 ORDER BY user_id)) WHERE id = ?1 AND NOT is_group",
           conversation);
}

std::set<Id> conversationMembers(Database& db, Id conversation) {
    const std::vector<Id> ids =
        db.ids("SELECT user_id FROM conversation_members WHERE conversation_id = ?", conversation);
    return {ids.begin(), ids.end()};
}

bool isChatGroup(Database& db, Id conversation) {
    return db.exists("SELECT 1 FROM conversations WHERE id = ? AND is_group", conversation);
}

// Found by its members' ids, as the conference keeps them: a contact may make conferences without end with a user, and
// the writer would read the members of each in turn.
Id conferenceOf(Database& db, const std::set<Id>& members) {
    if (members.empty())
        return 0;
    // The set iterates in ascending order, matching the stored text. Without a match min() is
    // NULL, which coalesce turns into 0.
    return db.id("SELECT coalesce(min(id), 0) FROM conversations WHERE members = ? AND NOT is_group",
                 join(members, ","));
}

} // namespace qb::service
