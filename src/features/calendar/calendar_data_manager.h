#pragma once

#include "base/callback.h"
#include "features/calendar/calendar_annotations.h"
#include "features/calendar/calendar_record.h"

namespace qb {

/// The session's calendar records. Screens read them here and change them through the `Calendar...` operations.
///
/// A stored record may be edited in place before it is saved: the store remembers what the service last confirmed, and
/// goes back to that when the save fails.
class CalendarDataManager {
public:
    CalendarDataManager() = delete;

    static const CalendarRecords& calendarTasks();
    /// Replaces everything by the `calendar` list of the start-up record.
    static void setCalendarTasks(const Value& records);
    static void clear();

    /// Lookups give the first match, or no record.
    static CalendarRecord getCalendarTaskById(Id id);
    /// The record that stands for a place: a workspace's calendar, a project's bar.
    static CalendarRecord getTaskByTargetTypeAndId(DataType targetType, Id targetId);
    static CalendarRecords getTasksByParentTypeAndId(DataType parentType, Id parentId);
    /// Every descendant, each followed by its own.
    static CalendarRecords getTaskChildrens(const CalendarRecord& record);
    /// The records and all their descendants, each once.
    static CalendarRecords withDescendants(const CalendarRecords& records);
    /// The workspace calendar above a record that hangs under a workspace or project, or that record itself.
    static CalendarRecord getWorkspaceCalendar(const CalendarRecord& record);
    /// Changed in place by the board and by pushes; null for a record that is not stored.
    static CalendarAnnotations* annotations(Id recordId);

    static Ref<Place> getTargetFromTypeAndId(DataType type, Id id);
    /// False when the linked workspace or project is gone or hidden from this user.
    static bool isShowCalendarByTargetTypeAndTargetId(DataType targetType, Id targetId);
    /// The breadcrumb text of a place.
    static std::string getTitleFromParentTypeAndId(DataType type, Id id);

    /// A new, unsaved record of the signed-in user that lasts half an hour from now.
    static CalendarRecord getFillTaskObject(const std::string& title = {}, Id parentId = 0,
                                            DataType parentType = DataType::NONE, Id targetId = 0,
                                            DataType targetType = DataType::NONE);

    /// Saves a record and mirrors it to Google without telling the other users.
    static void changeTask(const CalendarRecord& record, const Callback<>& onComplete = {});

    /// These take in what the service has confirmed; they neither call it nor announce anything.
    /// `store` merges into a record of the same id where there is one, and gives the record that is now stored.
    static CalendarRecord store(const CalendarRecord& record);
    /// Gives no record when none has that id.
    static CalendarRecord update(const CalendarRecord& fields);
    static void remove(const std::vector<Id>& ids);
    /// Undoes what was changed in place since the last of those.
    static CalendarRecord revert(Id id);
};

} // namespace qb
