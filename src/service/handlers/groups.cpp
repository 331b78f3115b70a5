// Chat groups: named conversations that their members keep, change and the creator deletes.
#include "base/text.h"
#include "service/api/backend.h"
#include "service/handlers/handlers.h"
#include "service/store/conversations.h"

namespace qb::service {
namespace {

constexpr int ADD_MEMBERS = 1;

Id creatorOf(Database& db, Id group) {
    return db.id("SELECT creator_id FROM conversations WHERE id = ? AND is_group", group);
}

// The group, if the caller is one of it.
Id ownGroup(const Call& call, Id group) {
    if (!isChatGroup(call.db, group) || !call.access.takesPartIn(call.user(), group))
        throw Refusal::forbidden();
    return group;
}

// Each given id, if the caller knows that user.
std::set<Id> knownUsers(const Call& call, const Value& ids) {
    std::set<Id> users;
    for (const Value& id : ids.items()) {
        if (!call.access.knows(call.user(), id.toId()))
            throw Refusal::forbidden();
        users.insert(id.toId());
    }
    return users;
}

// Only the creator deletes, and a request with one group that is not his deletes none.
Value delConference(Call& call) {
    std::vector<Id> groups;
    for (const Value& id : call[0].items()) {
        if (creatorOf(call.db, id.toId()) != call.user())
            throw Refusal::forbidden();
        groups.push_back(id.toId());
    }
    for (const Id group : groups)
        call.db.run("DELETE FROM conversations WHERE id = ?", group);
    return {};
}

// A member adds the users he knows, or takes members out; the creator stays.
Value user2Conference(Call& call) {
    const Id group = ownGroup(call, call.id(1));
    const std::set<Id> users = knownUsers(call, call[0]);
    if (call[2].toInt() == ADD_MEMBERS)
        addConversationMembers(call.db, group, users);
    else if (users.contains(creatorOf(call.db, group)) && call.user() != creatorOf(call.db, group))
        throw Refusal::forbidden();
    else
        for (const Id user : users)
            call.db.run("DELETE FROM conversation_members WHERE conversation_id = ? AND user_id = ?", group, user);
    return {};
}

// The members as a group's notices carry them: the others, then the sender.
std::string memberText(const std::set<Id>& members, Id sender) {
    std::vector<std::string> others;
    for (const Id member : members)
        if (member != sender)
            others.push_back(std::to_string(member));
    return join(others, ", ") + "," + std::to_string(sender);
}

// A notice of a new or changed group is told as the store has it, by a member; one who is no member any more learns
// only that.
Value groupNotice(Call& call, const Value& data, Id recipient, bool toFormerMembers) {
    const Id group = data["id"].toId();
    if (!isChatGroup(call.db, group) || !call.access.takesPartIn(call.user(), group))
        return {};
    if (!call.access.takesPartIn(recipient, group) && !toFormerMembers)
        return {};
    const std::set<Id> members = conversationMembers(call.db, group);
    return Value::record({{"id", group},
                          {"name", call.db.rows("SELECT name FROM conversations WHERE id = ?", group)[0].text("name")},
                          {"creatorId", creatorOf(call.db, group)},
                          {"users", memberText(members, call.user())}});
}

// Only a group that is gone can be told gone.
Value deletionNotice(Call& call, const Value& data, Id) {
    const Id group = data["id"].toId();
    if (call.db.exists("SELECT 1 FROM conversations WHERE id = ?", group))
        return {};
    return Value::record({{"id", group}});
}

// The latest groups that he is one of, for the start-up record, each with all its members, by whom his client tells
// who wrote in it: a contact may make groups with him without end. Those before come back as their members change
// them, and their messages are in the history.
void listGroups(Call& call, Value& data) {
    Value conversations = Value::list();
    for (const Row& row : call.db.rows(
             "SELECT id, name, creator_id, (SELECT group_concat(user_id) FROM conversation_members WHERE "
             "conversation_id = id) AS members FROM (SELECT conversation_id FROM conversation_members WHERE user_id = "
             "? AND is_group = 1 ORDER BY conversation_id DESC LIMIT ?) JOIN conversations ON id = conversation_id "
             "ORDER BY id",
             call.user(), MOST_LISTED_CHATS)) {
        Value members = Value::list();
        for (const std::string& member : split(row.text("members"), ","))
            members.push(static_cast<Id>(std::stoll(member)));
        conversations.push(Value::record({{"id", row.id()},
                                          {"type", "group"},
                                          {"name", row.text("name")},
                                          {"creator", row.id("creator_id")},
                                          {"members", members}}));
    }
    Value messenger = data["messenger"];
    messenger.set("conversations", conversations);
    data.set("messenger", messenger);
}

} // namespace

void addGroupHandlers(Api& api) {
    api.method("Service_Chat.delConference", delConference);
    api.method("Service_Chat.User2Conference", user2Conference);
    api.relay("createGroupNotifier",
              [](Call& call, const Value& data, Id recipient) { return groupNotice(call, data, recipient, false); });
    api.relay("changeGroupNotifier",
              [](Call& call, const Value& data, Id recipient) { return groupNotice(call, data, recipient, true); });
    api.relay("deleteGroupsNotifier", deletionNotice);
    api.startupSection(listGroups);
}

} // namespace qb::service
