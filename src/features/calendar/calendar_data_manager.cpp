/*
 * Keeps the session's calendar records in memory, next to a copy of what the service last
 * confirmed for each. A list serves the scans by parent or target, and a map by id serves direct
 * access, the confirmed copies and the annotations. `store`, `update` and `remove` take in
 * confirmed changes, while `changeTask` sends a record that was edited in place and then either
 * updates the store or reverts it. The family lookups go through `Descent`, which follows both the
 * records and the places they stand for.
 */
#include "features/calendar/calendar_data_manager.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_mirror.h"
#include "features/calendar/calendar_task_event.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/selection.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

#include <set>
#include <unordered_map>

namespace qb {
namespace {

constexpr double NEW_RECORD_DURATION = 30 * MS_PER_MINUTE;

// `record` is the handle that the list and the screens share, so edits in place show up in it at
// once. `confirmed` is a separate clone that such edits do not reach, which is what makes `revert`
// possible.
struct Entry {
    CalendarRecord record;
    CalendarRecord confirmed;
    CalendarAnnotations annotations;
};

// The list and the map must hold the same ids: `store`, `remove` and `clear` change both together.
// The list keeps the order in which records were first stored.
CalendarRecords records;
std::unordered_map<Id, Entry> entries;

Entry* entryOf(Id id) {
    const auto found = entries.find(id);
    return found == entries.end() ? nullptr : &found->second;
}

/// Walks down the tree, and takes no record twice, whatever rings the data holds.
class Descent {
public:
    // Indexes the whole store once by parent, so that each step down is a lookup and not another
    // scan. Records stored after this point are not found by the walk.
    Descent() {
        for (const CalendarRecord& record : records)
            _children[{record.parentType(), record.parentId()}].push_back(record);
    }

    CalendarRecords taken;

    // The id is noted before going down, which is what ends a ring. Children hang either under the
    // record itself or under the place it stands for: for a bar with id 7 that targets project 3,
    // those under calendar task 7 come first, then those under project 3.
    void take(const CalendarRecord& record) {
        if (!_seen.insert(record.id()).second)
            return;
        taken.push_back(record);
        takeChildren(DataType::CALENDAR_TASK, record.id());
        if (record.hasTarget())
            takeChildren(record.targetType(), record.targetId());
    }

private:
    // `take` comes back here while the loop runs, and `[]` may add empty lists for other keys. A
    // `std::map` leaves references to its existing elements valid then, so the list being walked
    // stays in place.
    void takeChildren(DataType type, Id id) {
        for (const CalendarRecord& child : _children[{type, id}])
            take(child);
    }

