#pragma once

#include "features/messenger/dialogs/pick_dialog.h"
#include "features/messenger/dialogs/user_choice_event.h"

namespace qb {

class AbstractGroup;

/// What the two dialogs that change a chat group's members share: the group, which they keep because ticking
/// users clears the contact list's selected group, and give back to the list at the end.
class GroupMembersDialog : public PickDialog {
public:
    const Ref<AbstractGroup>& group() const { return _group; }
    void setGroup(Ref<AbstractGroup> group) { _group = std::move(group); }
    /// Also turns the "Create chat group" toggle off and selects the group again.
    void resetDeleteMode() override;

protected:
    void announceChoice() override { dispatchEvent(UserChoiceEvent::ADD_USER_TO_GROUP); }

private:
    Ref<AbstractGroup> _group;
};

} // namespace qb
