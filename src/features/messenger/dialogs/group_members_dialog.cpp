/*
 * Ends a pick in a fixed order: the base reset, then the group toggle, then the kept group handed
 * back to the list. Without a list only the base reset runs.
 */
#include "features/messenger/dialogs/group_members_dialog.h"

#include "features/messenger/contacts/contact_list.h"
#include "model/messenger/abstract_group.h"
#include "ui/controls/toggle_icon_button.h"

namespace qb {

void GroupMembersDialog::resetDeleteMode() {
    PickDialog::resetDeleteMode();
    const Ref<ContactList>& list = contactList();
    if (!list)
        return;
    if (list->btnCreateGroup())
        list->btnCreateGroup()->setToggled(false);
    list->setSelectedGroup(_group);
}

} // namespace qb
