#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

class ContactList;
struct AMFResult;

/// Adds and removes the contact list's friends through the service, and follows the bus requests for it.
class FriendOperations : public Object {
public:
    explicit FriendOperations(ContactList& list);

    void makeFriend(const Ref<User>& user);
    void removeUserFromFriend(const Ref<User>& user);

private:
    /// Held by an unanswered call, so that the list lasts as long as the call does.
    Ref<ContactList> keptList() const;
    void onAdded(const AMFResult& answer, const Value& user);
    void onRemoved(const AMFResult& answer, const Value& user);
    void onAddFriends(const Users& users);
    void onRemoveFriend(const Ref<User>& user);

    ContactList& _list;
};

} // namespace qb
