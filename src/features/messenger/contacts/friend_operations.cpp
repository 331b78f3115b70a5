/*
 * Turns requests to add or remove a friend into service calls, and changes the contact list only
 * once an accepted answer is back. A bus request to add goes through makeFriend for each user,
 * while a bus request to remove hands the user straight to the list without a service call from
 * here. The handlers of both calls carry a reference to the list, and they look for the friends'
 * tab before they change anything.
 */
#include "features/messenger/contacts/friend_operations.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/contacts/contact_list_tab.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/users/user.h"

namespace qb {

FriendOperations::FriendOperations(ContactList& list) : _list(list) {
    Messenger::addEventListener(EventType::ADD_FRIENDS, this, &FriendOperations::onAddFriends);
    Messenger::addEventListener(EventType::REMOVE_FRIEND, this, &FriendOperations::onRemoveFriend);
}

// A call keeps this alive until it is answered, and the answer lands on the list, which may have closed meanwhile.
Ref<ContactList> FriendOperations::keptList() const {
    return &_list;
}

void FriendOperations::makeFriend(const Ref<User>& user) {
    // A null user or an existing friend ends here, so no call is sent for either.
    if (!user || _list.isFriend(user))
        return;
    amfService().addRequestWithCompleteParams(
        AMFServiceMethod::ADD_FRIEND,
        {this, [this, list = keptList()](const AMFResult& answer, const Value& added) { onAdded(answer, added); }}, {},
        Value(user), user->id);
}

void FriendOperations::onAdded(const AMFResult& answer, const Value& added) {
    // A list closed at a sign-out has no friends' tab left to show the answer in.
    if (!AMFServiceStatus::accepted(answer) || !_list.tabFriends())
        return;
    const Ref<User> user = added.as<User>();
    // Asked a second time because the list can change while the call is out: two quick requests
    // for one user both pass the check in makeFriend, and without this one the second answer would
    // add the user twice.
    if (!user || _list.isFriend(user))
        return;
    _list.friends().push_back(user);
    _list.addFriendRow(user);
    _list.updateNewMessages();
}

void FriendOperations::removeUserFromFriend(const Ref<User>& user) {
    if (!user || !_list.isFriend(user))
        return;
    amfService().addRequestWithCompleteParams(
        AMFServiceMethod::REMOVE_FRIEND,
        {this,
         [this, list = keptList()](const AMFResult& answer, const Value& removed) { onRemoved(answer, removed); }},
        {}, Value(user), user->id);
}

void FriendOperations::onRemoved(const AMFResult& answer, const Value& removed) {
    if (AMFServiceStatus::accepted(answer) && _list.tabFriends())
        _list.removeFriend(removed.as<User>());
}

void FriendOperations::onAddFriends(const Users& users) {
    if (!_list.tabFriends())
        return;
    _list.tabFriends()->open();
    for (const Ref<User>& user : users)
        makeFriend(user);
}

void FriendOperations::onRemoveFriend(const Ref<User>& user) {
    _list.removeFriend(user);
}

} // namespace qb
