/*
 * Filters the built entries down to what the feed shows for one place, either by period or by
 * running transfer. ofPeriod sends calendar entries with a target down a path of their own and
 * sets uploading files aside; joinsAfterUpload later decides whether such a file enters the list.
 * Both selections write `dateType` into the shared entries, so it reflects the latest selection
 * that listed the entry.
 */
#include "features/activity/activity_selection.h"

#include "features/activity/activity_records.h"
#include "features/calendar/calendar_data_manager.h"
#include "model/places/company_entity.h"
#include "model/places/task.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double DAY_MILLISECONDS = 86'400'000;
constexpr std::string_view FIRST = "1";

bool isFolder(const Ref<Place>& node) {
    return node && (node->itemType == DataType::COMPANY || node->itemType == DataType::PROJECT);
}

/// A calendar entry that stands for a workspace, project or file.
bool listsTargetedCalendar(const ActivityItem& item, const Accounts& accounts, const Place& place,
                           const ActivityPeriod& period) {
    if (!CalendarDataManager::isShowCalendarByTargetTypeAndTargetId(item.targetType, item.targetId))
        return false;
    // The period is a plain comparison, so it is tested before the searches through the tree.
    if (!period.holds(item.created) || !ActivityRecords::hasTaskInTarget(item, place))
        return false;
    if (item.isFirst == FIRST)
        return true;
    // A place that exists only as a calendar has no creation entry of its own: this one stands for it.
    const Ref<Place> target = ActivityRecords::getTargetFromTypeAndId(accounts, item.targetType, item.targetId);
    // A target that is not found, or that is a file, fails isFolder, so its entry is listed only
    // when `isFirst` is "1".
    return isFolder(target) && !target->isFile;
}

/// The calendar record that made the place speaks for its creation.
bool isCreatedByCalendar(const ActivityItem& item) {
    // Keeps one creation from showing twice: the place's own entry gives way to the calendar entry
    // marked "1". The record is tested first because there may be none.
    const CalendarRecord record = CalendarDataManager::getTaskByTargetTypeAndId(item.targetType, item.targetId);
    return record && record["isFirst"].text() == FIRST;
}

bool isUploading(const ActivityItem& item) {
    // Any status but NONE counts, which is wider than the two statuses ofTransfers lists as
    // uploads.
    return item.type == ActivityItem::TASK && item.task && item.task->realUploadStatus() != RealUploadStatus::NONE;
}

bool isTargetedCalendar(const ActivityItem& item) {
    return item.type == ActivityItem::CALENDAR && item.targetType != DataType::NONE && item.targetId != 0;
}

} // namespace

ActivitySelection::Result ActivitySelection::ofPeriod(const ActivityItems& items, const Accounts& accounts,
                                                      const Place& place, const ActivityPeriod& period) {
    Result result;
    for (const Ref<ActivityItem>& item : items) {
        // Calendar entries without a target pass on to the ordinary tests below.
        if (isTargetedCalendar(*item)) {
            if (listsTargetedCalendar(*item, accounts, place, period))
                result.listed.push_back(item);
            continue;
        }
        if (!period.holds(item->created))
            continue;
        if (item->type == ActivityItem::PROJECT && isCreatedByCalendar(*item))
            continue;
        // This comes before the place test, so `heldBack` can contain files from outside the
        // place. Only the file's own entry is held; comments and annotations on it go on to the
        // place test.
        if (isUploading(*item)) {
            result.heldBack.push_back(item->task);
            continue;
        }
        if (ActivityRecords::hasTaskInTarget(*item, place))
            result.listed.push_back(item);
    }
    for (const Ref<ActivityItem>& item : result.listed)
        item->dateType = dateTypeOf(item->created, period.todayMidnight);
    return result;
}

ActivityItems ActivitySelection::ofTransfers(const ActivityItems& items, const Place& place) {
    ActivityItems listed;
    for (const Ref<ActivityItem>& item : items) {
        if (item->type != ActivityItem::TASK || !item->task || !ActivityRecords::hasTaskInTarget(*item, place))
            continue;
        // Uploading is tested first, so a file that does both is shown as an upload. A file doing
        // neither is left out.
        const RealUploadStatus status = item->task->realUploadStatus();
        if (status == RealUploadStatus::WAITING || status == RealUploadStatus::UPLOADING)
            item->dateType = ActivityItem::UPLOADING;
        else if (item->task->hasActiveDownload())
            item->dateType = ActivityItem::DOWNLOADING;
        else
            continue;
        listed.push_back(item);
    }
    return listed;
}

std::string_view ActivitySelection::dateTypeOf(double created, double todayMidnight) {
    // With midnight at 0, the moments 0 and 86400000 both give "time", and 86400001 gives "date".
    const bool today = todayMidnight <= created && created <= todayMidnight + DAY_MILLISECONDS;
    return today ? ActivityItem::TIME : ActivityItem::DATE;
}

bool ActivitySelection::joinsAfterUpload(const ActivityItem& file, const ActivityItems& listed, const Place& place,
                                         const ActivityPeriod& period) {
    const bool alreadyListed = std::ranges::any_of(listed, [&](const Ref<ActivityItem>& item) {
        return item->targetType == file.targetType && item->targetId == file.targetId;
    });
    // Period and place are both tested here, since ofPeriod set the file aside without looking at
    // its place.
    return !alreadyListed && period.holds(file.created) && ActivityRecords::hasTaskInTarget(file, place);
}

} // namespace qb
