#pragma once

#include "base/callback.h"
#include "base/value.h"
#include "model/fwd.h"

namespace qb {

struct AMFResult;
struct RTMPRelayMessage;

using Groups = std::vector<Ref<AbstractGroup>>;

/// The signed-in user's chat groups: loaded from the start-up record, changed on the service and told to the other
/// members, and kept in step with what the other members change. A group's `users` never holds the signed-in user.
class GroupManager {
public:
    GroupManager() = delete;

    using GroupDone = Callback<const Ref<AbstractGroup>&>;

    /// The conversations of type "group" of the start-up record.
    static void setGroupObjects(const Value& records);
    static const Groups& groups();
    static Ref<AbstractGroup> getGroupById(Id id);

    /// Applies the other members' changes from now on.
    static void init();
    static void clear();

    /// `refused` hears of a refusal before its message shows, so that the message's box hands the focus on to
    /// whatever `refused` gives it to.
    static void createGroup(const std::string& name, const Users& users, GroupDone done = {}, Callback<> refused = {});
    static void deleteGroups(const std::vector<Id>& ids, Callback<> done = {});
    static void addUsersToGroup(const Users& users, const Ref<AbstractGroup>& group, GroupDone done = {});
    static void removeUsersFromGroup(const Users& users, const Ref<AbstractGroup>& group, GroupDone done = {});

    /// Every run of digits is a user's id; the signed-in user is among those found.
    static Users readMembers(const std::string& text);
    /// Applies a change that another member relayed. Only a member changes a group, and only its creator deletes it.
    static void apply(const RTMPRelayMessage& relay);

private:
    static void onCreatedElsewhere(const RTMPRelayMessage& relay);
    static void onChangedElsewhere(const RTMPRelayMessage& relay);
    static void onDeletedElsewhere(const RTMPRelayMessage& relay);
};

} // namespace qb
