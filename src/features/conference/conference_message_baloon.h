#pragma once

#include "features/conference/member_baloon.h"

namespace qb {

/// Says who drives the conference, or that he has stopped.
class ConferenceMessageBaloon : public MemberBaloon {
public:
    explicit ConferenceMessageBaloon(const Ref<User>& user, bool retired = false)
        : MemberBaloon(user, "\n\n" + escaped(retired ? " is no longer Driving." : " is driving conference."),
                       TextAlign::CENTER) {}
};

} // namespace qb
