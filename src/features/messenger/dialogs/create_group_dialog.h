#pragma once

#include "model/fwd.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"

namespace qb {

class Button;
class ContactList;
class TextField;
class TextInput;

/// Names a new chat group, and counts the users ticked for it in the contact list, which it switches into its
/// picking mode. Its buttons only announce the choice; the host creates the group and closes the window.
class CreateGroupDialog : public DataContainer, public ITitleProvider {
public:
    static constexpr EventName<> ADD_USER_TO_GROUP{"addUserToGroup"};
    static constexpr EventName<> CLOSE{"close"};

    std::string title() const override { return "Select users to create group"; }

    void setContactList(const Ref<ContactList>& list);
    /// The ticked users at the last press of "Add users", or now if it was never pressed.
    Users selectedUsers();
    /// As typed, blanks included.
    const std::string& groupName() const;
    /// Gives the contact list back in its normal mode.
    void resetDeleteMode();

protected:
    void build() override;

private:
    Users tickedUsers() const;
    void countTicks();

    Ref<ContactList> _list;
    Ref<TextInput> _name;
    Ref<TextField> _count;
    Ref<Button> _add;
    Ref<Button> _cancel;
    std::optional<Users> _captured;
};

} // namespace qb
