/*
 * Supplies the relay as the way in which a call's answers travel; the course of the call comes
 * from the shared template.
 */
#pragma once

#include "features/conference/engine/one_to_one.h"
#include "features/conference/engine/rtmp_conference.h"

namespace qb {

/// A call through the service.
class RTMPCall : public OneToOne<RTMPConference> {
public:
    using OneToOne::OneToOne;

protected:
    void tellAccepted() override;
    void receive(const Ref<User>& sender, const RTMPRelayMessage& message) override;
};

} // namespace qb
