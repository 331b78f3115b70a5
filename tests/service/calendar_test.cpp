#include "service/store/database.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::IsEmpty;

struct CalendarRecords : testing::Test {
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient dan{service, team.d};
    ServiceClient stranger{service, eve};
    Id elsewhere = service.addProject(service.addCompany(eve, "Backlot"), "Trailer");

    Value event(const std::string& title) const {
        return Value::record({{"title", title},
                              {"parentType", "project"},
                              {"parentId", team.project},
                              {"startDate", 1736157600000.5},
                              {"endDate", 1736161200000.0},
                              {"color", 0xFFFFFFFEu},
                              {"userId", team.d.id}});
    }

    Value add(ServiceClient& client, const Value& record) {
        return client.data("Service_Calendar.addTasks", {Value::list({record})})[std::size_t{0}];
    }

    Value startupRecords(ServiceClient& client) { return client.data("Service_Auth.getUserData")["calendar"]; }

    void relay(ServiceClient& from, const TestUser& sender, const std::string& action, const Value& data) {
        from.operate("notifyOthers", {sender.id, "calendarTask", Value::list({team.a.id, team.b.id, team.d.id, eve.id}),
                                      Value::record({{"action", action}, {"data", data}})});
    }
};

TEST_F(CalendarRecords, KeepWhatClientsStoreAndAnswerWhole) {
    Value record = event("Grade reel");
    Value weekDays = Value::list({true});
    weekDays.setAt(4, true);
    record.set("repeatWeekDays", weekDays);
    record.set("place", nullptr);
    record.set("linkedTo", Value::list({7, 9}));
    record.set("drawings", Value::record({{"w1", Value::list({"stroke"})}}));
    const Value stored = add(ann, record);
    const Id id = stored["id"].toId();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(stored["userId"].toId(), team.a.id);
    EXPECT_EQ(stored["showInOther"].text(), "0");
    EXPECT_EQ(stored["ganttListIndex"].toInt(), -1);
    EXPECT_FALSE(stored.has("drawings"));

    const Value changed = ann.data("Service_Calendar.changeTask",
                                   {id, Value::record({{"description", "Second pass"},
                                                       {"title", Value()},
                                                       {"notes", Value::record({{"w1", Value::list()}})}})});
    EXPECT_EQ(changed["title"].text(), "Grade reel");
    EXPECT_EQ(changed["description"].text(), "Second pass");
    EXPECT_TRUE(changed["place"].isNull());
    EXPECT_FALSE(changed.has("notes"));

    const Value seen = startupRecords(bob);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[std::size_t{0}]["startDate"].toNumber(), 1736157600000.5);
    EXPECT_EQ(seen[std::size_t{0}]["color"].toUint(), 0xFFFFFFFEu);
    EXPECT_TRUE(seen[std::size_t{0}]["repeatWeekDays"]["4"].isSet());
    EXPECT_FALSE(seen[std::size_t{0}]["repeatWeekDays"]["2"].isSet());
    EXPECT_EQ(seen[std::size_t{0}]["linkedTo"].size(), 2u);
    EXPECT_EQ(startupRecords(stranger).size(), 0u);

    // A list may name records twice, and ones that went with their parent.
    const Id child =
        add(ann, Value::record({{"title", "Milestone"}, {"parentType", "calendarTask"}, {"parentId", id}}))["id"]
            .toId();
    EXPECT_TRUE(ann.data("Service_Calendar.removeTasks", {Value::list({id, child, id})}).truthy());
    EXPECT_EQ(startupRecords(bob).size(), 0u);
}

