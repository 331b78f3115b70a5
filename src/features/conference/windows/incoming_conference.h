#pragma once

#include "features/conference/windows/ringing_window.h"

namespace qb {

/// Rings on the invited side until the user answers or the caller gives up.
class IncomingConference : public RingingWindow {
public:
    IncomingConference(const Ref<AbstractConference>& conference, bool sync, const Ref<User>& conferenceCreator);

private:
    void accept();

    bool _sync;
};

} // namespace qb
