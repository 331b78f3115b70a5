#pragma once

#include "features/conference/abstract_conference.h"
#include "model/events/cm_event.h"

namespace qb {

/// Owns the one current call or conference, rings for those that others offer, and announces what happens in them under
/// the `CMEvent` names and those of `ConferenceEvent` that it passes on: `USER_JOIN`, `USER_LEAVE`,
/// `REMOTE_MODE_CHANGE` and `INCOMING_CALL`. It acts only between `start` and `stop`.
class ConferenceManager {
public:
    ConferenceManager() = delete;

    static constexpr EventName<> EVENT_OUTGOING_WINDOW_CLOSED{"outgoingWindowClosed"};
    /// With the record whose `rejected` is the id of the member who declined.
    static constexpr EventName<Value> USER_REJECT_CONFERENCE{"userRejectConf"};

    /// Keeps what the present channel brings about calls from now on, until `start` takes it: the service counts the
    /// user as online, and others may call him, as soon as the channel connects.
    static void listen();
    /// Does nothing without a notification channel. Rings for an invitation that came since `listen`.
    static void start();
    /// Also ends the current conference.
    static void stop();

    /// Empty when there is none. An offered one exists, without running, while it rings.
    static Ref<AbstractConference> conference();
    static bool isRunning();
    /// Whether a conference exists that another member has joined.
    static bool hasActiveMembers();
    static bool isConferensMamber(const Ref<User>& user);
    static bool isShowingOutgoingWindow();

    /// Shows the "Connecting..." window until `hidePrepareCallWindow`, which creating a conference does too.
    static void prepareCall(const Ref<User>& user = {}, const Callback<>& onPrepareCallCancel = {});
    static void hidePrepareCallWindow();
    /// Calls the members. A one-to-one call has the id 0. Asks first when that would end another conference.
    static void startConference(const Users& members, Id id, bool sync = false);
    static void stopConference();
    static void addUserToConference(Id userId);
    /// Announces `CMEvent::REMOVE_OFFLINE_USER` for each member who is offline.
    static void removeOfflineMembersFromConference();

    /// These take the arguments of `EventDispatcher`'s operations.
    template <class... Args> static void addEventListener(Args&&... args) { events().on(std::forward<Args>(args)...); }
    template <class... Args> static void removeEventListener(Args&&... args) {
        events().off(std::forward<Args>(args)...);
    }
    template <class... Args> static bool dispatchEvent(Args&&... args) {
        return events().dispatchEvent(std::forward<Args>(args)...);
    }
    template <class Payload> static bool hasEventListener(EventName<Payload> name) {
        return events().hasEventListener(name);
    }

private:
    static EventDispatcher& events();
};

} // namespace qb
