#pragma once

#include "features/messenger/dialogs/group_members_dialog.h"

namespace qb {

/// Counts the members ticked in the contact list to leave the chat group; only its members can be ticked.
class DelUserFromGroupDialog : public GroupMembersDialog {
protected:
    Wording wording() const override {
        return {"Select users to delete from group", "0 users selected from group", "deleting", "Delete users"};
    }
    ContactListViewMode mode() const override { return ContactListViewMode::DELETE_USERS_FROM_GROUP; }
};

} // namespace qb
