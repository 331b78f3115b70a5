/*
 * Routes calls between the channel, the direct peer connection and the host. Relays enter at
 * `onRelay`, which passes invitations to `onInvitation` and drops the rest while the host has no
 * conference; the offers of peers come through `_infoReciever` to `infoRecievedHandler`. Both ways
 * end in `ring`, which checks the offer and hands the host a new conference of the kind that fits
 * the way it came. The current conference is asked of the host each time, not kept here.
 */
#include "features/conference/manager/switchboard.h"

#include "base/lists.h"
#include "connections/channel.h"
#include "connections/rtmfp_service_method.h"
#include "features/conference/conference_manager.h"
#include "features/conference/engine/connections.h"
#include "features/conference/engine/rtmfp_conference.h"
#include "features/conference/engine/rtmp_conference.h"
#include "features/conference/manager/conference_host.h"
#include "model/data_base.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

namespace {

constexpr Id THE_SERVICE = 0;

// Empty for an id that is unknown.
Users othersAmong(const std::vector<Id>& ids) {
    // The own id and repeats drop out: for own id 7, {7, 9, 9, 12} gives the users 9 and 12. An
    // unknown id stays in as an empty entry, which lets `ring` refuse the whole offer.
    Users users;
    for (const Id id : ids)
        if (id != UserInfo::userId())
            addOnce(users, DataBase::getUser(id));
    return users;
}

bool canConnectRTMFP(const Value& request) {
    // With nobody else in the list the answer is true, since `all_of` holds for an empty range.
    return std::ranges::all_of(othersAmong(idsIn(request["users"])),
                               [](const auto& user) { return user && user->rtmfpAvailable; });
}

void answerBusy(Id caller) {
    // The keys have to stay those that `onRelay` reads for USER_BUSY on the caller's side.
    const Ref<User> self = UserInfo::user();
    Channel::notifyOthers(RTMPNotifierType::USER_BUSY, {caller},
                          Value::record({{"userColor", self->color()}, {"userName", self->name()}}));
}

} // namespace

Switchboard::Switchboard(Ref<ConferenceHost> host)
    : _host(std::move(host)), _infoReciever(make<ConferenceDataReciever>()) {
    ClientOperations& operations = channelConnection()->client();
    operations.add(RTMPServiceMethod::CAN_CONNECT_RTMFP, this, &canConnectRTMFP);
    operations.add(RTMPServiceMethod::USER_REJECT_CONFERENCE, _host.get(), &ConferenceHost::userRejectConfHandler);
    Channel::on(ServiceStatusEvent::NOTIFICATION_FROM, this, &Switchboard::onRelay);
    Channel::on(RTMPService::LINK_LOST, this, [this] { _host->onLinkLost(); });
    Channel::on(RTMPService::LINK_RESTORED, this, [this] { _host->onLinkRestored(); });

    _infoReciever->dataHandler = {this, &Switchboard::infoRecievedHandler};
    if (const Ref<RTMFPService> peers = ServiceManager::rtmfpService()) {
        peers->controlPeerConnectHandler = {this, &Switchboard::controlPeerConnectHandler};
        peers->infoHandler = {this, &Switchboard::sendConferenceInfo};
    }
}

void Switchboard::close() {
    _infoReciever->close();
    Channel::off(this);
    if (const Ref<NetConnection> channel = channelConnection()) {
        channel->client().remove(RTMPServiceMethod::CAN_CONNECT_RTMFP);
        channel->client().remove(RTMPServiceMethod::USER_REJECT_CONFERENCE);
    }
    if (const Ref<RTMFPService> peers = ServiceManager::rtmfpService()) {
        peers->controlPeerConnectHandler = nullptr;
        peers->infoHandler = nullptr;
    }
}

