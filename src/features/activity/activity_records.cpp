/*
 * Flattens the account tree and the calendar records into feed entries, and later answers where an
 * entry lies. Building runs from parseDataToTasks down through addCompany, addTask and
 * addAnnotations, and a place's own entry goes in before the entries of what it holds. An entry
 * carries two pairs of type and id: the target it is about and the parent that holds it.
 * hasTaskInTarget compares these pairs with the tree, and getTargetFromTypeAndId leads from a pair
 * back to a place. Titles, times and creators are taken when the entry is built, so a later rename
 * shows only after the entry is built or filled again.
 */
#include "features/activity/activity_records.h"

#include "base/numbers.h"
#include "base/text.h"
#include "model/data_base.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/file.h"
#include "model/media/note.h"
#include "model/places/account.h"
#include "model/places/comment.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

#include <algorithm>

namespace qb {
namespace {

constexpr std::string_view NEW_WORKSPACE = "New workspace: ";
constexpr std::string_view NEW_PROJECT = "New project: ";
constexpr std::string_view NEW_FILE = "New file: ";
constexpr std::string_view NEW_COMMENT = "New comment: ";
constexpr std::string_view NEW_CALENDAR = "New calendar: ";
constexpr std::string_view NEW_GANTT = "New gantt: ";
constexpr std::string_view CHANGED_TASK = "Changed task: ";

// The task holds its project weakly, so the result is null once the project is gone and callers
// have to test it.
Ref<Project> projectOf(const Task& task) {
    return task.project.lock();
}

// With the prefix "New file: ", a file "a.png" in project "Site" gives "New file: a.png (Project:
// Site)". Without a project the name after the colon is empty and the parentheses stay.
std::string fileTitle(std::string_view prefix, const Task& task) {
    const Ref<Project> project = projectOf(task);
    return concat(prefix, task.name(), " (Project: ", project ? project->name() : std::string(), ")");
}

/// An entry about a file: held by its project, with the file's preview.
Ref<ActivityItem> fileEntry(Ref<ActivityItem> item, const Ref<Task>& task, std::string_view type, std::string title,
                            double created, Id creatorId) {
    // The item may be a new one or one that is already in use, so each field named here is
    // overwritten. Fields not named, such as `dateType`, keep what they had.
    item->type = type;
    item->title = std::move(title);
    item->created = created;
    item->creator = ActivityRecords::getUserTitle(creatorId);
    item->targetType = DataType::TASK;
    item->targetId = task->id;
    const Ref<Project> project = projectOf(*task);
    item->parentType = DataType::PROJECT;
    // The parent type stays PROJECT even when the project is gone; the id 0 then marks that there
    // is none.
    item->parentId = project ? project->id : 0;
    item->preview = task->preview;
    // The entry keeps the file itself, so its transfer state can be read at selection time and not
    // just as it was when the entry was built.
    item->task = task;
    return item;
}

/// An annotation entry on a file: titled like a comment, and about the file.
Ref<ActivityItem> annotationOf(const Ref<Task>& task, std::string_view type, double created, Id creatorId) {
    return fileEntry(make<ActivityItem>(), task, type, fileTitle(NEW_COMMENT, *task), created, creatorId);
}

/// The entry for a new workspace or project, hung under the place above it.
Ref<ActivityItem> newPlaceEntry(std::string_view prefix, const Place& place, DataType parentType, Id parentId) {
    const auto item = make<ActivityItem>();
    item->type = ActivityItem::PROJECT;
    item->title = concat(prefix, place.name());
    item->created = place.createdDate().time();
    item->creator = ActivityRecords::getUserTitle(place.creatorId);
    item->targetType = place.itemType;
    item->targetId = place.id;
    item->parentType = parentType;
    item->parentId = parentId;
    return item;
}

// A missing user becomes 0, the id for which getUserTitle gives an empty title.
Id idOf(const Ref<User>& user) {
    return user ? user->id : 0;
}

/// Strokes of one file made in one millisecond are one drawing, whatever their frames. The file's own entries are the
/// last ones built, so the search stops at the first entry about something else.
bool hasSameDrawing(const ActivityItems& items, const ActivityItem& drawing) {
    // Searching backwards keeps the cost to the entries of this one file. Strokes made at 1000,
    // 1000 and 2000 give two entries: the second finds the first, while the third meets no equal
    // time and runs on to an entry about another target or to the start of the list.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if ((*item)->targetId != drawing.targetId || (*item)->targetType != drawing.targetType)
            return false;
        // The type counts too, because a note or arrow of the same file may carry the same time
        // and must not swallow the drawing.
        if ((*item)->created == drawing.created && (*item)->type == drawing.type)
            return true;
    }
    return false;
}

void addAnnotations(ActivityItems& items, const Ref<Task>& task) {
    const Ref<File>& media = task->media;
    if (!media)
        return;
    for (const auto& [frame, arrows] : media->arrows)
        for (const Ref<ArrowItemVO>& arrow : arrows)
            items.push_back(annotationOf(task, ActivityItem::ARROW, arrow->created, idOf(arrow->creator)));
    for (const auto& [frame, notes] : media->notes)
        for (const Ref<Note>& note : notes)
            items.push_back(annotationOf(task, ActivityItem::NOTE, note->created, idOf(note->creator)));
    for (const auto& [frame, strokes] : media->drawing)
        for (const Ref<DrawingObject>& stroke : strokes) {
            // The entry is built before it is known to be needed, since the comparison works on
            // entries. The first stroke of a drawing wins, so the creator shown is that stroke's.
            const Ref<ActivityItem> drawing =
                annotationOf(task, ActivityItem::DRAWING, stroke->created, stroke->creatorId);
            if (!hasSameDrawing(items, *drawing))
                items.push_back(drawing);
        }
}

void addTask(ActivityItems& items, const Ref<Task>& task) {
    // The file's entry, its comments and its annotations have to go in as one unbroken run.
    // hasSameDrawing relies on this, and an entry about something else put in between would let a
    // drawing appear twice.
    items.push_back(ActivityRecords::taskToObject(task));
    for (const Ref<Comment>& comment : task->comments)
        items.push_back(annotationOf(task, ActivityItem::COMMENT, comment->createdStamp, idOf(comment->creator)));
    addAnnotations(items, task);
}

void addCompany(ActivityItems& items, const Company& company) {
    items.push_back(ActivityRecords::companyToObject(company));
    for (const Ref<Project>& project : company.projects) {
        // Skipping the project leaves out its files as well, with their comments and annotations.
        if (!project->isFile)
            continue;
        items.push_back(ActivityRecords::projectToObject(*project));
        for (const Ref<Task>& task : project->tasks)
            // A file that waits for its creation has no history yet.
            if (task->id)
                addTask(items, task);
    }
}

/// The change times are written as runs of digits, each followed by a comma.
std::vector<double> changeTimes(const CalendarRecord& record) {
    std::vector<double> times;
    const std::string changes = record["changes"].text();
    std::string digits;
    // The added comma closes the last run, which would otherwise be lost: "1000,2000" gives 1000
    // and 2000. Empty text leaves just that comma and gives no times, because empty runs are
    // dropped.
    for (const char character : changes + ",") {
        if (character >= '0' && character <= '9') {
            digits += character;
            continue;
        }
        if (!digits.empty())
            times.push_back(std::stod(digits));
        digits.clear();
    }
    return times;
}

std::string calendarTitle(const CalendarRecord& record) {
    const Value& views = record["showInOther"];
    // A record without the field counts as a calendar, as do the values 0 and 1; any other value
    // makes it a gantt.
    const bool calendarForm = views.isUndefined() || views.toNumber() == 0 || views.toNumber() == 1;
    return concat(calendarForm ? NEW_CALENDAR : NEW_GANTT, record.title());
}

void addCalendar(ActivityItems& items, const CalendarRecord& record) {
    // Both halves of the parent are required. A record lacking either gives no entries at all, not
    // even for its changes.
    if (record.parentId() == 0 || record.parentType() == DataType::NONE)
        return;
    const Ref<ActivityItem> item = ActivityRecords::calendarTaskToObject(record);
    items.push_back(item);
    for (const double moment : changeTimes(record)) {
        // Each change needs an entry of its own, because its time and title differ while target,
        // parent, id and `isFirst` stay those of the record. A record titled "Plan" with two
        // change times gives three entries: "New calendar: Plan" at its start date and two of
        // "Changed task: New calendar: Plan" at the change times.
        const Ref<ActivityItem> change = ActivityRecords::calendarTaskToObject(record);
        change->created = moment;
        change->title = concat(CHANGED_TASK, item->title);
        items.push_back(change);
    }
}

RichText nameInColour(const User& user, std::string_view beforeParenthesis) {
    // With " " before the parenthesis the result reads "Ann Lee (ann)", with an empty string "Ann
    // Lee(ann)". The name is escaped because it goes into markup.
    const std::string name = concat(user.firstname(), " ", user.lastname(), beforeParenthesis, "(", user.name(), ")");
    return rich("<FONT COLOR=\"#{}\">{}</FONT>", escaped(toLowerCase(hexText(user.color()))), escaped(name));
}

bool isHeldBy(DataType parentType, Id parentId, const Place& place) {
    // An id means something only together with its type: project 5 must not match a file with id
    // 5.
    return place.id == parentId && place.itemType == parentType;
}

/// Whether the entry's parent lies anywhere under the place.
bool isParentBelow(const ActivityItem& item, const Place& place) {
    // The project itself counts here as well as its files, since this serves the levels above it.
    // A parent of type TASK comes from calendar records; entries about files name the project as
    // parent.
    const auto inProject = [&](const Project& project) {
        return (item.parentType == DataType::PROJECT && item.parentId == project.id) ||
               (item.parentType == DataType::TASK &&
                std::ranges::any_of(project.tasks, [&](const Ref<Task>& task) { return task->id == item.parentId; }));
    };
    const auto inCompany = [&](const Company& company) {
        return (item.parentType == DataType::COMPANY && item.parentId == company.id) ||
               std::ranges::any_of(company.projects, [&](const Ref<Project>& project) { return inProject(*project); });
    };
    if (const auto* account = dynamic_cast<const Account*>(&place))
        return std::ranges::any_of(account->companies,
                                   [&](const Ref<Company>& company) { return inCompany(*company); });
    // Only what lies under the company is searched. The company as direct parent is already
    // settled by isHeldBy in hasTaskInTarget, and the same goes for the project branch below.
    if (const auto* company = dynamic_cast<const Company*>(&place))
        return std::ranges::any_of(company->projects, [&](const Ref<Project>& project) { return inProject(*project); });
    if (const auto* project = dynamic_cast<const Project*>(&place))
        return std::ranges::any_of(project->tasks, [&](const Ref<Task>& task) {
            return item.parentType == DataType::TASK && task->id == item.parentId;
        });
    return false;
}

} // namespace

