#pragma once

#include "platform/system/facility.h"

namespace qb {

/// What the client may ask of the desktop or device around it. What the system lacks is silently left undone.
class NativeApplication : public Facility<NativeApplication> {
public:
    /// The installed one, or else the desktop's.
    static NativeApplication& current();

    /// Marks the window as urgent until the user turns to it. Does nothing while it is the active one.
    virtual void requestAttention() = 0;
    /// Keeps the screen from going idle for as long as the client runs.
    virtual void keepAwake() = 0;
    /// Only a Mac has a dock icon.
    virtual void bounceDockIcon() {}
    /// Only a tablet suspends an application that is out of sight.
    virtual void runInBackground() {}
};

} // namespace qb
