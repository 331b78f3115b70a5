#pragma once

#include "features/conference/manager/conference_data_reciever.h"

namespace qb {

class ConferenceHost;
struct RTMPRelayMessage;

/// Takes the invitations, and the answers to ours, that come over the channel and from peers.
class Switchboard : public Object {
public:
    explicit Switchboard(Ref<ConferenceHost> host);

    /// Takes its handlers off both connections.
    void close();

    /// A relay or the service's word that a member turned our call down; what came before this was built is handed
    /// on here, in its order.
    void onRelay(const RTMPRelayMessage& message);
    /// Reads the offer of a peer who was let ring before this was built, as of one who rings now.
    void readOffer(const Ref<User>& caller);

private:
    void onInvitation(const RTMPRelayMessage& message);
    void onInvitationFromMember(const ConferenceOffer& offer);
    void refresh(const std::vector<Id>& participants);

    void controlPeerConnectHandler(const std::string& peerID, bool& admitted);
    void infoRecievedHandler(const ConferenceOffer& offer);
    void sendConferenceInfo();

    template <class Conference> void ring(const ConferenceOffer& offer);

    Ref<ConferenceHost> _host;
    Ref<ConferenceDataReciever> _infoReciever;
};

} // namespace qb
