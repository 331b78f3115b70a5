#pragma once

#include "features/calendar/calendar_record.h"

namespace qb {

/// How changes of calendar records travel between clients: the relay "calendarTask", and the service's own push.
class CalendarTaskNotice {
public:
    CalendarTaskNotice() = delete;

    /// To all known users; the service passes it on to those who may see the records.
    static void sendAdd(const CalendarRecord& record);
    static void sendChange(const CalendarRecord& record);
    static void sendRemove(const std::vector<Id>& ids);

    /// Applies the `data` of a relayed "calendarTask" message to the store, and announces it.
    static void apply(const Value& notice);
    /// The same for the data of a "dataChangeNotifier" push of type "calendarTask".
    static void applyPush(const Value& record);
};

} // namespace qb
