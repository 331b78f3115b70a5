/*
 * Holds one Watch per user in a map shared by all callers. Each presence change drops the user's
 * old probe and, if he is online and the peer connection exists, starts a new one. The end of a
 * try then sets his flag and either repeats the try or drops the probe.
 */
#include "connections/rtmfp_pinger.h"

#include "base/messenger.h"
#include "connections/rtmfp_ping_stream.h"
#include "connections/rtmfp_service.h"
#include "connections/service_manager.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "model/users/users_utils.h"

#include <unordered_map>

namespace qb {

namespace {

// Includes the first try: after it connectedCount() is 1, and 1 < 2 allows one repeat; after the
// second, 2 < 2 ends the probe.
constexpr unsigned MOST_TRIES = 2;

/// Follows one user's presence, with at most one probe at a time.
class Watch : public Object {
public:
    explicit Watch(Ref<User> user) : _user(std::move(user)) {
        _user->addHandler(this, &Watch::onPresence, "online");
        onPresence();
    }

    void stopProbe() {
        if (const auto probe = std::exchange(_probe, nullptr))
            probe->remove();
    }

private:
    void onPresence() {
        // The old answer is void until a new greeting comes, so the flag falls even when no probe
        // can start.
        _user->rtmfpAvailable = false;
        stopProbe();
        const Ref<RTMFPService> peers = ServiceManager::rtmfpService();
        if (!_user->online() || !peers || !peers->connection())
            return;
        _probe = make<RTMFPPingStream>(peers->connection(), _user);
        _probe->on(Event::COMPLETE, this, &Watch::onTryEnded);
        _probe->connect();
    }

    void onTryEnded() {
        // Read before stopProbe(), which empties _probe.
        _user->rtmfpAvailable = _probe->pinged();
        if (!_probe->pinged() && _probe->connectedCount() < MOST_TRIES)
            _probe->connect();
        else
            stopProbe();
    }

    Ref<User> _user;
    Ref<RTMFPPingStream> _probe;
};

std::unordered_map<Ref<User>, Ref<Watch>> watches;

} // namespace

void RTMFPPinger::addUser(const Ref<User>& user) {
    // Nobody calls himself, so whether his own client answers is never asked.
    if (user->id != UserInfo::userId() && !watches.contains(user))
        watches.emplace(user, make<Watch>(user));
}

void RTMFPPinger::addUsers(const Users& users) {
    // A user who is both announced and listed gets one Watch, since addUser() skips those in the
    // map.
    Messenger::addEventListener(UsersUtils::USER_STORED, &RTMFPPinger::addUser);
    for (const Ref<User>& user : users)
        addUser(user);
}

void RTMFPPinger::removeAll() {
    Messenger::removeEventListener(UsersUtils::USER_STORED, &RTMFPPinger::addUser);
    for (const auto& [user, watch] : std::exchange(watches, {}))
        watch->stopProbe();
}

} // namespace qb
