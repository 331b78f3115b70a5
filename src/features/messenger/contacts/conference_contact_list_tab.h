#pragma once

#include "features/messenger/contacts/contact_list_tab.h"

namespace qb {

class AbstractConference;

/// The USERS tab: its rows are chat groups, the running conference and users, each with a row of its kind.
class ConferenceContactListTab : public ContactListTab {
public:
    /// The conference that the contact list asks to list, or none.
    Ref<AbstractConference> conference;

protected:
    void build() override;
};

} // namespace qb
