/*
 * Picks the row class for each entry of the users tab from the type of the entry's data.
 */
#include "features/messenger/contacts/conference_contact_list_tab.h"

#include "features/conference/abstract_conference.h"
#include "features/messenger/rows/conference_renderer.h"
#include "features/messenger/rows/contacts_workers_renderer.h"
#include "features/messenger/rows/group_chat_renderer.h"
#include "model/messenger/abstract_group.h"
#include "ui/controls/accordion/tab_list.h"
#include "ui/controls/lists/list_item.h"

namespace qb {

void ConferenceContactListTab::build() {
    ContactListTab::build();
    // Whatever is neither a conference nor a group falls through to the contact row, so a new kind
    // of entry needs its own test before the last return.
    _list->setRendererFunction([](const ListItem& item) -> Ref<IListRenderer> {
        if (item.data.as<AbstractConference>())
            return make<ConferenceRenderer>(item);
        if (item.data.as<AbstractGroup>())
            return make<GroupChatRenderer>(item);
        return make<ContactsWorkersRenderer>(item);
    });
}

} // namespace qb
