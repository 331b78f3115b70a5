#include "base/text.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::IsEmpty;

constexpr const char* MARCH = "y2027m2";

// Lists of files and calendar records removed at once, against the store that they leave.
class ServiceRemovals : public testing::Test {
protected:
    Id count(const std::string& table, const std::string& where = "1") {
        return service.db().id(concat("SELECT count(*) FROM ", table, " WHERE ", where));
    }

    /// "table.column" of every row that refers to an item or a file that is not there.
    std::vector<std::string> orphans() {
        std::vector<std::string> found;
        for (const auto& key : service.db().rows(
                 "SELECT m.name AS holder, f.\"from\" AS holding FROM sqlite_schema m "
                 "JOIN pragma_foreign_key_list(m.name) f WHERE m.type = 'table' AND f.\"table\" IN ('items', 'tasks')"))
            if (count(key.text("holder"), concat(key.text("holding"), " NOT IN (SELECT id FROM items)")) != 0)
                found.push_back(key.text("holder") + "." + key.text("holding"));
        for (const auto& row : service.db().rows("PRAGMA foreign_key_check"))
            found.push_back("key of " + row.text("table"));
        return found;
    }

    Id record(const Value& fields) { return record(ann, fields); }
    static Id record(ServiceClient& client, const Value& fields) {
        return client.data("Service_Calendar.addTasks", {Value::list({fields})})[std::size_t{0}]["id"].toId();
    }

    Value inProject(const std::string& title, Value fields = Value::record()) const {
        fields.set("title", title);
        if (!fields.has("parentType")) {
            fields.set("parentType", "project");
            fields.set("parentId", team.project);
        }
        return fields;
    }

    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    Id foreign = service.addProject(service.addCompany(eve, "Elsewhere"), "Hers");
    TemporaryFolder folder;
    TestFile take = service.addFile(team.project, team.a, makeImage(folder / "take.png"));
    TestFile retake = service.addFile(team.project, team.a, makeImage(folder / "retake.png"));
    TestFile hers = service.addFile(foreign, eve, makeImage(folder / "hers.png"));
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient dan{service, team.d};
};

// The whole list is checked before anything goes: one item that the caller may not remove, that is of another kind,
// or (among files) that is not there refuses the call, and the items before it in the list stay.
TEST_F(ServiceRemovals, AListWithOneItemTheCallerMayNotRemoveRemovesNothing) {
    const Id day = record(inProject("Day"));
    const Id night = record(inProject("Night"));
    ServiceClient her(service, eve);
    const Id theirs = record(her, inProject("Hers", Value::record({{"parentType", "project"}, {"parentId", foreign}})));
    const Id items = count("items");
    struct Case {
        ServiceClient* client;
        const char* method;
        std::vector<Id> ids;
        int status;
    };
    const std::vector<Case> cases{
        {&ann, "Service_Blog.deleteTasks", {take.task, retake.task, hers.task}, 403},
        {&ann, "Service_Blog.deleteTasks", {take.task, team.project}, 403},
        {&ann, "Service_Blog.deleteTasks", {take.task, take.version}, 403},
        {&ann, "Service_Blog.deleteTasks", {take.task, 9'999'999}, 403},
        {&dan, "Service_Blog.deleteTasks", {take.task}, 403},
        {&ann, "Service_Calendar.removeTasks", {day, night, theirs}, 403},
        {&ann, "Service_Calendar.removeTasks", {day, take.task}, 403},
        {&dan, "Service_Calendar.removeTasks", {day, night}, 403},
    };
    for (const Case& each : cases) {
        Value list = Value::list();
        for (const Id id : each.ids)
            list.push(id);
        EXPECT_EQ(each.client->status(each.method, {list}), each.status) << each.method << " " << each.ids.size();
        EXPECT_EQ(count("items"), items) << each.method << " " << each.ids.size();
    }
    EXPECT_EQ(count("removed_items"), 0u);
    EXPECT_EQ(count("calendar_removals"), 0u);
    EXPECT_THAT(bob.received("task"), IsEmpty()) << "a refused call tells nobody";

    // A file that has gone is told as gone to those who saw it, and takes the rest of the list with it.
    ASSERT_TRUE(ann.data("Service_Blog.deleteTasks", {Value::list({retake.task})}).truthy());
    EXPECT_EQ(ann.status("Service_Blog.deleteTasks", {Value::list({take.task, retake.task})}), 410);
    EXPECT_EQ(count("items", concat("id = ", take.task)), 1u);
}

