#pragma once

#include "features/conference/member_baloon.h"

namespace qb {

/// Says that a member has left the call.
class ConferenceUserChangeStatus : public MemberBaloon {
public:
    explicit ConferenceUserChangeStatus(const Ref<User>& user)
        : MemberBaloon(user, " has left the call", TextAlign::LEFT) {}
};

} // namespace qb