ActivityItems ActivityRecords::parseDataToTasks(const Accounts& accounts, const CalendarRecords& calendar) {
    ActivityItems items;
    for (const Ref<Account>& account : accounts)
        for (const Ref<Company>& company : account->companies)
            if (company->isFile)
                addCompany(items, *company);
    for (const CalendarRecord& record : calendar)
        addCalendar(items, record);
    return items;
}

Ref<ActivityItem> ActivityRecords::companyToObject(const Company& company) {
    return newPlaceEntry(NEW_WORKSPACE, company, DataType::ACCOUNT, company.accountId);
}

Ref<ActivityItem> ActivityRecords::projectToObject(const Project& project) {
    const Ref<Company> company = project.company.lock();
    return newPlaceEntry(NEW_PROJECT, project, DataType::COMPANY, company ? company->id : 0);
}

// When `into` is given, the same object is returned, so lists that hold it show the new values
// without being rebuilt. The progress is the value at this moment and does not follow the upload.
Ref<ActivityItem> ActivityRecords::taskToObject(const Ref<Task>& task, Ref<ActivityItem> into) {
    Ref<ActivityItem> item = fileEntry(into ? std::move(into) : make<ActivityItem>(), task, ActivityItem::TASK,
                                       fileTitle(NEW_FILE, *task), task->createdDate().time(), task->creatorId);
    item->uploadProgress = task->progress();
    return item;
}

