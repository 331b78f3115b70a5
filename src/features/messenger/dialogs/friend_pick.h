#pragma once

#include "model/fwd.h"

namespace qb {

class AddDeleteFriendDialog;
class ContactList;
class Window;
struct ContactListRequest;

/// Answers the contact list's request to edit the friends: the choice dialog, then one pick in the contact list,
/// which adds or removes the friends ticked there.
class FriendPick : public Object {
public:
    FriendPick();
    ~FriendPick() override;

private:
    void onEditFriend(const ContactListRequest& request);
    void onAddChosen();
    void onRemoveChosen();
    void startPick();
    void onUsersTicked();
    void onFriendsTicked();
    void endPick();

    Ref<ContactList> _list;
    Ref<AddDeleteFriendDialog> _dialog;
    Ref<Window> _window;
};

} // namespace qb
