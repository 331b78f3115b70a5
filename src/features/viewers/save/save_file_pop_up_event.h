#pragma once

#include "base/event.h"

namespace qb {

/// What the user chose behind an annotated viewer's download button.
struct SaveFilePopUpEvent {
    SaveFilePopUpEvent() = delete;

    static constexpr EventName<> DOWNLOAD_FILE{"downloadFile"};
    static constexpr EventName<> SAVE_DRAWING{"saveDrawing"};
    static constexpr EventName<> SAVE_DRAWING_AND_TEXT{"saveDrawingAndText"};
};

} // namespace qb
