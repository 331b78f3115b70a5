#pragma once

#include "ui/controls/locker.h"

namespace qb {

/// A `Locker` with a "Save" button, which is disabled from each `show` until `enableSave`.
class ScreenshotMakerLocker : public Locker {
public:
    static constexpr EventName<> EVENT_SAVE{"save"};

    explicit ScreenshotMakerLocker(int width = 220);

    /// Also hides the busy ring.
    void enableSave();
    void show() override;

private:
    Ref<Button> _btnSave;
};

} // namespace qb
