#pragma once

#include "features/calendar/calendar_record.h"

#include <functional>

namespace qb {

/// Where the calendars overview hands over the calendars to export as a PDF. The export fills it in; until then the
/// overview's "Download" does nothing. The overview keeps what it returns until the next export starts.
struct CalendarExport {
    using Start = std::function<Ref<Object>(const CalendarRecords& calendars)>;

    CalendarExport() = delete;

    static inline Start start;
};

} // namespace qb
