#include "features/conference/conference_manager.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/rich_text.h"
#include "connections/channel.h"
#include "connections/rtmfp_service.h"
#include "connections/service_manager.h"
#include "features/conference/engine/connections.h"
#include "features/conference/engine/rtmp_conference.h"
#include "features/conference/manager/conference_host.h"
#include "features/conference/manager/switchboard.h"
#include "features/conference/windows/start_outgoing_call.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/users/user.h"
#include "ui/windows/dialog.h"

#include <set>

namespace qb {

namespace {

class Announcer : public EventDispatcher {};

/// What came before the switchboard hears.
struct WaitingCalls {
    /// Oldest first.
    std::vector<RTMPRelayMessage> relays;
    /// The first who rang straight from his client, whose offer is still to be read.
    Ref<User> peerCaller;
};

/// Holds the invitations, and the service's word that a caller has given up, that come before the switchboard hears;
/// and lets the first known user who rings from his own client ring on, rather than take us for busy.
class CallInbox : public Object {
public:
    CallInbox() {
        Channel::on(ServiceStatusEvent::NOTIFICATION_FROM, this, &CallInbox::onRelay);
        if (const Ref<NetConnection> channel = channelConnection())
            channel->client().add(RTMPServiceMethod::USER_REJECT_CONFERENCE, this, &CallInbox::onRejection);
        if (const Ref<RTMFPService> peers = ServiceManager::rtmfpService())
            peers->controlPeerConnectHandler = {this, &CallInbox::onPeerCall};
    }

    /// Stops listening, and gives what came.
    WaitingCalls close() {
        Channel::off(this);
        if (const Ref<NetConnection> channel = channelConnection())
            channel->client().remove(RTMPServiceMethod::USER_REJECT_CONFERENCE);
        if (const Ref<RTMFPService> peers = ServiceManager::rtmfpService())
            peers->controlPeerConnectHandler = nullptr;
        return {std::exchange(_waiting, {}), std::exchange(_peerCaller, nullptr)};
    }

private:
    // Only one offer is read at a time, as the switchboard reads them; and a call that waits here rings first, so
    // a peer who rings meanwhile takes us for busy, as he would once it rang.
    void onPeerCall(const std::string& peerID, bool& admitted) {
        if (_peerCaller || invitationWaits())
            return;
        _peerCaller = findFirst(DataBase::users(), [&](const auto& user) { return user->stratusId == peerID; });
        admitted = bool(_peerCaller);
    }

    void onRelay(const RTMPRelayMessage& message) {
        if (givesUp(message))
            forgetPeerCaller(message.from);
        if (message.type == RTMPNotifierType::START_CONFERENCE || !_waiting.empty())
            _waiting.push_back(message);
    }

    void onRejection(const Value& request) {
        forgetPeerCaller(request["rejected"].toId());
        _waiting.push_back(Value::record(
            {{"type", RTMPNotifierType::USER_REJECT_CONFERENCE}, {"from", request["rejected"]}, {"data", request}}));
    }

    // An invitation over the channel waits unless its caller has given up since.
    bool invitationWaits() const {
        std::set<Id> callers;
        for (const RTMPRelayMessage& message : _waiting) {
            if (message.type == RTMPNotifierType::START_CONFERENCE)
                callers.insert(message.from);
            else if (givesUp(message))
                callers.erase(message.from);
        }
        return !callers.empty();
    }

    static bool givesUp(const RTMPRelayMessage& message) {
        return message.type == RTMPNotifierType::USER_REJECT_CONFERENCE &&
               message.data["rejected"].toId() == message.from;
    }

    // A peer caller who gave up has no offer left to read, and the next one may ring.
    void forgetPeerCaller(Id caller) {
        if (_peerCaller && _peerCaller->id == caller)
            _peerCaller = nullptr;
    }

    std::vector<RTMPRelayMessage> _waiting;
    Ref<User> _peerCaller;
};

struct State {
    Ref<CallInbox> inbox;
    Ref<ConferenceHost> host;
    Ref<Switchboard> switchboard;
};

State& state() {
    static State instance;
    return instance;
}

bool isKnownToBeOffline(const Ref<User>& member) {
    Users listed = DataBase::friends();
    for (const auto& account : DataBase::accounts())
        append(listed, account->users);
    const auto entry = findFirst(listed, [&](const auto& user) { return user->id == member->id; });
    return entry && !entry->online();
}

} // namespace

void ConferenceManager::listen() {
    stop();
    if (channelConnection())
        state().inbox = make<CallInbox>();
}

void ConferenceManager::start() {
    const Ref<CallInbox> inbox = state().inbox;
    const WaitingCalls waiting = inbox ? inbox->close() : WaitingCalls{};
    stop();
    if (!channelConnection())
        return;
    state().host = make<ConferenceHost>();
    state().switchboard = make<Switchboard>(state().host);
    for (const RTMPRelayMessage& message : waiting.relays)
        state().switchboard->onRelay(message);
    if (waiting.peerCaller)
        state().switchboard->readOffer(waiting.peerCaller);
}

void ConferenceManager::stop() {
    if (const auto inbox = std::exchange(state().inbox, nullptr))
        inbox->close();
    if (const auto switchboard = std::exchange(state().switchboard, nullptr))
        switchboard->close();
    stopConference();
    state() = {};
}

Ref<AbstractConference> ConferenceManager::conference() {
    return state().host ? state().host->conference() : nullptr;
}

bool ConferenceManager::isRunning() {
    return conference() && conference()->running();
}

bool ConferenceManager::hasActiveMembers() {
    return conference() && !conference()->activeMembers().empty();
}

bool ConferenceManager::isConferensMamber(const Ref<User>& user) {
    return user && conference() && conference()->member(user->id);
}

bool ConferenceManager::isShowingOutgoingWindow() {
    return state().host && state().host->isShowingOutgoingWindow();
}

void ConferenceManager::prepareCall(const Ref<User>& user, const Callback<>& onPrepareCallCancel) {
    const auto content = make<StartOutgoingCall>(user);
    content->on(StartOutgoingCall::CANCEL_CONNECTION, content.get(), [onPrepareCallCancel] { onPrepareCallCancel(); });
    content->open();
}

void ConferenceManager::hidePrepareCallWindow() {
    Messenger::dispatchEvent(StartOutgoingCall::HIDE_PREPARE_CALL_WINDOW);
}

void ConferenceManager::startConference(const Users& members, Id id, bool sync) {
    if (conference()) {
        const auto replace = [members, id, sync] {
            stopConference();
            startConference(members, id, sync);
        };
        Dialog::show(rich("Close existing {}?", conference()->type()), replace);
        return;
    }
    hidePrepareCallWindow();
    if (state().host && !members.empty())
        state().host->call(make<RTMPConference>(members, id), sync);
}

void ConferenceManager::stopConference() {
    if (state().host)
        state().host->leave();
}

void ConferenceManager::addUserToConference(Id userId) {
    if (state().host)
        state().host->invite(userId);
}

void ConferenceManager::removeOfflineMembersFromConference() {
    if (!conference())
        return;
    for (const auto& member : filtered(conference()->members(), isKnownToBeOffline))
        dispatchEvent(CMEvent::REMOVE_OFFLINE_USER, member);
}

EventDispatcher& ConferenceManager::events() {
    static const auto announcer = make<Announcer>();
    return *announcer;
}

} // namespace qb