TEST_F(CalendarRecords, NeedTheRightToEditThePlace) {
    EXPECT_EQ(dan.status("Service_Calendar.addTasks", {Value::list({event("Dailies")})}), 403);
    EXPECT_EQ(stranger.status("Service_Calendar.addTasks", {Value::list({event("Dailies")})}), 403);
    EXPECT_EQ(ann.status("Service_Calendar.addTasks", {Value::list({Value::record({{"title", "Loose"}})})}), 422);
    const Id id = add(ann, event("Dailies"))["id"].toId();
    EXPECT_EQ(dan.status("Service_Calendar.changeTask", {id, Value::record({{"title", "Mine"}})}), 403);
    EXPECT_EQ(dan.status("Service_Calendar.removeTasks", {Value::list({id})}), 403);
    EXPECT_EQ(
        stranger.status("Service_Calendar.setIndexArr", {Value::list({Value::record({{"id", id}, {"index", 2}})})}),
        403);
    // Moving a record into a place where one may not edit is refused as well.
    EXPECT_EQ(bob.status("Service_Calendar.changeTask", {id, Value::record({{"parentId", elsewhere}})}), 403);
    // Nor may a record move into a place of another kind than it names, or into itself or what lies below it,
    // where it would belong to no place and so be lost to everyone.
    const Id child =
        add(ann, Value::record({{"title", "Take"}, {"parentType", "calendarTask"}, {"parentId", id}}))["id"].toId();
    const Id grandchild =
        add(ann, Value::record({{"title", "Shot"}, {"parentType", "calendarTask"}, {"parentId", child}}))["id"].toId();
    const std::tuple<const char*, Id, int> moves[] = {{"company", team.project, 403},
                                                      {"calendarTask", id, 422},
                                                      {"calendarTask", child, 422},
                                                      {"calendarTask", grandchild, 422}};
    for (const auto& [type, parent, status] : moves)
        EXPECT_EQ(bob.status("Service_Calendar.changeTask",
                             {id, Value::record({{"parentType", type}, {"parentId", parent}})}),
                  status)
            << type << " " << parent;
    EXPECT_EQ(startupRecords(dan).size(), 3u);
    EXPECT_TRUE(
        bob.data("Service_Calendar.setIndexArr", {Value::list({Value::record({{"id", id}, {"index", 2}})})}).truthy());
    EXPECT_EQ(startupRecords(dan)[std::size_t{0}]["ganttListIndex"].toInt(), 2);
}

TEST_F(CalendarRecords, RelaysCarryTheStoredRecordToThoseWhoMaySeeIt) {
    const Value stored = add(ann, event("Dailies"));
    Value forged = stored.clone();
    forged.set("title", "Forged");
    relay(ann, team.a, "add", Value::list({forged}));
    for (ServiceClient* member : {&bob, &dan}) {
        const Value notice = member->next("relay");
        EXPECT_EQ(notice["type"].text(), "calendarTask");
        EXPECT_EQ(notice["data"]["action"].text(), "add");
        EXPECT_EQ(notice["data"]["data"][std::size_t{0}]["title"].text(), "Dailies");
    }

    // A viewer's claims go nowhere, and neither does the removal of a record that is still there: the next relay to
    // arrive is the true removal.
    relay(dan, team.d, "change", forged);
    relay(ann, team.a, "remove", Value::list({stored["id"]}));
    ann.data("Service_Calendar.removeTasks", {Value::list({stored["id"]})});
    relay(ann, team.a, "remove", Value::list({stored["id"]}));
    const Value removal = bob.next("relay");
    EXPECT_EQ(removal["data"]["action"].text(), "remove");
    EXPECT_EQ(removal["data"]["data"][std::size_t{0}].toId(), stored["id"].toId());
    EXPECT_THAT(stranger.received("relay"), IsEmpty());
}

// Where a removed record was is kept for the relay of its removal, which its remover's client sends at the end of the
// removal through the channel of the session that made it, and so for as long as that session lasts.
TEST_F(CalendarRecords, WhereARemovedRecordWasIsKeptForAsLongAsTheSessionThatRemovedItLasts) {
    const auto removed = [&] { return service.db().ids("SELECT id FROM calendar_removals ORDER BY id"); };
    const Id dropped = add(ann, event("Dailies"))["id"].toId();
    ann.data("Service_Calendar.removeTasks", {Value::list({dropped})});
    ServiceClient again(service, team.a);
    const Id kept = add(again, event("Rushes"))["id"].toId();
    again.data("Service_Calendar.removeTasks", {Value::list({kept})});
    EXPECT_THAT(removed(), testing::ElementsAre(dropped, kept));

    ann.data("Service_Auth.logoff");
    EXPECT_THAT(removed(), testing::ElementsAre(kept));
    relay(again, team.a, "remove", Value::list({kept}));
    const Value removal = bob.next("relay");
    EXPECT_EQ(removal["data"]["action"].text(), "remove");
    EXPECT_EQ(removal["data"]["data"][std::size_t{0}].toId(), kept);
}