// Files with all that the store keeps for them: versions, comments and replies, notes, arrows and strokes on their
// media, participants, stars and seen marks, and what changed. A copy shares the content of one that goes, and keeps
// it.
TEST_F(ServiceRemovals, FilesGoWithEveryRowThatHangsOnThem) {
    const TestFile second = service.addVersion(take, team.a, makeImage(folder / "second.png"));
    const Value copy = ann.data("Service_Blog.copyTask", {take.task, team.project});
    for (const TestFile file : {take, second, retake}) {
        const Id comment = bob.data("Service_Task.addComment", {file.version, 0, "Too dark", 0, 3})["id"].toId();
        bob.data("Service_Task.addComment", {file.version, comment, "Fixed", 0, 3});
        ann.data("Service_Blog.addNote", {"Look", 0xFF0000, 14, 10, 20, file.media, 3, 120, 60});
        ann.data("Service_Blog.addArrow", {10, 20, 30, 40, file.media, 3});
        ASSERT_TRUE(bob.operate("sendFrameDrawing",
                                {std::to_string(team.b.id), std::to_string(file.task), std::to_string(team.project),
                                 std::to_string(file.media), "3", concat("1|255|2|", team.b.id, "|curve|0|1:1/2:2")}));
    }
    for (const Id task : {take.task, retake.task}) {
        ASSERT_TRUE(bob.data("Service_User.addTaskResponsibility", {task, team.b.id}).truthy());
        bob.operate("setFlag", {team.b.id, task, "task", true});
        bob.operate("feedDelete", {team.b.id, task, "task"});
    }
    for (const char* table : {"comments", "notes", "arrows", "strokes", "responders", "seen_marks", "item_changes"})
        ASSERT_NE(count(table), 0u) << table;
    const Id kept = count("items");

    ASSERT_TRUE(ann.data("Service_Blog.deleteTasks", {Value::list({retake.task, take.task, retake.task})}).truthy());
    EXPECT_THAT(orphans(), IsEmpty());
    EXPECT_EQ(count("tasks"), 2u) << "the copy and hers";
    EXPECT_EQ(count("comments"), 0u);
    for (const char* board : {"notes", "arrows", "strokes"})
        EXPECT_EQ(count(board), 0u) << board;
    EXPECT_EQ(count("removed_items", concat("place_id = ", team.project)), kept - count("items"));
    // The copy's media still names the content that it shared.
    const Value copied = ann.data("Service_Blog.getTask", {copy["id"]});
    EXPECT_EQ(
        count("media JOIN contents USING (token)", concat("media.id = ", copied["versions"][0]["media"]["id"].toId())),
        1u);
    // Each file is told once, however often the list names it.
    std::vector<Id> told;
    while (told.size() < 2)
        if (const Value push = bob.next("task"); push["action"] == "remove")
            told.push_back(push["taskId"].toId());
    EXPECT_THAT(told, testing::ElementsAre(retake.task, take.task));
    EXPECT_THAT(bob.received("task"), IsEmpty());
}

// Calendar records with all that the store keeps for them: a series and its occurrences below it, reminders and
// links among their fields, notes, arrows and strokes on their periods, stars. A gantt row that links to removed
// records stays as it is, links and all, as the client wrote it.
TEST_F(ServiceRemovals, CalendarRecordsGoWithTheirOccurrencesAndAnnotations) {
    Value weekly = Value::list({true});
    weekly.setAt(4, true);
    const Id series =
        record(inProject("Dailies", Value::record({{"repeatWeekDays", weekly}, {"reminders", Value::list({15, 60})}})));
    std::vector<Id> occurrences;
    for (int each = 0; each < 3; ++each)
        occurrences.push_back(record(inProject(concat("Dailies ", each),
                                               Value::record({{"parentType", "calendarTask"}, {"parentId", series}}))));
    const Id below =
        record(inProject("Notes", Value::record({{"parentType", "calendarTask"}, {"parentId", occurrences[0]}})));
    const Id row = record(inProject(
        "Shoot", Value::record({{"ganttListIndex", 0}, {"linkedTo", Value::list({series, occurrences[1]})}})));
    for (const Id board : {series, occurrences[1], below}) {
        ann.data("Service_Calendar.addNote", {board, "Call", 0xFF0000, 12, 10, 20, MARCH, 100, 50, 0});
        ann.data("Service_Calendar.addArrow", {1, 2, 3, 4, board, MARCH, 0});
        ann.operate("sendFrameDrawing", {std::to_string(team.a.id), "0", "0", std::to_string(board), MARCH,
                                         concat("1|255|2|", team.a.id, "|curve|0|1:1/2:2"), false, "calendar"});
        bob.operate("setFlag", {team.b.id, board, "calendarTask", true});
    }
    for (const char* table : {"notes", "arrows", "strokes", "seen_marks"})
        ASSERT_NE(count(table), 0u) << table;

    ASSERT_TRUE(ann.data("Service_Calendar.removeTasks", {Value::list({occurrences[1], series, 9'999'999})}).truthy());
    EXPECT_THAT(orphans(), IsEmpty());
    EXPECT_EQ(count("calendar_records"), 1u);
    for (const char* board : {"notes", "arrows", "strokes", "seen_marks"})
        EXPECT_EQ(count(board), 0u) << board;
    EXPECT_EQ(count("calendar_removals", concat("place_id = ", team.project)), 5u) << "the series and all below it";
    const Value left = ann.data("Service_Auth.getUserData")["calendar"];
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[std::size_t{0}]["id"].toId(), row);
    EXPECT_EQ(left[std::size_t{0}]["linkedTo"].size(), 2u);
}

// A line of records each below the one before, as long as a list may be, named from its top down: each goes with the
// top, walked once, rather than once for every one above it that the list names, which held the store for minutes
// (timed in `make bench`, list_10000_nested_records_removed_ms).
TEST_F(ServiceRemovals, ALineOfRecordsNamedFromItsTopGoesInOneWalk) {
    constexpr Id LENGTH = 10'000;
    ServiceClient her(service, eve);
    const Id top = record(her, inProject("Top", Value::record({{"parentType", "project"}, {"parentId", foreign}})));
    const Value line = service.addCalendarLine(top, LENGTH, eve);

    EXPECT_EQ(her.status("Service_Calendar.removeTasks", {line}), 200);
    EXPECT_EQ(count("calendar_records"), 0u);
    EXPECT_EQ(count("calendar_removals", concat("place_id = ", foreign)), LENGTH);
}

} // namespace
} // namespace qb::test
