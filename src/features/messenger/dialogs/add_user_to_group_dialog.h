#pragma once

#include "features/messenger/dialogs/group_members_dialog.h"

namespace qb {

/// Counts the users ticked in the contact list to join the chat group; those already in it cannot be ticked.
class AddUserToGroupDialog : public GroupMembersDialog {
protected:
    Wording wording() const override {
        return {"Select users to add to group", "0 users selected for group", "adding", "Add users"};
    }
    ContactListViewMode mode() const override { return ContactListViewMode::ADD_USERS_TO_GROUP; }
};

} // namespace qb
