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

Id conferenceOf(Database& db, const std::set<Id>& members) {
    if (members.empty())
        return 0;
    for (const Id candidate : db.ids("SELECT id FROM conversations JOIN conversation_members ON conversation_id = id "
                                     "WHERE user_id = ? AND NOT is_group ORDER BY id",
                                     *members.begin())) {
        if (conversationMembers(db, candidate) == members)
            return candidate;
    }
    return 0;
}

} // namespace qb::service
