#pragma once

#include "features/messenger/dialogs/pick_dialog.h"
#include "features/messenger/dialogs/user_choice_event.h"

namespace qb {

class TextInput;

/// Names a new chat group, and counts the users ticked for it in the contact list. The host creates the group.
class CreateGroupDialog : public PickDialog {
public:
    /// As typed, blanks included.
    const std::string& groupName() const;
    void focusName();
    /// Also turns the "Create chat group" toggle off.
    void resetDeleteMode() override;

protected:
    Wording wording() const override;
    ContactListViewMode mode() const override { return ContactListViewMode::CREATE_GROUP; }
    void announceChoice() override { dispatchEvent(UserChoiceEvent::ADD_USER_TO_GROUP); }
    Ref<DisplayObject> header() const override;
    void build() override;

private:
    Ref<TextInput> _name;
};

} // namespace qb
