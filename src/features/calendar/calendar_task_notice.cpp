/*
 * Sends changes of calendar records to the other users and applies theirs to the store. Each
 * message pairs an action with its data: a list of records for add, one record for change, ids for
 * remove. Applying updates the store and the reminders first and dispatches the event last, so
 * listeners find the store already changed.
 */
#include "features/calendar/calendar_task_notice.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/channel.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/workplace/remind_manager.h"
#include "model/data_base.h"
#include "model/users/user.h"

namespace qb {
namespace {

void send(const std::string& action, const Value& data) {
    const std::vector<Id> users = mapped(DataBase::users(), [](const Ref<User>& user) { return user->id; });
    Channel::notifyOthers(RTMPNotifierType::CALENDAR_TASK, users, Value::record({{"action", action}, {"data", data}}));
}

void applyAdd(const Value& list) {
    CalendarRecords added;
    for (const Value& fields : list.items()) {
        const CalendarRecord record(fields);
        // Records without an id, and those the store already holds, are skipped, so a repeated add
        // changes nothing and announces nothing.
        if (!record || record.id() == 0 || CalendarDataManager::getCalendarTaskById(record.id()))
            continue;
        added.push_back(CalendarDataManager::store(record));
        RemindManager::follow(record.fields());
    }
    if (!added.empty())
        Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASKS_ADD, added);
}

void applyChange(const Value& fields) {
    const CalendarRecord record(fields);
    if (!record || record.id() == 0)
        return;
    // A change to a record that is not in the store brings it in as an add, and listeners then
    // hear CALENDAR_TASKS_ADD instead.
    if (!CalendarDataManager::getCalendarTaskById(record.id()))
        return applyAdd(Value::list({fields}));
    const CalendarRecord stored = CalendarDataManager::update(record);
    RemindManager::follow(stored.fields());
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, stored);
}

void applyRemove(const Value& list) {
    CalendarRecords roots;
    for (const Value& id : list.items())
        if (const CalendarRecord record = CalendarDataManager::getCalendarTaskById(id.toId()))
            roots.push_back(record);
    if (roots.empty())
        return;
    // Descendants are collected while the store still holds the records, since their reminders
    // have to go as well as those of the listed ids.
    const std::vector<Id> ids = mapped(CalendarDataManager::withDescendants(roots), &CalendarRecord::id);
    for (const Id id : ids)
        RemindManager::removeRemind(id);
    CalendarDataManager::remove(ids);
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, ids);
}

} // namespace

void CalendarTaskNotice::sendAdd(const CalendarRecord& record) {
    send("add", Value::list({record.fieldsWithoutAnnotations()}));
}

void CalendarTaskNotice::sendChange(const CalendarRecord& record) {
    send("change", record.fieldsWithoutAnnotations());
}

void CalendarTaskNotice::sendRemove(const std::vector<Id>& ids) {
    send("remove", ids);
}

void CalendarTaskNotice::apply(const Value& notice) {
    const std::string action = notice["action"].text();
    if (action == "add")
        applyAdd(notice["data"]);
    else if (action == "change")
        applyChange(notice["data"]);
    else if (action == "remove")
        applyRemove(notice["data"]);
}

void CalendarTaskNotice::applyPush(const Value& record) {
    // A push needs the same "action" and "data" fields as a relayed notice; other actions than the
    // three are ignored.
    apply(record);
}

} // namespace qb
