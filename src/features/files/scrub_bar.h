#pragma once

#include "ui/core/container.h"

namespace qb {

/// The scrub bar that a video viewer hands the control panel: a strip with fields for the start and the end of the
/// period that it plays.
class ScrubBar : public Container {
public:
    virtual Ref<DisplayObject> getLabelFirstFrame() const = 0;
    virtual Ref<DisplayObject> getLabelLastFrame() const = 0;
};

} // namespace qb
