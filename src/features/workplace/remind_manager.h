#pragma once

#include "base/callback.h"
#include "base/rich_text.h"
#include "base/value.h"

#include <string>
#include <vector>

namespace qb {

/// The pending reminder of one calendar event. Times are milliseconds since 1970.
struct ReminderRecord {
    Id id = 0;
    /// When to remind.
    double date = 0;
    /// When the event starts.
    double time = 0;
    std::string title;
    std::string place;

    static ReminderRecord of(const Value& calendarRecord);

    /// "Review is starting at 09:05 in Room 2".
    RichText message() const;
};

/// Keeps a session's reminders, one for each calendar record, and once a minute hands on those that are due.
/// Before `init` and after `kill`, adding and removing do nothing.
class RemindManager {
public:
    RemindManager() = delete;

    /// Moments before `startTime` are past.
    static void init(Callback<const ReminderRecord&> onDue, double startTime);
    static void kill();

    /// Replaces the reminder with the same id.
    static void addRemind(const ReminderRecord& reminder);
    static void removeRemind(Id id);
    /// Adds, replaces or removes the reminder of a saved calendar record, as its `remind` says.
    static void follow(const Value& calendarRecord);
    /// The same for each record of a list.
    static void addReminds(const Value& calendarRecords);
};

} // namespace qb