void Switchboard::onRelay(const RTMPRelayMessage& message) {
    const auto& [type, from, data] = message;
    // Handled before the test for a conference, because an invitation is what starts one.
    if (type == RTMPNotifierType::START_CONFERENCE)
        return onInvitation(message);
    if (!_host->conference())
        return;

    // Empty for a sender outside the conference, whose USER_BUSY is then ignored. A rejection
    // counts only if it names its own sender.
    const Ref<User> member = _host->conference()->member(from);
    if (type == RTMPNotifierType::USER_BUSY && member)
        _host->onBusy(member, data["userName"].text(), data["userColor"].toUint());
    else if (type == RTMPNotifierType::USER_REJECT_CONFERENCE && data["rejected"].toId() == from)
        _host->userRejectConfHandler(data);
    else if (type == RTMPNotifierType::REFRESH_CONFERENCE && (member || from == THE_SERVICE))
        refresh(idsIn(data["members"]));
}

void Switchboard::onInvitation(const RTMPRelayMessage& message) {
    const auto& [type, from, data] = message;
    if (_host->conference() && !_host->conference()->member(from))
        return answerBusy(from);

    ConferenceManager::dispatchEvent(ConferenceEvent::INCOMING_CALL);
    const ConferenceOffer offer{DataBase::getUser(from), idsIn(data["members"]), data["id"].toId(),
                                data["sync"].isSet()};
    if (_host->conference())
        onInvitationFromMember(offer);
    else
        ring<RTMPConference>(offer);
}

void Switchboard::onInvitationFromMember(const ConferenceOffer& offer) {
    if (!contains(offer.participants, UserInfo::userId()))
        return;
    // The caller alone means that he offers a call for two while we are already in a conference
    // with him: with own id 7, {7, 9} from 9 gives {9}, and the id of his offer goes back as
    // rejected.
    const Users others = othersAmong(offer.participants);
    if (others == Users{offer.caller})
        return Channel::notifyOthers(RTMPNotifierType::REJECT_CALL, {offer.caller->id},
                                     Value::record({{"id", offer.id}}));
    // A conference that still rings hears no relays, and would miss those who are added meanwhile.
    if (!_host->conference()->running() && offer.id == _host->conference()->id())
        for (const auto& user : others)
            _host->conference()->expectUser(user);
}

// Only adds: a member missing from the list keeps his place. Someone new has to be online and have
// a `stratusId`.
void Switchboard::refresh(const std::vector<Id>& participants) {
    for (const auto& user : othersAmong(participants)) {
        if (!user)
            return;
        if (!_host->conference()->member(user->id) && user->online() && !user->stratusId.empty())
            _host->conference()->addUser(user);
    }
}

// `admitted` carries the answer back. One offer is read at a time, so a second peer is refused
// while the first one's data is still coming.
void Switchboard::controlPeerConnectHandler(const std::string& peerID, bool& admitted) {
    const auto caller = findFirst(DataBase::users(), [&](const auto& user) { return user->stratusId == peerID; });
    admitted = caller && !_host->conference() && !_infoReciever->gettingData();
    if (admitted)
        _infoReciever->getData(caller);
}

void Switchboard::readOffer(const Ref<User>& caller) {
    if (!_host->conference())
        _infoReciever->getData(caller);
}

void Switchboard::infoRecievedHandler(const ConferenceOffer& offer) {
    // Tested again, because a conference may have begun between the admission and the arrival of
    // the data.
    if (!_host->conference())
        ring<RTMFPConference>(offer);
}

void Switchboard::sendConferenceInfo() {
    const Ref<AbstractConference>& conference = _host->conference();
    // The order is participants, id, sync. Without a conference the peer still gets three values:
    // an empty list, 0 and false.
    const std::vector<Value> info =
        conference ? std::vector<Value>{conference->participantIds(), conference->id(), conference->sync()}
                   : std::vector<Value>{Value::list(), 0, false};
    ServiceManager::rtmfpService()->send(RTMFPServiceMethod::SEND_INFO, info);
}

template <class Conference> void Switchboard::ring(const ConferenceOffer& offer) {
    // `members` leaves us out, so our own id is looked up in the raw list. For own id 7 and caller
    // 9, {7, 9, 12} rings if 12 is known; {9, 12} and {7, 12} are dropped without an answer.
    const Users members = othersAmong(offer.participants);
    if (contains(offer.participants, UserInfo::userId()) && contains(members, offer.caller) &&
        !contains(members, nullptr))
        _host->offer(make<Conference>(members, offer.id), offer.sync, offer.caller);
}

} // namespace qb
