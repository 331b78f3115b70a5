#pragma once

#include "features/activity/activity_item.h"
#include "features/calendar/calendar_record.h"

namespace qb {

class Place;

/// Derives the activity feed's entries from the account tree and the calendar records, and tells where each lies.
class ActivityRecords {
public:
    ActivityRecords() = delete;

    /// Every entry, in building order: each account's workspaces with everything under them, then the calendar.
    static ActivityItems parseDataToTasks(const Accounts& accounts, const CalendarRecords& calendar);

    static Ref<ActivityItem> companyToObject(const Company& company);
    static Ref<ActivityItem> projectToObject(const Project& project);
    /// Fills `into` in place when it is given, and otherwise makes a new entry.
    static Ref<ActivityItem> taskToObject(const Ref<Task>& task, Ref<ActivityItem> into = {});
    static Ref<ActivityItem> calendarTaskToObject(const CalendarRecord& record);

    /// The creator's name in his colour; empty for an unknown id.
    static RichText getUserTitle(Id userId);
    /// The first place of that kind and id in the tree, or none.
    static Ref<Place> getTargetFromTypeAndId(const Accounts& accounts, DataType type, Id id);
    /// Whether the entry lies inside the place: held by it, about it (a file), or held by something below it.
    static bool hasTaskInTarget(const ActivityItem& item, const Place& place);
};

} // namespace qb
