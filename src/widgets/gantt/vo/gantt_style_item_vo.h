#pragma once

#include "base/ref.h"
#include "platform/text/text_format.h"

namespace qb {

/// How one gantt widget looks and what it allows; every part of it shares one and reads it when it next draws.
/// What a text format leaves unnamed comes from each part's own look.
struct GanttStyleItemVO : Object {
    static constexpr int CELL_HEIGHT = 30;
    static constexpr unsigned MONTH_FIRST_12_HOURS = 0;
    static constexpr unsigned DAY_FIRST_24_HOURS = 1;

    bool dayFirst() const { return dateFormat == DAY_FIRST_24_HOURS; }

    TextFormat leftPanelTextFormat;
    TextFormat leftPanelTopTextFormat;
    TextFormat calendarToolsTextFormat;
    TextFormat calendarTopPanelTextFormat;
    TextFormat leftPanelPercentPickerTextFormat;
    unsigned dateFormat = DAY_FIRST_24_HOURS;
    /// Whether bars move, resize and link, rows drag and progress is picked.
    bool allowEdit = true;
};

} // namespace qb
