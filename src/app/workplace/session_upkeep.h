#pragma once

#include "base/ref.h"

namespace qb {

class Timer;

/// What a built workplace asks the service by itself, for as long as this lives: whether there is a newer version,
/// whether the session still holds, and what time it is.
class SessionUpkeep : public Object {
protected:
    void build() override;

private:
    Ref<Timer> _connectionCheck;
    Ref<Timer> _serverTime;
};

} // namespace qb
