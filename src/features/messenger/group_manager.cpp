/*
 * Keeps the signed-in user's chat groups in one static store and changes them from two sides.
 * Requests to the service touch a group only once the answer is accepted, then call `done`, relay
 * the change to the members and dispatch a local event. Relayed messages come in through apply,
 * and their handlers check the sender against the member list or the creator before they change a
 * stored group. The groups are shared objects edited in place, so whoever holds a reference sees
 * the change.
 */
#include "features/messenger/group_manager.h"

#include "base/messenger.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/channel.h"
#include "model/data_base.h"
#include "model/events/group_event.h"
#include "model/events/service_status_event.h"
#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {
namespace {

// Used both ways: setGroupObjects skips records of another type, and createGroup sends it along
// with the name.
constexpr const char* GROUP_KIND = "group";
// The last parameter of USER_TO_CONFERENCE, since one service method both adds and removes
// members.
constexpr int ADD_MEMBERS = 1;
constexpr int REMOVE_MEMBERS = 0;

/// What the listener to the other members' changes belongs to.
class RelayListener : public Object {};

// A listener that is set means that init has registered already.
struct Store {
    Groups groups;
    Ref<RelayListener> listener;
};

Store& store() {
    static Store store;
    return store;
}

// False for a null user, so withoutMe leaves null entries in place.
bool isMe(const Ref<User>& user) {
    return user && user->id == UserInfo::userId();
}

/// In list order, without the ids that are not stored yet.
std::vector<Id> recipientsOf(const Users& users) {
    // Null users are left out too: users with the ids 12, 0 and 15 give 12 and 15.
    std::vector<Id> ids;
    for (const Ref<User>& user : users)
        if (user && user->id != 0)
            ids.push_back(user->id);
    return ids;
}

Value idsOf(const Users& users) {
    Value ids = Value::list();
    for (const Id id : recipientsOf(users))
        ids.push(id);
    return ids;
}

std::vector<std::string> idTexts(const Users& users) {
    std::vector<std::string> texts;
    for (const Id id : recipientsOf(users))
        texts.push_back(std::to_string(id));
    return texts;
}

/// After creating and adding: "12, 15,7"; after removing: "12, 7".
std::string memberText(const Users& members, bool removal) {
    // The user's own id is appended because a group's `users` leaves it out, and
    // onCreatedElsewhere ignores a notice that does not list its sender. The two separators read
    // alike in readMembers, which looks only at digits; a group without other members gives ",7",
    // which still reads as 7.
    const std::string me = std::to_string(UserInfo::userId());
    if (removal) {
        std::vector<std::string> texts = idTexts(members);
        texts.push_back(me);
        return join(texts, ", ");
    }
    return join(idTexts(members), ", ") + "," + me;
}

// The keys are those that onCreatedElsewhere and onChangedElsewhere read. Without a known creator,
// the signed-in user is named as such.
Value notice(const AbstractGroup& group, bool removal) {
    return Value::record({{"id", group.id},
                          {"name", group.name},
                          {"creatorId", group.creator ? group.creator->id : UserInfo::userId()},
                          {"users", memberText(group.users, removal)}});
}

// Takes a copy, so the caller's list keeps the signed-in user.
Users withoutMe(Users users) {
    std::erase_if(users, &isMe);
    return users;
}

bool holds(const Users& users, Id id) {
    return std::ranges::any_of(users, [id](const Ref<User>& user) { return user && user->id == id; });
}

/// Whoever changes a group must be one of it.
bool isMember(const AbstractGroup& group, Id user) {
    // The creator is checked apart from the list, so a creator counts as a member even when
    // `users` does not hold them.
    return holds(group.users, user) || (group.creator && group.creator->id == user);
}

// Groups from the start-up record, from createGroup and from a relay are all made here, which
// keeps the signed-in user out of `users` from the start.
Ref<AbstractGroup> makeGroup(Id id, const std::string& name, const Ref<User>& creator, Users users) {
    const auto group = make<AbstractGroup>();
    group->id = id;
    group->name = name;
    group->creator = creator;
    group->users = withoutMe(std::move(users));
    return group;
}

/// A refusal changes nothing and tells nobody.
bool accepted(const AMFResult& answer) {
    return AMFServiceStatus::accepted(answer);
}

// Lets callers pass a handler that takes only the answer. The handler moves into the request's own
// callback, as it has to outlive this call.
void request(const char* method, std::vector<Value> params, std::function<void(const AMFResult&)> onAnswer) {
    amfService().newRequest({.method = method,
                             .params = std::move(params),
                             .onRequestComplete = [onAnswer = std::move(onAnswer)](
                                                      const AMFResult& answer, const Value&) { onAnswer(answer); }});
}

void relay(const char* type, const Users& recipients, const Value& data) {
    // Without the RTMP service nobody is told, but the change made here stands.
    if (ServiceManager::rtmpService())
        Channel::notifyOthers(type, recipientsOf(recipients), data);
}

} // namespace

