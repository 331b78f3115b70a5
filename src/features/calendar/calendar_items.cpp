/*
 * Converts calendar records to widget items and back. Both directions walk the same three key
 * lists, so an entry added to a list travels both ways, while title, dates, color and progress are
 * copied by hand in each function. The two are not exact inverses: the border color is worked out
 * from the record's user and is not written back.
 */
#include "features/calendar/calendar_items.h"

#include "model/data_base.h"
#include "model/users/user.h"
#include "ui/core/app_colors.h"

namespace qb {
namespace {

constexpr const char* PLAIN_ENTRIES[] = {"id",         "userId",         "parentId",      "parentType",
                                         "targetId",   "targetType",     "place",         "remindTime",
                                         "repeatType", "repeatInterval", "repeatEndType", "repeatEndTimes",
                                         "repeaterId", "changes",        "showInOther"};
// An item holds these as real booleans, whatever number or text the record had; a missing flag
// becomes false.
constexpr const char* FLAG_ENTRIES[] = {"addgant", "repeated", "remind", "marked", "repeater"};
constexpr const char* DATE_ENTRIES[] = {"repeatStartDate", "repeatEndDate"};

// Nothing, 0 and empty text all count as no date, which keeps an unset field from turning into a
// moment at time 0.
Date dateOf(const Value& value) {
    return value.isNothing() || value.toNumber() == 0 || value.text().empty() ? Date() : Date(value.toNumber());
}

Color borderColorOf(Id userId) {
    const Ref<User> user = DataBase::getUser(userId);
    return user ? user->color() : AppColors::DEFAULT_ITEM;
}

} // namespace

bool CalendarItems::intToBool(const Value& flag) {
    return flag.toInt() > 0;
}

Ref<TaskItemVO> CalendarItems::objectToTask(const CalendarRecord& record) {
    const Ref<TaskItemVO> item = make<TaskItemVO>(record.startDate(), record.endDate());
    item->title = record.title();
    item->description = record.description();
    item->progress = record.progress();
    item->color = record.color();
    item->isFolder = record["isFolder"].isSet();
    // A folder counts as all-day whatever its own flag says, and taskToObject writes that true
    // back into "allday".
    item->allDay = item->isFolder || intToBool(record["allday"]);
    item->borderColor = borderColorOf(record.userId());
    item->isMileStone = intToBool(record["isMileStone"]);
    for (const char* key : PLAIN_ENTRIES)
        if (!record[key].isUndefined())
            item->data.set(key, record[key]);
    for (const char* key : FLAG_ENTRIES)
        item->data.set(key, intToBool(record[key]) || record[key].isSet());
    for (const char* key : DATE_ENTRIES)
        if (const Date date = dateOf(record[key]); date.valid())
            item->data.set(key, date);
        else
            item->data.set(key, nullptr);
    return item;
}

CalendarRecord CalendarItems::taskToObject(const TaskItemVO& item) {
    CalendarRecord record(Value::record());
    record.setStartDate(item.startDate());
    record.setEndDate(item.endDate());
    record.setTitle(item.title);
    record.setDescription(item.description);
    record.setColor(item.color);
    record.setProgress(item.progress);
    record.setAllday(item.allDay);
    record.set("isFolder", item.isFolder ? 1 : 0);
    record.set("isMileStone", item.isMileStone ? 1 : 0);
    for (const char* key : PLAIN_ENTRIES)
        if (!item.data[key].isUndefined())
            record.set(key, item.data[key]);
    for (const char* key : FLAG_ENTRIES)
        record.set(key, item.data[key].truthy());
    // Dates go back as their time number. Without one, null is written instead of leaving the key
    // out, because CalendarRecord::merge skips only undefined values and so lets null clear an old
    // date.
    for (const char* key : DATE_ENTRIES)
        record.set(key, item.data[key].isDate() ? Value(item.data[key].toDate().time()) : Value(nullptr));
    record.set("childrens", item.data["childrens"].isUndefined() ? Value("") : item.data["childrens"]);
    if (!item.data["weekRepeatAt"].isUndefined())
        record.set("repeatWeekDays", item.data["weekRepeatAt"]);
    record.set("repeatMonthType", "");
    return record;
}

} // namespace qb
