#pragma once

#include "model/fwd.h"

namespace qb {

class AbstractGroup;
class AddDelGroupDialog;
class ContactList;
class GroupMembersDialog;
class Window;
struct ContactListRequest;

/// Answers the contact list's request to edit the users while a chat group is selected: the choice between adding
/// members and removing some, then the pick in the contact list, and the change of the group.
class MemberPick : public Object {
public:
    MemberPick();
    ~MemberPick() override;

private:
    void onEditUser(const ContactListRequest& request);
    void onAddChosen();
    void onRemoveChosen();
    void openPick(const Ref<GroupMembersDialog>& dialog, void (MemberPick::*onChoice)());
    void onAddPicked();
    void onRemovePicked();
    void endPick();

    Ref<ContactList> _list;
    Ref<AbstractGroup> _group;
    Ref<AddDelGroupDialog> _choice;
    Ref<GroupMembersDialog> _dialog;
    Ref<Window> _window;
};

} // namespace qb