Ref<ActivityItem> ActivityRecords::calendarTaskToObject(const CalendarRecord& record) {
    const auto item = make<ActivityItem>();
    item->type = ActivityItem::CALENDAR;
    item->title = calendarTitle(record);
    // The entry is dated by the record's start date; addCalendar replaces this for changes.
    item->created = record.startDate().time();
    item->creator = getUserTitle(record.userId());
    item->targetType = record.targetType();
    item->targetId = record.targetId();
    item->parentType = record.parentType();
    item->parentId = record.parentId();
    item->isFirst = record["isFirst"].text();
    item->id = record.id();
    return item;
}

RichText ActivityRecords::getUserTitle(Id userId) {
    if (userId == 0)
        return {};
    // This user is tried before the list, so he gets a title even if the list lacks him.
    const Ref<User> self = UserInfo::user();
    if (self && self->id == userId)
        return nameInColour(*self, " ");
    const Users& users = DataBase::users();
    const auto user = std::ranges::find(users, userId, [](const Ref<User>& listed) { return listed->id; });
    return user == users.end() ? RichText() : nameInColour(**user, "");
}

// Goes depth first, testing a place before what it holds. A pair that matches nothing gives a null
// reference, which callers have to test.
Ref<Place> ActivityRecords::getTargetFromTypeAndId(const Accounts& accounts, DataType type, Id id) {
    const auto matches = [&](const Place& place) { return place.itemType == type && place.id == id; };
    for (const Ref<Account>& account : accounts) {
        if (matches(*account))
            return account;
        for (const Ref<Company>& company : account->companies) {
            if (matches(*company))
                return company;
            for (const Ref<Project>& project : company->projects) {
                if (matches(*project))
                    return project;
                for (const Ref<Task>& task : project->tasks)
                    if (matches(*task))
                        return task;
            }
        }
    }
    return {};
}

bool ActivityRecords::hasTaskInTarget(const ActivityItem& item, const Place& place) {
    // Take a comment on file 9 in project 5 of workspace 2: its target is TASK 9 and its parent
    // PROJECT 5. Project 5 matches here as the direct parent, workspace 2 matches through
    // isParentBelow, and file 9 matches by target, because parents are ignored for a file. A
    // workspace's or project's creation entry hangs under the place above, so it is not listed
    // when that workspace or project itself is shown.
    if (place.itemType != DataType::TASK && isHeldBy(item.parentType, item.parentId, place))
        return true;
    if (place.itemType == DataType::TASK)
        return item.targetType == DataType::TASK && item.targetId == place.id;
    return isParentBelow(item, place);
}

} // namespace qb
