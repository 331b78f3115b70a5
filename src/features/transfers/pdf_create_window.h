#pragma once

#include "ui/controls/screenshot_maker_locker.h"

namespace qb {

/// The box of a PDF export, which also says in words how far it has come. It announces `EVENT_SAVE` and
/// `Event::CANCEL`.
class PDFCreateWindow : public ScreenshotMakerLocker {
public:
    PDFCreateWindow() : ScreenshotMakerLocker(LockerOptions().width) {}

    void setProgress(double share) override;
};

} // namespace qb