// Replaces the stored groups as a whole instead of merging into them. Members are looked up in
// DataBase, so the users must be loaded first; an id that it does not know is left out of the
// group.
void GroupManager::setGroupObjects(const Value& records) {
    Groups groups;
    for (const Value& record : records.items()) {
        if (record["type"].text() != GROUP_KIND)
            continue;
        Users members;
        for (const Value& id : record["members"].items())
            if (const Ref<User> user = DataBase::getUser(id.toId()))
                members.push_back(user);
        groups.push_back(makeGroup(record["id"].toId(), record["name"].text(),
                                   DataBase::getUser(record["creator"].toId()), std::move(members)));
    }
    store().groups = std::move(groups);
}

const Groups& GroupManager::groups() {
    return store().groups;
}

// Returns null for an unknown id, which onChangedElsewhere takes as the sign of a group new to
// this user.
Ref<AbstractGroup> GroupManager::getGroupById(Id id) {
    for (const Ref<AbstractGroup>& group : store().groups)
        if (group->id == id)
            return group;
    return nullptr;
}

void GroupManager::init() {
    // A second call changes nothing. A call without the RTMP service leaves the listener unset, so
    // a later one can still register.
    if (store().listener || !ServiceManager::rtmpService())
        return;
    store().listener = make<RelayListener>();
    Channel::on(ServiceStatusEvent::NOTIFICATION_FROM, store().listener.get(), &GroupManager::apply);
}

void GroupManager::clear() {
    store().groups.clear();
    // With the listener gone, the next init registers again.
    store().listener = nullptr;
}

void GroupManager::createGroup(const std::string& name, const Users& users, GroupDone done, Callback<> refused) {
    // The group has the id 0 and stays out of the store until the service answers with its real
    // id.
    const Ref<AbstractGroup> group = makeGroup(0, name, UserInfo::user(), users);
    request(AMFServiceMethod::START_CONFERENCE, {idsOf(group->users), Value::list({name, GROUP_KIND})},
            [group, done, refused](const AMFResult& answer) {
                // An answer that is ok but carries no id counts as a refusal too.
                if (!answer.ok() || !answer.data.toId()) {
                    refused();
                    // Called for the message it shows, not for its result, and after `refused`
                    // because of the focus.
                    accepted(answer);
                    return;
                }
                // The id must be set first: the store is searched by it, and the notice to the
                // members carries it.
                group->id = answer.data.toId();
                store().groups.push_back(group);
                done(group);
                // The flag is true for a group created here and false for one that another member
                // told of.
                Messenger::dispatchEvent(GroupEvent::GROUP_CREATED, {group, true});
                relay(RTMPNotifierType::CREATE_GROUP, group->users, notice(*group, false));
            });
}

void GroupManager::deleteGroups(const std::vector<Id>& ids, Callback<> done) {
    Value list = Value::list();
    for (const Id id : ids)
        list.push(id);
    request(AMFServiceMethod::DELETE_CONFERENCE, {list}, [ids, done](const AMFResult& answer) {
        if (!accepted(answer))
            return;
        // The groups are looked up only now, as the store may have changed while the request was
        // under way. If 4 and 9 were asked for and only 4 is still stored, the members of 4 alone
        // are told, while the event below names both ids.
        for (const Id id : ids) {
            const Ref<AbstractGroup> group = getGroupById(id);
            if (!group)
                continue;
            // The local reference keeps the group alive, so its members can still be told after it
            // leaves the store.
            std::erase(store().groups, group);
            relay(RTMPNotifierType::DELETE_GROUP, group->users, Value::record({{"id", id}}));
        }
        done();
        Messenger::dispatchEvent(GroupEvent::GROUPS_DELETED, ids);
    });
}

void GroupManager::addUsersToGroup(const Users& users, const Ref<AbstractGroup>& group, GroupDone done) {
    const Users added = withoutMe(users);
    request(AMFServiceMethod::USER_TO_CONFERENCE, {idsOf(added), group->id, ADD_MEMBERS},
            [added, group, done](const AMFResult& answer) {
                if (!accepted(answer))
                    return;
                // Whoever is in the group already is not added twice: adding 12 and 15 to a group
                // with 12 gives 12 and 15.
                for (const Ref<User>& user : added)
                    if (!holds(group->users, user->id))
                        group->users.push_back(user);
                done(group);
                // Sent after the list has grown, so the new members are told too. They do not know
                // the group yet, and their onChangedElsewhere creates it from this notice.
                relay(RTMPNotifierType::CHANGE_GROUP, group->users, notice(*group, false));
                Messenger::dispatchEvent(GroupEvent::ADD_USERS_TO_GROUP, group);
            });
}

