#pragma once

#include "ui/controls/locker.h"

namespace qb {

/// The box of a PDF export. "Save" is disabled from each `show` until `enableSave`.
class PDFCreateWindow : public Locker {
public:
    static constexpr EventName<> EVENT_SAVE{"save"};

    PDFCreateWindow();

    void show() override;
    /// Also says in words how far it has come.
    void setProgress(double share) override;
    void enableSave();
};

} // namespace qb