    std::map<std::pair<DataType, Id>, CalendarRecords> _children;
    std::set<Id> _seen;
};

// Only the first character stays a capital: "PROJECTS" becomes "Projects: ".
std::string levelWord(const std::string& name) {
    return toUpperCase(characters(name, 0, 1)) + toLowerCase(characters(name, 1)) + ": ";
}

// Gives, for example, "Workspace: A / Project: B / Task:C". The file needs a parent and a
// grandparent, since both names are read. Of the selected workspace's level words only "Projects:
// " is turned into the singular; other words appear as they are.
std::string fileBreadcrumb(const Place& file) {
    const Ref<Company> selected = Selection::current().company;
    const std::string first = selected ? levelWord(selected->levels()[0]) : "Workspace: ";
    const std::string second = selected ? levelWord(selected->levels()[1]) : "Project: ";
    const Ref<Place> project = file.parent();
    return concat(first, project->parent()->name(), " / ", second == "Projects: " ? "Project: " : second,
                  project->name(), " / Task:", file.name());
}

std::string pathOf(const Place& place) {
    const Ref<Place> parent = place.parent();
    return parent ? concat(pathOf(*parent), " / ", place.name()) : place.name();
}

bool isFolderType(DataType type) {
    return type == DataType::COMPANY || type == DataType::PROJECT;
}

} // namespace

const CalendarRecords& CalendarDataManager::calendarTasks() {
    return records;
}

void CalendarDataManager::setCalendarTasks(const Value& list) {
    // Emptied first, because `store` would otherwise merge the new list into old records with the
    // same ids.
    clear();
    for (const Value& fields : list.items())
        store(CalendarRecord(fields));
}

void CalendarDataManager::clear() {
    records.clear();
    entries.clear();
}

CalendarRecord CalendarDataManager::getCalendarTaskById(Id id) {
    const Entry* entry = entryOf(id);
    return entry ? entry->record : CalendarRecord();
}

CalendarRecord CalendarDataManager::getTaskByTargetTypeAndId(DataType targetType, Id targetId) {
    return findFirst(records, [&](const CalendarRecord& record) {
        return record.targetId() == targetId && record.hasTarget() && record.targetType() == targetType;
    });
}

CalendarRecords CalendarDataManager::getTasksByParentTypeAndId(DataType parentType, Id parentId) {
    return filtered(records, [&](const CalendarRecord& record) {
        return record.parentId() == parentId && record.parentType() == parentType;
    });
}

// `withDescendants` counts a root as part of its own family, so the record is taken out again.
CalendarRecords CalendarDataManager::getTaskChildrens(const CalendarRecord& record) {
    CalendarRecords family = withDescendants({record});
    removeFirst(family, record);
    return family;
}

// One walk serves all the roots, so a root that also lies below an earlier one is not repeated.
// Empty records are skipped.
CalendarRecords CalendarDataManager::withDescendants(const CalendarRecords& roots) {
    Descent descent;
    for (const CalendarRecord& root : roots)
        if (root)
            descent.take(root);
    return descent.taken;
}

// Climbs at most two levels. For a record in project 5, the bar that targets project 5 is found
// first; if that bar hangs under workspace 2, the record that targets workspace 2 is the answer. A
// record directly under a workspace skips the first step.
CalendarRecord CalendarDataManager::getWorkspaceCalendar(const CalendarRecord& record) {
    if (record.isWorkspaceCalendar())
        return record;
    const CalendarRecord child = record.parentType() == DataType::PROJECT
                                     ? getTaskByTargetTypeAndId(DataType::PROJECT, record.parentId())
                                     : record;
    return child.parentType() == DataType::COMPANY ? getTaskByTargetTypeAndId(DataType::COMPANY, child.parentId())
                                                   : CalendarRecord();
}

// The pointer leads into the map entry. Storing other records leaves it valid, but removing this
// one or clearing the store does not.
CalendarAnnotations* CalendarDataManager::annotations(Id recordId) {
    Entry* entry = entryOf(recordId);
    return entry ? &entry->annotations : nullptr;
}

Ref<Place> CalendarDataManager::getTargetFromTypeAndId(DataType type, Id id) {
    return DataBase::getPlace(type, id);
}

// Only workspaces and projects with an id are looked up; for any other target, or id 0, the answer
// is true.
bool CalendarDataManager::isShowCalendarByTargetTypeAndTargetId(DataType targetType, Id targetId) {
    return !isFolderType(targetType) || targetId == 0 || getTargetFromTypeAndId(targetType, targetId);
}

std::string CalendarDataManager::getTitleFromParentTypeAndId(DataType type, Id id) {
    const Ref<Place> place = getTargetFromTypeAndId(type, id);
    if (!place)
        return "Account: ";
    return type == DataType::TASK ? fileBreadcrumb(*place) : pathOf(*place);
}

CalendarRecord CalendarDataManager::getFillTaskObject(const std::string& title, Id parentId, DataType parentType,
                                                      Id targetId, DataType targetType) {
    // Id 0 marks the record as unsaved: `store` turns it away until an id from the service has
    // been merged in.
    CalendarRecord record = CalendarRecord::partial(0);
    record.setUserId(UserInfo::userId());
    record.setParent(parentType, parentId);
    record.setTarget(targetType, targetId);
    record.setTitle(title);
    record.setStartDate(Date::now());
    record.setEndDate(record.startDate().plus(NEW_RECORD_DURATION));
    record.setColor(CalendarRecord::DEFAULT_COLOR);
    record.setBorderColor(UserInfo::user() ? UserInfo::user()->color() : 0);
    for (const char* key : {"description", "place", "repeatWeekDays", "repeatMonthType", "changes", "childrens"})
        record.set(key, "");
    for (const char* key : {"allday", "marked", "remind", "addgant", "repeated", "repeater"})
        record.set(key, false);
    for (const char* key : {"isFolder", "isMileStone", "progress", "remindTime", "repeatInterval"})
        record.set(key, 0);
    for (const char* key :
         {"repeaterId", "repeatType", "repeatStartDate", "repeatEndType", "repeatEndTimes", "repeatEndDate"})
        record.set(key, nullptr);
    return record;
}

CalendarRecord CalendarDataManager::store(const CalendarRecord& record) {
    if (record.id() == 0)
        return {};
    if (entryOf(record.id()))
        return update(record);
    CalendarAnnotations drawn = CalendarAnnotations::takeFrom(record.fields());
    // The clone is made at this moment, so the record counts as confirmed exactly as it is handed
    // over.
    entries[record.id()] = {record, record.clone(), std::move(drawn)};
    records.push_back(record);
    return record;
}

CalendarRecord CalendarDataManager::update(const CalendarRecord& fields) {
    Entry* entry = entryOf(fields.id());
    if (!entry)
        return {};
    // The result is dropped on purpose of the entry: annotations already stored stay as they are
    // through an update.
    CalendarAnnotations::takeFrom(fields.fields());
    // Both copies take the fields, so a later `revert` does not undo what the service has
    // confirmed here.
    entry->record.merge(fields);
    entry->confirmed.merge(fields);
    return entry->record;
}

void CalendarDataManager::remove(const std::vector<Id>& ids) {
    for (const Id id : ids)
        entries.erase(id);
    // The map is emptied of the ids first, since the list then drops whatever the map no longer
    // knows. Ids that were not stored have no effect.
    std::erase_if(records, [](const CalendarRecord& record) { return !entries.contains(record.id()); });
}

// With {title: A} confirmed and {title: B, place: C} after an edit, the place is removed and the
// title goes back to A. Merging alone would leave the place behind.
CalendarRecord CalendarDataManager::revert(Id id) {
    Entry* entry = entryOf(id);
    if (!entry)
        return {};
    // The stored record itself, shared with the screens: fields added in place go, and the confirmed ones come back.
    Value shared = entry->record.fields();
    for (const auto& [key, value] : shared.entries())
        if (!entry->confirmed.fields().has(key))
            shared.remove(key);
    entry->record.merge(entry->confirmed);
    return entry->record;
}

void CalendarDataManager::changeTask(const CalendarRecord& record, const Callback<>& onComplete) {
    const Id id = record.id();
    const Value fields = record.fieldsWithoutAnnotations();
    const auto onAnswer = [id, onComplete = onComplete.retained()](const AMFResult& answer) {
        if (!answer.ok()) {
            // This goes back to the last confirmed state, so edits made in place while the request
            // was under way are lost as well. A record removed in the meantime gives nothing to
            // announce, but the status is still shown.
            if (const CalendarRecord restored = revert(id))
                Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, restored);
            AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
            return;
        }
        // Called before the store takes in the answer, and so also when the record has left the
        // store in the meantime.
        onComplete();
        const CalendarRecord stored = update(CalendarRecord(answer.data));
        if (!stored)
            return;
        const CalendarMirror& google = CalendarMirror::installed();
        const CalendarRecord calendar = getWorkspaceCalendar(stored);
        // An event can be changed only where both sides are known to Google: the record by its own
        // id and the workspace calendar by its id. The workspace calendar is itself no event and
        // is passed over.
        if (google.active() && google.changeEvent && !stored.googleCalendarId().empty() && calendar &&
            !stored.isWorkspaceCalendar() && !calendar.googleCalendarId().empty())
            google.changeEvent(stored, calendar.googleCalendarId(), {});
        Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, stored);
    };
    amfService().addRequest(AMFServiceMethod::CALENDAR_CHANGE_TASK, onAnswer, {}, id, fields);
}

} // namespace qb
