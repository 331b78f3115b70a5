#pragma once

#include "base/event.h"
#include "model/selection.h"

namespace qb {

class ContactList;

/// What the contact list's header buttons ask of the dialog host, on the bus.
struct ContactListRequest {
    Ref<ContactList> list;
    /// The navigator's selection that the users tab shows.
    Selection data;

    static constexpr EventName<ContactListRequest> CREATE_GROUP{"createGroup"};
    static constexpr EventName<ContactListRequest> EDIT_FRIEND{"editFriend"};
    static constexpr EventName<ContactListRequest> EDIT_USER{"editUserFromContactList"};
};

} // namespace qb
