#pragma once

#include "base/timer.h"
#include "model/fwd.h"

namespace qb {

class AbstractConference;
class Sound;

/// Adds users to a running conference once the service has been asked, and rings until the last of them answers.
class MemberInviter : public Object {
public:
    explicit MemberInviter(const Ref<AbstractConference>& conference);

    void invite(Id userId);

private:
    void add(Id userId);
    void onAnswered(const Ref<User>& user);
    void stopRinging();

    Weak<AbstractConference> _conference;
    Id _userToAdd = 0;
    Ref<Timer> _rtmpCallTimer;
    Ref<Sound> _ring;
};

} // namespace qb
