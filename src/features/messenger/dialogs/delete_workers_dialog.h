#pragma once

#include "features/messenger/dialogs/pick_dialog.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "model/selection.h"

namespace qb {

/// Counts the users ticked in the contact list to leave the navigator's place, or the account, and the chat groups
/// of the signed-in user's own that are ticked to be deleted. Its words follow the place.
class DeleteWorkersDialog : public PickDialog {
public:
    const Selection& dm() const { return _dm; }
    /// Set before the contact list.
    void setDm(Selection selection);

protected:
    Wording wording() const override;
    ContactListViewMode mode() const override { return ContactListViewMode::DELETE_USER; }
    bool countsGroups() const override { return true; }
    void announceChoice() override { dispatchEvent(UserChoiceEvent::DELETE_USER_OPTION); }

private:
    Selection _dm;
};

} // namespace qb
