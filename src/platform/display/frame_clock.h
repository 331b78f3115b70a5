#pragma once

#include "base/ref.h"

namespace qb {

/// The beat of animations: sixty frames a second on `Clock`, and none while nobody wants them.
class FrameClock {
public:
    FrameClock() = delete;

    /// Runs `step` at every frame until it returns false or its owner goes. An owner counts once.
    static void subscribe(Object& owner, std::function<bool()> step);
};

} // namespace qb
