#pragma once

#include "model/fwd.h"

namespace qb {

class ContactList;
class CreateGroupDialog;
class Window;
struct ContactListRequest;
struct CreatedGroup;

/// Answers the contact list's request to create a chat group: the dialog that names it, while the users are ticked
/// in the contact list, and the group's creation.
class GroupPick : public Object {
public:
    GroupPick();
    ~GroupPick() override;

private:
    void onCreateGroup(const ContactListRequest& request);
    void onAddChosen();
    void onRefused();
    void onCreated();
    void endPick();

    Ref<ContactList> _list;
    Ref<CreateGroupDialog> _dialog;
    Ref<Window> _window;
};

} // namespace qb
