/*
 * Builds two buttons whose clicks become events on the dialog, and takes the group to work on from
 * the contact list it is given.
 */
#include "features/messenger/dialogs/add_del_group_dialog.h"

#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/dialogs/choice_buttons.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/v_box.h"

namespace qb {

void AddDelGroupDialog::build() {
    DataContainer::build();
    setSize(ChoiceButtons::CONTENT.width, ChoiceButtons::CONTENT.height);
    const auto add = make<Button>("Add user");
    const auto remove = make<Button>("Remove user");
    add->on(MouseEvent::CLICK, this, [this] { dispatchEvent(UserChoiceEvent::ADD_USER_TO_GROUP); });
    remove->on(MouseEvent::CLICK, this, [this] { dispatchEvent(UserChoiceEvent::DELETE_USER_FROM_GROUP); });
    addChild(ChoiceButtons::stack({add, remove}));
}

void AddDelGroupDialog::setContactList(Ref<ContactList> list) {
    _list = std::move(list);
    // A null list leaves the group given to the constructor, or taken from an earlier list, in
    // place. A list with no group selected replaces it with null.
    if (_list)
        _group = _list->selectedGroup();
}

} // namespace qb
