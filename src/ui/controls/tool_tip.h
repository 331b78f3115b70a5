#pragma once

#include "base/clock.h"
#include "platform/display/sprite.h"

namespace qb {

/// The bubble that explains a control. It is used once: it fades in, stays a while, fades out and leaves its parent.
class ToolTip : public Sprite {
public:
    static inline double maxWidth = 200;
    /// Milliseconds.
    static inline double visibleTime = 3000;
    /// A name that no embedded font has gives the body font.
    static inline std::string embedFont = "tahoma_11pt_st";

    explicit ToolTip(const std::string& label = {});

    void show();
    void hide();

private:
    enum class State { NEW, SHOWN, HIDDEN };

    State _state = State::NEW;
    DelayedCall _hiding;
};

} // namespace qb
