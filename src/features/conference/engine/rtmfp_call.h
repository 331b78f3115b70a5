/*
 * Adds to the shared call logic what the peer connection needs: a reachable user before the start,
 * acceptance sent as a peer method, and an end when the other's presence changes.
 */
#pragma once

#include "features/conference/engine/one_to_one.h"
#include "features/conference/engine/rtmfp_conference.h"

namespace qb {

/// A call straight between two clients.
class RTMFPCall : public OneToOne<RTMFPConference> {
public:
    explicit RTMFPCall(const Ref<User>& user);

    bool canStart() const override;

protected:
    void tellAccepted() override;
    void addPeerMethods(ClientOperations& client, const Ref<User>& sender) override;
    void onPresenceChange(const Ref<User>& member) override;
};

} // namespace qb
