#pragma once

#include "model/fwd.h"
#include "model/selection.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"

namespace qb {

class Button;
class ContactList;

/// Asks whether to invite users to the navigator's place, or to remove some from it ("Delete user" at account
/// level). Its buttons only announce the choice.
class AddDeleteWorkerDialog : public DataContainer, public ITitleProvider {
public:
    std::string title() const override { return "Choose action"; }
    const Selection& dm() const { return _dm; }
    /// Words the second button, and hides it where the place has no users. Set before the contact list.
    void setDm(Selection selection);
    const Ref<ContactList>& contactList() const { return _list; }
    void setContactList(Ref<ContactList> list) { _list = std::move(list); }
    /// Without a form to invite with, the first button is hidden.
    void setCanInvite(bool can);

protected:
    void build() override;

private:
    Selection _dm;
    Ref<ContactList> _list;
    Ref<Button> _invite;
    Ref<Button> _remove;
};

} // namespace qb