void GroupManager::removeUsersFromGroup(const Users& users, const Ref<AbstractGroup>& group, GroupDone done) {
    request(AMFServiceMethod::USER_TO_CONFERENCE, {idsOf(users), group->id, REMOVE_MEMBERS},
            [users, group, done](const AMFResult& answer) {
                if (!accepted(answer))
                    return;
                std::erase_if(group->users, [&](const Ref<User>& member) { return holds(users, member->id); });
                done(group);
                // The removed users are told along with those who stay. If 7 removes 15 from a
                // group with 12 and 15, both get the text "12, 7"; 15 does not find itself there
                // and drops the group.
                Users told = group->users;
                told.insert(told.end(), users.begin(), users.end());
                relay(RTMPNotifierType::CHANGE_GROUP, told, notice(*group, true));
                Messenger::dispatchEvent(GroupEvent::REMOVE_USERS_FROM_GROUP, group);
            });
}

// In "12, 15,7" the runs start at 0, 4 and 7. The last one has no character after it, so its end
// is capped at the text's size, 8, and the next search finds nothing. Ids that DataBase does not
// know are skipped.
Users GroupManager::readMembers(const std::string& text) {
    Users users;
    for (std::size_t at = text.find_first_of("0123456789"); at != std::string::npos;
         at = text.find_first_of("0123456789", at)) {
        const std::size_t end = std::min(text.find_first_not_of("0123456789", at), text.size());
        if (const Ref<User> user = DataBase::getUser(std::stoull(text.substr(at, end - at))))
            users.push_back(user);
        at = end;
    }
    return users;
}

void GroupManager::apply(const RTMPRelayMessage& relay) {
    static const std::map<std::string, void (*)(const RTMPRelayMessage&)> HANDLERS{
        {RTMPNotifierType::CREATE_GROUP, &GroupManager::onCreatedElsewhere},
        {RTMPNotifierType::CHANGE_GROUP, &GroupManager::onChangedElsewhere},
        {RTMPNotifierType::DELETE_GROUP, &GroupManager::onDeletedElsewhere},
    };
    // A relay of another type is ignored.
    if (const auto handler = HANDLERS.find(relay.type); handler != HANDLERS.end())
        handler->second(relay);
}

// Only a member tells of a group, and only to another member; a group that is known already stays as it is.
void GroupManager::onCreatedElsewhere(const RTMPRelayMessage& relay) {
    const Id id = relay.data["id"].toId();
    const Users members = readMembers(relay.data["users"].text());
    // A missing id reads as 0 and is refused. As readMembers drops unknown ids, a sender whom
    // DataBase does not know fails the check as well.
    if (!id || getGroupById(id) || !holds(members, relay.from) || !holds(members, UserInfo::userId()))
        return;
    const Ref<AbstractGroup> group =
        makeGroup(id, relay.data["name"].text(), DataBase::getUser(relay.data["creatorId"].toId()), members);
    store().groups.push_back(group);
    Messenger::dispatchEvent(GroupEvent::GROUP_CREATED, {group, false});
}

void GroupManager::onChangedElsewhere(const RTMPRelayMessage& relay) {
    const Ref<AbstractGroup> group = getGroupById(relay.data["id"].toId());
    // This is how a user who has just been added comes to know the group.
    if (!group)
        return onCreatedElsewhere(relay);
    // The sender is checked against the stored members, not against the list in the message, which
    // the sender wrote.
    if (!isMember(*group, relay.from))
        return;
    const Users members = readMembers(relay.data["users"].text());
    group->name = relay.data["name"].text();
    // Tested on the full list, before withoutMe takes the signed-in user out. Not being listed
    // means having been removed, which listeners hear of as a deletion.
    if (!holds(members, UserInfo::userId())) {
        std::erase(store().groups, group);
        Messenger::dispatchEvent(GroupEvent::GROUPS_DELETED, {group->id});
        return;
    }
    group->users = withoutMe(members);
    Messenger::dispatchEvent(GroupEvent::GROUP_CHANGED, group);
}

// Only the creator deletes a group.
void GroupManager::onDeletedElsewhere(const RTMPRelayMessage& relay) {
    const Id id = relay.data["id"].toId();
    const Ref<AbstractGroup> group = getGroupById(id);
    // A stored group whose creator is unknown is not deleted by a relay. For a group that is not
    // stored, the event below still goes out.
    if (group && (!group->creator || group->creator->id != relay.from))
        return;
    if (group)
        std::erase(store().groups, group);
    Messenger::dispatchEvent(GroupEvent::GROUPS_DELETED, {id});
}

} // namespace qb
