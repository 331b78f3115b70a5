#pragma once

#include "base/timer.h"

#include <map>
#include <optional>
#include <string>

namespace qb {

/// A timer that is registered under an id, so that a newer one replaces it and signing out can stop them all.
class TimerTL : public Timer {
public:
    using Registry = std::map<std::string, Ref<TimerTL>>;

    TimerTL(std::string id, double delay, int repeatCount = 1);

    static const Registry& timers();
    static void stopAll();

    /// Empty once the timer is closed.
    const std::optional<std::string>& id() const { return _id; }
    void close();

protected:
    void build() override;

private:
    void onComplete();

    std::optional<std::string> _id;
};

} // namespace qb
