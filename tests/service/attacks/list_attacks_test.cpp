#include "base/text.h"
#include "service/api/call.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_client.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace qb::test {
namespace {

using Clock = std::chrono::steady_clock;

Value ids(Id first, int count) {
    Value list = Value::list();
    for (int each = 0; each < count; ++each)
        list.push(first + each);
    return list;
}

// Each item of a list is work done while the store is held for everybody: a stranger's list of a million ids held up
// every other call that wrote for seconds.
TEST(ServiceAttacks, ALongListInOneCallIsRefusedAndHoldsUpNobody) {
    ServiceProcess service;
    const TestUser eve = service.addUser("Eve");
    const TestUser ann = service.addUser("Ann");
    const Value record = Value::record({{"title", "P"}, {"parentType", "account"}, {"parentId", ann.account}});
    ServiceClient client(service, ann);
    EXPECT_EQ(client.status("Service_Calendar.addTasks", {Value::list({record})}), 200);

    std::atomic<bool> over = false;
    std::thread stranger([&] {
        ServiceClient client(service, eve);
        Value records = Value::list();
        for (std::size_t each = 0; each <= service::Call::LONGEST_LIST; ++each)
            records.push(Value::record({{"title", "P"}, {"parentType", "account"}, {"parentId", eve.account}}));
        EXPECT_EQ(client.status("Service_Calendar.addTasks", {records}), 422);
        EXPECT_EQ(client.status("Service_Calendar.removeTasks", {ids(900'000, 300'000)}), 422);
        const Value group =
            client.data("Service_Chat.startConference", {Value::list(), Value::list({"Crew", "group"})});
        Value again = Value::list();
        for (int each = 0; each < 300'000; ++each)
            again.push(group);
        EXPECT_EQ(client.status("Service_Chat.delConference", {again}), 422);
        over = true;
    });
    double slowest = 0;
    while (!over) {
        const Clock::time_point start = Clock::now();
        client.data("Service_Calendar.addTasks", {Value::list({record})});
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stranger.join();
    EXPECT_LT(slowest, 1000);
}

constexpr std::size_t LONGEST = service::Call::LONGEST_LIST;
const std::string TOO_LONG = concat("The list is longer than ", LONGEST, " items.");

/// `count` ids, the first that of someone who would be reached.
Value idsLeadingWith(Id reached, std::size_t count) {
    Value list = Value::list({reached});
    for (std::size_t each = 1; each < count; ++each)
        list.push(900'000 + each);
    return list;
}

Value accessList(Id company, Id project, std::size_t entries, std::size_t projectsEach) {
    Value list = Value::list();
    for (std::size_t entry = 0; entry < entries; ++entry) {
        Value projects = Value::list();
        for (std::size_t each = 0; each < projectsEach; ++each)
            projects.push(Value::record({{"id", project}, {"role", "user"}}));
        list.push(Value::record({{"id", company}, {"role", "user"}, {"projects", projects}}));
    }
    return list;
}

// Every call that takes a list from a client takes at most 10,000 items in each list, at any depth; past that it is
// refused before any of its work, whatever else it names. A list one shorter is not.
TEST(ServiceAttacks, EveryListThatAClientSendsIsBoundedAlike) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    ServiceClient bob(service, team.b);
    ann.operate("userAddToConf", {std::to_string(team.a.id), team.b.id});
    bob.operate("userAddToConf", {std::to_string(team.b.id), team.a.id});
    const Id b = team.b.id;

    using Values = std::vector<Value>;
    using Arguments = std::function<Values(std::size_t length)>;
    const Value task = Value::record({{"title", "P"}, {"parentType", "account"}, {"parentId", team.a.account}});
    const auto repeated = [](const Value& item, std::size_t length) {
        Value list = Value::list();
        for (std::size_t each = 0; each < length; ++each)
            list.push(item);
        return list;
    };
    struct Case {
        const char* name;
        Arguments arguments;
    };
    const std::vector<Case> methods{
        {"Service_Calendar.addTasks", [&](std::size_t n) { return Values{repeated(task, n)}; }},
        {"Service_Calendar.removeTasks", [&](std::size_t n) { return Values{idsLeadingWith(b, n)}; }},
        {"Service_Calendar.setIndexArr",
         [&](std::size_t n) {
             return Values{repeated(Value::record({{"id", 1}, {"index", 0}}), n)};
         }},
        {"Service_Chat.delConference", [&](std::size_t n) { return Values{idsLeadingWith(b, n)}; }},
        {"Service_Chat.User2Conference",
         [&](std::size_t n) {
             return Values{idsLeadingWith(b, n), 1, 1};
         }},
        {"Service_Chat.startConference",
         [&](std::size_t n) {
             return Values{idsLeadingWith(b, n), Value::list()};
         }},
        {"Service_Chat.findConference", [&](std::size_t n) { return Values{idsLeadingWith(b, n)}; }},
        {"Service_Chat.addUser2Conference",
         [&](std::size_t n) {
             return Values{idsLeadingWith(b, n), 1};
         }},
        {"Service_Chat.getConferenceHistoryToUsers", [&](std::size_t n) { return Values{idsLeadingWith(b, n)}; }},
        {"Service_Blog.deleteTasks", [&](std::size_t n) { return Values{idsLeadingWith(b, n)}; }},
        {"Service_Account.delUsers",
         [&](std::size_t n) {
             return Values{team.a.account, idsLeadingWith(b, n)};
         }},
        {"Service_Account.updateRoles",
         [&](std::size_t n) {
             return Values{team.a.account, b, 0, accessList(team.company, team.project, 1, n), "user"};
         }},
        // The places of an access list count together, however they are spread over its workspaces.
        {"Service_Account.inviteUser",
         [&](std::size_t n) {
             return Values{
                 team.a.account, "new@example.com", "", nullptr, accessList(team.company, team.project, 2, (n - 1) / 2),
                 "user"};
         }},
        {"Service_Dropbox.addFilesToFolder",
         [&](std::size_t n) {
             return Values{team.project, "/", repeated(Value::record({{"path", "/a"}}), n)};
         }},
        {"Service_Box.addFilesToFolder",
         [&](std::size_t n) {
             return Values{team.project, repeated(Value::record({{"path", "/a"}}), n)};
         }},
    };
    for (const auto& [method, arguments] : methods) {
        EXPECT_EQ(ann.call(method, arguments(LONGEST + 1))["statusMessage"].text(), TOO_LONG) << method;
        EXPECT_NE(ann.call(method, arguments(LONGEST))["statusMessage"].text(), TOO_LONG) << method;
    }

    // On the channel a refusal has no text: each of these is answered when the list is one shorter.
    const std::string a = std::to_string(team.a.id);
    const std::vector<Case> operations{
        {"notifyOthers",
         [&](std::size_t n) {
             return Values{a, "laserPosition", idsLeadingWith(b, n), 1};
         }},
        // A relay's own data are bounded as its list of recipients is.
        {"notifyOthers",
         [&](std::size_t n) {
             return Values{a, "laserPosition", Value::list({b}), Value::record({{"x", idsLeadingWith(b, n)}})};
         }},
        {"playbackStatusChange",
         [&](std::size_t n) {
             return Values{a, idsLeadingWith(b, n), 1};
         }},
        {"sendBlackboardDrawingConf",
         [&](std::size_t n) {
             return Values{a, "0", idsLeadingWith(b, n), concat("1|255|2|", team.a.id, "|curve|0|1:1/2:2")};
         }},
        {"undoBlackboardDrawingConf",
         [&](std::size_t n) {
             return Values{a, "0", idsLeadingWith(b, n)};
         }},
    };
    for (const auto& [operation, arguments] : operations) {
        EXPECT_FALSE(ann.operate(operation, arguments(LONGEST + 1))) << operation;
        EXPECT_TRUE(ann.operate(operation, arguments(LONGEST))) << operation;
    }
    // This one names a few hundred users at most.
    EXPECT_FALSE(ann.operate("canConnectRTMFP", {a, idsLeadingWith(b, LONGEST + 1)}));
}

// A client names every user that it knows as the recipients of a calendar's change, and every place of the account
// in the access list of a member's roles: a team of more than a thousand is served as a small one is.
TEST(ServiceAttacks, AListOfAWholeTeamIsTakenHoweverLargeTheTeam) {
    constexpr std::size_t A_THOUSAND = 1000;
    ServiceProcess service;
    const Team team = service.addTeam();
    Value projects = Value::list({Value::record({{"id", team.project}, {"role", "user"}})});
    for (std::size_t each = 0; each < A_THOUSAND; ++each)
        projects.push(Value::record({{"id", service.addProject(team.company, concat("P", each))}, {"role", nullptr}}));
    ServiceClient ann(service, team.a);
    const Value access = Value::list({Value::record({{"id", team.company}, {"role", "user"}, {"projects", projects}})});
    const Id group = service.db().id("SELECT id FROM user_groups WHERE account_id = ? AND is_main", team.a.account);
    EXPECT_EQ(ann.status("Service_Account.updateRoles", {team.a.account, team.c.id, group, access, "user"}), 200);
    // Its work is bounded by the places of the account, each named once.
    projects.push(projects[std::size_t{0}]);
    const Value again = Value::list({Value::record({{"id", team.company}, {"role", "user"}, {"projects", projects}})});
    EXPECT_EQ(
        ann.call("Service_Account.updateRoles", {team.a.account, team.c.id, group, again, "user"})["statusMessage"]
            .text(),
        "A place is named twice in the list.");

    ServiceClient bob(service, team.b);
    ASSERT_TRUE(ann.connect());
    ASSERT_TRUE(bob.connect());
    const Value record = Value::record({{"title", "P"}, {"parentType", "account"}, {"parentId", team.a.account}});
    const Value added = ann.data("Service_Calendar.addTasks", {Value::list({record})});
    const Value change = Value::record({{"action", "change"}, {"data", added[std::size_t{0}]}});
    EXPECT_TRUE(ann.operate("notifyOthers", {std::to_string(team.a.id), "calendarTask",
                                             idsLeadingWith(team.b.id, 2 * A_THOUSAND), change}));
    EXPECT_EQ(bob.next("relay")["data"]["data"]["title"].text(), "P");
}

// The lists that a client sends in ordinary use, at their real sizes: "Delete all" of a daily series of seven years,
// a gantt of 1,001 rows whose first moves to the end (the index of every row is sent), and "Select all" over 1,001
// files. Each is served whole.
TEST(ServiceAttacks, TheListsOfOrdinaryUseAreServedAtTheirRealSizes) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const auto addRecords = [&](int count) {
        Value records = Value::list();
        for (int each = 0; each < count; ++each)
            records.push(Value::record({{"title", concat("Day ", each)},
                                        {"parentType", "project"},
                                        {"parentId", team.project},
                                        {"ganttListIndex", each}}));
        const Value added = ann.data("Service_Calendar.addTasks", {records});
        Value ids = Value::list();
        for (const Value& record : added.items())
            ids.push(record["id"]);
        return ids;
    };
    const auto recordCount = [&] { return service.db().ids("SELECT id FROM calendar_records").size(); };

    const Value series = addRecords(2555);
    ASSERT_EQ(series.size(), std::size_t{2555});
    EXPECT_EQ(ann.status("Service_Calendar.removeTasks", {series}), 200);
    EXPECT_EQ(recordCount(), std::size_t{0});

    const Value rows = addRecords(1001);
    Value moved = Value::list();
    for (std::size_t row = 0; row < rows.size(); ++row)
        moved.push(Value::record({{"id", rows[row]}, {"index", int((row + rows.size() - 1) % rows.size())}}));
    EXPECT_EQ(ann.status("Service_Calendar.setIndexArr", {moved}), 200);
    const Value calendar = ann.data("Service_Auth.getUserData")["calendar"];
    ASSERT_EQ(calendar.size(), rows.size());
    for (const Value& record : calendar.items()) {
        const auto row = std::size_t(std::ranges::find(rows.items(), record["id"]) - rows.items().begin());
        EXPECT_EQ(record["ganttListIndex"].toInt(), int((row + rows.size() - 1) % rows.size())) << row;
    }

    TemporaryFolder folder;
    const TestFile original = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    service.addCopies(original, team.project, 1000);
    const std::vector<Id> files = service.db().ids("SELECT id FROM items WHERE kind = 'task'");
    ASSERT_EQ(files.size(), std::size_t{1001});
    Value all = Value::list();
    for (const Id file : files)
        all.push(file);
    EXPECT_EQ(ann.status("Service_Blog.deleteTasks", {all}), 200);
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM items WHERE kind = 'task'"));
}

} // namespace
} // namespace qb::test
