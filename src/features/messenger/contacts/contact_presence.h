#pragma once

#include "base/value.h"
#include "features/messenger/widgets/user_status_baloon_stack.h"
#include "model/fwd.h"

namespace qb {

class ContactList;

/// Keeps the presence of the contact list's users current from the channel's pushes, and shows a balloon for each
/// change. The tabs are sorted, and the balloon in front made, once for all the changes since the last paint, in the
/// contact list's layout pass before the next.
class ContactPresence : public Object {
public:
    explicit ContactPresence(ContactList& list) : _list(list) {}

    /// Applies an online list that came before the channel was up, then follows the pushes.
    void start();
    void stop();
    /// Sorts the tabs and shows the balloon for the changes since the last time; the contact list's layout pass.
    void settle();

private:
    void changeUserStatusHandler(const Value& push);
    void usersOnlineHandler(const Value& push);
    void applyOnlineList(const Value& users);

    ContactList& _list;
    /// Whose presence changed since the last settling, in the order of the changes.
    Users _changed;
    UserStatusBaloonStack _balloons;
};

} // namespace qb
