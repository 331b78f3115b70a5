/*
 * Works through a list of marked places by service requests, sending the next one when the last
 * has been answered or has failed. If calendar records are linked to the items, start asks about
 * them first: "No" leads straight to next, "Yes" to deleteCalendars and from there to next. The
 * loop is next itself: it finishes on an empty list, and otherwise sends one request for all files
 * or one for the last item. As _self keeps the object while it waits, each path has to come back
 * to next.
 */
#include "features/files/browser/deletion_chain.h"

#include "base/rich_text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_delete_tasks_or_projects.h"
#include "features/navigator/data_menu.h"
#include "model/places/company_entity.h"
#include "model/places/task.h"
#include "ui/windows/dialog.h"

#include <algorithm>

namespace qb {
namespace {

bool isFolder(const Place& item) {
    return item.itemType == DataType::COMPANY || item.itemType == DataType::PROJECT;
}

// A workspace or project that stands for a calendar has its show state changed instead of being
// removed. Whatever is neither account, workspace nor project counts as a file.
const char* methodFor(const Place& item) {
    switch (item.itemType) {
    case DataType::ACCOUNT:
        return AMFServiceMethod::REMOVE_ACCOUNT;
    case DataType::COMPANY:
        return item.isCalendar ? AMFServiceMethod::CHANGE_COMPANY_SHOW_STATE : AMFServiceMethod::REMOVE_COMPANY;
    case DataType::PROJECT:
        return item.isCalendar ? AMFServiceMethod::CHANGE_PROJECT_SHOW_STATE : AMFServiceMethod::REMOVE_PROJECT;
    default:
        return AMFServiceMethod::REMOVE_TASK;
    }
}

// Accounts and files yield an empty record, which tests as false in the callers.
CalendarRecord linkedRecord(const Place& item) {
    return isFolder(item) ? CalendarDataManager::getTaskByTargetTypeAndId(item.itemType, item.id) : CalendarRecord{};
}

bool hasLinkedRecord(const Ref<Place>& item) {
    return !!linkedRecord(*item);
}

CalendarRecords linkedRecords(const std::vector<Ref<Place>>& items) {
    CalendarRecords records;
    for (const Ref<Place>& item : items)
        if (const CalendarRecord record = linkedRecord(*item))
            records.push_back(record);
    return records;
}

// Needs at least one record, because front() on an empty list is undefined; start returns before
// this when there are none. Three records give "Delete the 3 linked calendars?".
std::string calendarQuestion(const CalendarRecords& records) {
    if (records.size() > 1)
        return "Delete the " + std::to_string(records.size()) + " linked calendars?";
    return records.front().targetType() == DataType::PROJECT ? "Delete attached Calendar to this Project folder?"
                                                             : "Delete attached Calendar to this Workspace folder?";
}

void takeOut(const Ref<Place>& item) {
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->removeData(item);
}

} // namespace

DeletionChain::DeletionChain(std::vector<Ref<Place>> items, Files files, Callback<> onDone, Callback<> onCalendarsTaken)
    : _items(std::move(items)), _files(files), _onDone(std::move(onDone)),
      _onCalendarsTaken(std::move(onCalendarsTaken)) {}

void DeletionChain::start() {
    const CalendarRecords records = linkedRecords(_items);
    // Without a question, items with a linked record are deleted like the others, and
    // _onCalendarsTaken is not called.
    if (records.empty() || Dialog::isDeletedDialog)
        return next();
    _self = this;
    Dialog::show(escaped(calendarQuestion(records)), {this, [this, records] { deleteCalendars(records); }},
                 {this, &DeletionChain::next}, {.okLabel = "Yes", .cancelLabel = "No"});
}

void DeletionChain::deleteCalendars(const CalendarRecords& records) {
    // Has to come before the records are deleted, since hasLinkedRecord finds the items by looking
    // up those records in the calendar.
    std::erase_if(_items, hasLinkedRecord);
    std::exchange(_onCalendarsTaken, {})();
    make<CalendarDeleteTasksOrProjects>(
        records, AllowGoogle::NO, RemoveFolders::YES,
        CalendarDeleteTasksOrProjects::Completion{this, [this](const CalendarRecords&) { next(); }});
}

void DeletionChain::next() {
    if (_items.empty()) {
        _self = nullptr;
        return std::exchange(_onDone, {})();
    }
    _self = this;
    const bool allFiles = std::ranges::all_of(_items, [](const Ref<Place>& item) { return item.is<Task>(); });
    // The test is made afresh on each pass, so a mixed list may still end in one call: for file,
    // file, project the project goes alone and then both files together, while for project, file,
    // file all three go singly, as the project is reached last.
    if (_files == Files::TOGETHER && allFiles && _items.size() > 1) {
        Tasks files;
        // Emptying _items here lets the next pass, after the answer, find nothing left and finish.
        for (const Ref<Place>& item : std::exchange(_items, {}))
            files.push_back(item.as<Task>());
        return deleteFiles(files);
    }
    // The item leaves the list before its request is sent, so a refusal or an error moves on to
    // the next item and does not repeat this one.
    const Ref<Place> item = _items.back();
    _items.pop_back();
    deleteOne(item);
}

void DeletionChain::deleteFiles(const Tasks& files) {
    Value ids = Value::list();
    for (const Ref<Task>& file : files)
        ids.push(file->id);
    amfService().addRequest(AMFServiceMethod::REMOVE_TASKS,
                            {this, [this, files](const AMFResult& answer) { onFilesAnswer(files, answer); }},
                            {this, &DeletionChain::next}, ids);
}

void DeletionChain::deleteOne(const Ref<Place>& item) {
    const AMFRequest::CompleteHandler onComplete{this,
                                                 [this, item](const AMFResult& answer) { onAnswer(item, answer); }};
    const AMFRequest::ErrorHandler onError{this, &DeletionChain::next};
    // Must stay the same condition as in methodFor: the methods that change a show state are sent
    // two more arguments than those that remove.
    if (isFolder(*item) && item->isCalendar)
        return amfService().addRequest(methodFor(*item), onComplete, onError, item->id, false, true);
    amfService().addRequest(methodFor(*item), onComplete, onError, item->id);
}

// One answer stands for the whole batch: either all its files leave the navigator or none does.
void DeletionChain::onFilesAnswer(const Tasks& files, const AMFResult& answer) {
    if (AMFServiceStatus::accepted(answer))
        if (const Ref<DataMenu> navigator = DataMenu::current())
            navigator->removeData(files);
    next();
}

void DeletionChain::onAnswer(const Ref<Place>& item, const AMFResult& answer) {
    if (!AMFServiceStatus::accepted(answer))
        return next();
    // A folder that stands for a calendar is not taken out of the navigator; the menu is refreshed
    // instead.
    if (isFolder(*item) && item->isCalendar) {
        item->isFile = false;
        DataMenu::updateMenu();
    } else {
        item->isFile = false;
        takeOut(item);
    }
    next();
}

} // namespace qb
