#pragma once

#include "model/fwd.h"

#include <functional>
#include <string>
#include <vector>

namespace qb {

class DataMenu;

/// One entry that the user picked in the contact list: a person, or a chat group.
struct ContactEntry {
    Ref<User> user;
    /// Set for a chat group.
    Id groupId = 0;
};

/// Takes people out of the navigator's deepest place, or out of the account, once the user has confirmed. The client
/// data changes only when the service agrees; at account level the removed user's client is told, and the friendship
/// ends, only then too.
///
/// The contact list and the chat groups are not the navigator's: their owners fill in the hooks.
class ContactRemoval {
public:
    ContactRemoval() = delete;

    struct Hooks {
        std::function<void(Id group)> deleteGroup;
        std::function<void(const Ref<User>&)> removeFriend;
        /// Takes the user out of every chat group that holds him.
        std::function<void(const Ref<User>&)> leaveGroups;
    };

    static void setHooks(Hooks hooks);
    /// The question that `confirm` asks for this many entries at the navigator's level.
    static std::string question(const DataMenu& navigator, std::size_t count);
    /// Asks, and on OK removes each entry in order. Nothing is asked for no entry.
    static void confirm(std::vector<ContactEntry> entries, const Ref<DataMenu>& navigator);
};

} // namespace qb
