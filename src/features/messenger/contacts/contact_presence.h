#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

class ContactList;

/// Keeps the presence of the contact list's users current from the channel's pushes, and shows a balloon for the
/// changes. The tabs are sorted, and the balloon made, once a frame for all the changes since the last.
class ContactPresence : public Object {
public:
    explicit ContactPresence(ContactList& list) : _list(list) {}

    /// Applies an online list that came before the channel was up, then follows the pushes.
    void start();
    void stop();

private:
    void changeUserStatusHandler(const Value& push);
    void usersOnlineHandler(const Value& push);
    void applyOnlineList(const Value& users);
    void settleSoon();
    void settle();

    ContactList& _list;
    bool _settleDue = false;
    Ref<User> _balloonDue;
};

} // namespace qb
