#include "base/text.h"
#include "bench/figure.h"
#include "service/api/call.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <chrono>

namespace qb::bench {
namespace {

constexpr std::size_t LONGEST = service::Call::LONGEST_LIST;
/// The store is held for everybody while such a call writes.
constexpr double MOST_MS = 1000;

double msOf(const std::function<void()>& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Ann's project on a fresh service, and her client.
struct LongLists {
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::ServiceClient ann{service, team.a};

    Value records(std::size_t count) {
        Value list = Value::list();
        for (std::size_t each = 0; each < count; ++each)
            list.push(Value::record({{"title", concat("Day ", each)},
                                     {"parentType", "project"},
                                     {"parentId", team.project},
                                     {"ganttListIndex", int(each)}}));
        return list;
    }

    Value added(std::size_t count) {
        const Value answer = ann.data("Service_Calendar.addTasks", {records(count)});
        Value ids = Value::list();
        for (const Value& record : answer.items())
            ids.push(record["id"]);
        return ids;
    }

    /// A line of records under the project, each below the one before, its top first.
    Value line(std::size_t length) { return service.addCalendarLine(added(1)[std::size_t{0}].toId(), length, team.a); }

    /// Every row at the index of the one after it, as when the first row moves to the end, or each at its own.
    static Value rows(const Value& ids, std::size_t shift) {
        Value list = Value::list();
        for (std::size_t row = 0; row < ids.size(); ++row)
            list.push(Value::record({{"id", ids[row]}, {"index", int((row + shift) % ids.size())}}));
        return list;
    }
};

const Figure ADD("list_10000_calendar_records_added_ms", MOST_MS, [] {
    LongLists lists;
    const Value records = lists.records(LONGEST);
    return msOf([&] { lists.ann.data("Service_Calendar.addTasks", {records}); });
});

/// Each new record below the next of a line that deep, from its top down.
const Figure NESTED("list_10000_nested_records_added_ms", MOST_MS, [] {
    LongLists lists;
    const Value line = lists.line(LONGEST);
    Value records = Value::list();
    for (const Value& parent : line.items())
        records.push(Value::record({{"title", "Below"}, {"parentType", "calendarTask"}, {"parentId", parent}}));
    return msOf([&] { lists.ann.data("Service_Calendar.addTasks", {records}); });
});

/// A line that the list makes itself, each record below the one before: ids are given in turn, so each names the next.
const Figure MADE_LINE("list_10000_records_each_below_the_one_before_added_ms", MOST_MS, [] {
    LongLists lists;
    const Id top = lists.added(1)[std::size_t{0}].toId();
    Value records = Value::list();
    for (std::size_t each = 0; each < LONGEST; ++each)
        records.push(Value::record({{"title", "Step"}, {"parentType", "calendarTask"}, {"parentId", top + Id(each)}}));
    return msOf([&] { lists.ann.data("Service_Calendar.addTasks", {records}); });
});

const Figure NESTED_REORDER("list_10000_nested_gantt_rows_reordered_ms", MOST_MS, [] {
    LongLists lists;
    const Value rows = LongLists::rows(lists.line(LONGEST), LONGEST - 1);
    return msOf([&] { lists.ann.data("Service_Calendar.setIndexArr", {rows}); });
});

const Figure REORDER("list_10000_gantt_rows_reordered_ms", MOST_MS, [] {
    LongLists lists;
    const Value rows = LongLists::rows(lists.added(LONGEST), LONGEST - 1);
    return msOf([&] { lists.ann.data("Service_Calendar.setIndexArr", {rows}); });
});

const Figure UNCHANGED("list_10000_gantt_rows_unchanged_ms", MOST_MS, [] {
    LongLists lists;
    const Value rows = LongLists::rows(lists.added(LONGEST), 0);
    return msOf([&] { lists.ann.data("Service_Calendar.setIndexArr", {rows}); });
});

const Figure REPEATED("list_10000_gantt_rows_of_one_record_ms", MOST_MS, [] {
    LongLists lists;
    const Value one = lists.added(1);
    Value rows = Value::list();
    for (std::size_t each = 0; each < LONGEST; ++each)
        rows.push(Value::record({{"id", one[std::size_t{0}]}, {"index", int(each)}}));
    return msOf([&] { lists.ann.data("Service_Calendar.setIndexArr", {rows}); });
});

/// Every record of such a line named in one notice of records added, to one other member, until it has it.
const Figure NESTED_RELAY("list_10000_nested_records_relayed_ms", MOST_MS, [] {
    LongLists lists;
    test::ServiceClient bob{lists.service, lists.team.b};
    const Value line = lists.line(LONGEST);
    Value records = Value::list();
    for (const Value& id : line.items())
        records.push(Value::record({{"id", id}}));
    const Value notice = Value::record({{"action", "add"}, {"data", records}});
    return msOf([&] {
        lists.ann.operate("notifyOthers", {lists.team.a.id, "calendarTask", Value::list({lists.team.b.id}), notice});
        bob.next("relay");
    });
});

const Figure REMOVE("list_10000_calendar_records_removed_ms", MOST_MS, [] {
    LongLists lists;
    const Value ids = lists.added(LONGEST);
    return msOf([&] { lists.ann.data("Service_Calendar.removeTasks", {ids}); });
});

/// A line named from its top down, which goes with its top.
const Figure NESTED_REMOVE("list_10000_nested_records_removed_ms", MOST_MS, [] {
    LongLists lists;
    const Value line = lists.line(LONGEST);
    return msOf([&] { lists.ann.data("Service_Calendar.removeTasks", {line}); });
});

const Figure DELETE("list_10000_files_deleted_ms", MOST_MS, [] {
    LongLists lists;
    test::TemporaryFolder folder;
    const test::TestFile original =
        lists.service.addFile(lists.team.project, lists.team.a, test::makeImage(folder / "card.png"));
    lists.service.addCopies(original, lists.team.project, int(LONGEST) - 1);
    Value all = Value::list();
    for (const Id file : lists.service.db().ids("SELECT id FROM items WHERE kind = 'task'"))
        all.push(file);
    return msOf([&] { lists.ann.data("Service_Blog.deleteTasks", {all}); });
});

} // namespace
} // namespace qb::bench