// A removal is relayed by the session that removed the records alone: another editor of the place, or the remover
// signed in elsewhere, who relays it again reaches nobody, however often.
TEST_F(CalendarRecords, OnlyTheSessionThatRemovedARecordRelaysItsRemoval) {
    const Id gone = add(ann, event("Dailies"))["id"].toId();
    const Value kept = add(ann, event("Rushes"));
    ann.data("Service_Calendar.removeTasks", {Value::list({gone})});
    relay(ann, team.a, "remove", Value::list({gone}));
    const Value removal = dan.next("relay");
    EXPECT_EQ(removal["data"]["action"].text(), "remove");
    EXPECT_EQ(removal["data"]["data"][std::size_t{0}].toId(), gone);

    // A relay of the same channel that does go out comes after the removals, so those before it were dropped.
    for (int each = 0; each < 3; ++each)
        relay(bob, team.b, "remove", Value::list({gone}));
    relay(bob, team.b, "change", kept);
    EXPECT_EQ(dan.next("relay")["data"]["action"].text(), "change");
    ServiceClient annElsewhere(service, team.a);
    relay(annElsewhere, team.a, "remove", Value::list({gone}));
    relay(annElsewhere, team.a, "change", kept);
    EXPECT_EQ(dan.next("relay")["data"]["action"].text(), "change");
    EXPECT_THAT(dan.received("relay"), IsEmpty());
}

// A list is decided item by item in its order, as each item would be alone at its turn, though its places are found
// at once: one parent that the caller may not edit, or of another kind than the list says, refuses the whole call, and
// a parent that the list itself makes before it is taken.
TEST_F(CalendarRecords, AListOfRecordsIsDecidedAsEachWouldBeAloneInItsTurn) {
    const Id line = add(ann, event("Top"))["id"].toId();
    const Id below =
        add(ann, Value::record({{"title", "Below"}, {"parentType", "calendarTask"}, {"parentId", line}}))["id"].toId();
    const Id hers =
        add(stranger, Value::record({{"title", "Hers"}, {"parentType", "project"}, {"parentId", elsewhere}}))["id"]
            .toId();
    const auto under = [](const char* type, Id parent) {
        return Value::record({{"title", "Step"}, {"parentType", type}, {"parentId", parent}});
    };
    const auto records = [&] { return service.db().id("SELECT count(*) FROM calendar_records"); };
    const Id before = records();
    const std::tuple<const char*, Value, int> lists[] = {
        {"a parent of hers", Value::list({under("calendarTask", below), under("calendarTask", hers)}), 403},
        {"her project", Value::list({under("calendarTask", line), under("project", elsewhere)}), 403},
        {"of another kind", Value::list({under("calendarTask", below), under("project", line)}), 403},
        {"a file's id", Value::list({under("calendarTask", below), under("task", team.project)}), 403},
        {"no place", Value::list({under("calendarTask", below), Value::record({{"title", "Loose"}})}), 422},
        {"not a record", Value::list({under("calendarTask", below), Value("Step")}), 422},
        {"gone", Value::list({under("calendarTask", below), under("calendarTask", 9'999'999)}), 403},
        {"made by the list, as a project", Value::list({under("calendarTask", below), under("project", hers + 1)}),
         403},
    };
    for (const auto& [what, list, status] : lists) {
        EXPECT_EQ(ann.status("Service_Calendar.addTasks", {list}), status) << what;
        EXPECT_EQ(records(), before) << what;
    }
    EXPECT_EQ(dan.status("Service_Calendar.addTasks", {Value::list({under("calendarTask", below)})}), 403);

    // Ids are given in turn, so each of this list is the parent of the next.
    const Value added = ann.data("Service_Calendar.addTasks",
                                 {Value::list({under("calendarTask", below), under("calendarTask", hers + 1),
                                               under("calendarTask", hers + 2)})});
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[std::size_t{0}]["id"].toId(), hers + 1);
    for (const Id made : {hers + 2, hers + 3})
        EXPECT_EQ(service.db().id("SELECT parent_id FROM items WHERE id = ?", made), made - 1);

    const auto rows = [](Id first, Id second) {
        return Value::list(
            {Value::record({{"id", first}, {"index", 5}}), Value::record({{"id", second}, {"index", 6}})});
    };
    const auto indexOf = [&](Id id) {
        const Value seen = startupRecords(bob);
        for (const Value& record : seen.items())
            if (record["id"].toId() == id)
                return record["ganttListIndex"].toInt();
        return -2;
    };

    EXPECT_EQ(ann.status("Service_Calendar.setIndexArr", {rows(below, hers)}), 403);
    EXPECT_EQ(indexOf(below), -1);
    EXPECT_TRUE(ann.data("Service_Calendar.setIndexArr", {rows(line, below)}).truthy());
    EXPECT_EQ(indexOf(line), 5);
    EXPECT_EQ(indexOf(below), 6);
}

} // namespace
} // namespace qb::test
