#pragma once

#include "model/fwd.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"

namespace qb {

class AbstractGroup;
class Button;
class ContactList;

/// Asks whether to add members to the chat group selected in the contact list, or to remove some. Its buttons only
/// announce the choice.
class AddDelGroupDialog : public DataContainer, public ITitleProvider {
public:
    explicit AddDelGroupDialog(Ref<AbstractGroup> group = nullptr) : _group(std::move(group)) {}

    std::string title() const override { return "Choose action"; }
    const Ref<ContactList>& contactList() const { return _list; }
    /// Also takes the list's selected group.
    void setContactList(Ref<ContactList> list);
    const Ref<AbstractGroup>& group() const { return _group; }

protected:
    void build() override;

private:
    Ref<ContactList> _list;
    Ref<AbstractGroup> _group;
};

} // namespace qb
