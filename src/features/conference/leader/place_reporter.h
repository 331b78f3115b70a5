#pragma once

#include "model/fwd.h"

namespace qb {

/// Sends the leader's place in the navigator to the members, and warns him of those who may not see it.
class PlaceReporter : public Object {
public:
    PlaceReporter();

    static void closeRightsBaloons();

private:
    static void sendConferenceLeaderActivityHandler(const Ref<Place>& place);
};

} // namespace qb
