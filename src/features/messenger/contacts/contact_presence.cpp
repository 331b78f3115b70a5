#include "features/messenger/contacts/contact_presence.h"

#include "connections/channel.h"
#include "features/messenger/contacts/contact_list.h"
#include "model/events/contact_list_event.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {
namespace {

Ref<User> findUser(const Users& users, Id id) {
    const auto found = std::ranges::find(users, id, &User::id);
    return found == users.end() ? nullptr : *found;
}

// Watchers see a drop and a return, also when the service reports a user online who already was.
void setOnline(const Ref<User>& user, const std::string& stratusId) {
    if (user->online())
        user->setOnline(false);
    user->stratusId = stratusId;
    user->setOnline(true);
}

} // namespace

void ContactPresence::start() {
    if (const Ref<RTMPService> service = ServiceManager::rtmpService()) {
        applyOnlineList(std::exchange(service->usersOnlineFirstRun, {}));
        service->on(ServiceStatusEvent::USER_STATUS_CHANGED, this, &ContactPresence::changeUserStatusHandler);
        service->on(ServiceStatusEvent::USERS_ONLINE, this, &ContactPresence::usersOnlineHandler);
    }
}

void ContactPresence::stop() {
    _changed.clear();
    _balloons.release();
    Channel::off(ServiceStatusEvent::USER_STATUS_CHANGED, this);
    Channel::off(ServiceStatusEvent::USERS_ONLINE, this);
}

void ContactPresence::changeUserStatusHandler(const Value& push) {
    const Id id = push["user"].toId();
    if (id == UserInfo::userId())
        return;
    const Ref<User> user = findUser(_list.allUsers(), id);
    if (!user)
        return;
    const bool online = push["status"].truthy();
    if (online) {
        setOnline(user, push["stratusId"].text());
    } else {
        user->stratusId = push["stratusId"].text();
        user->setOnline(false);
    }
    _changed.push_back(user);
    _balloons.add(user, online);
    _list.settleBeforePaint();
}

// A crowd's arrivals come many to a turn: the tabs are sorted once for all that came since the last paint, in the
// layout pass before the next, where sorting for each made every arrival cost the whole list. The layout pass runs
// before every paint and hit test, so no row is ever seen, or clicked, in its new state at its old place. Each change
// is announced after the sort, so that those who hear it find the tabs in order. Every change has its balloon, but
// only the one in front is made: building thousands at once stalled the client for seconds.
void ContactPresence::settle() {
    if (_changed.empty())
        return;
    // One that a listener brings about meanwhile cannot ask for this pass, which runs already: it is settled in it.
    while (!_changed.empty()) {
        const Users changed = std::exchange(_changed, {});
        _list.reorder();
        for (const Ref<User>& user : changed)
            _list.dispatchEvent(ContactListEvent::CHANGE_USER_STATUS, user);
    }
    _balloons.show();
}

void ContactPresence::usersOnlineHandler(const Value& push) {
    applyOnlineList(push["users"]);
    _list.reorder();
}

// Nobody missing from the list is set offline: the service reports each departure on its own.
void ContactPresence::applyOnlineList(const Value& users) {
    for (const Value& entry : users.items()) {
        const Ref<User> user = findUser(_list.allUsers(), entry["id"].toId());
        if (!user)
            continue;
        setOnline(user, entry["stratusId"].text());
        _list.dispatchEvent(ContactListEvent::CHANGE_USER_STATUS, nullptr);
    }
}

} // namespace qb
