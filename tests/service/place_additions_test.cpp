#include "base/date.h"
#include "service/store/database.h"
#include "service/store/items.h"
#include "service/store/tasks.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::IsEmpty;

struct PlaceAdditions : testing::Test {
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};
    ServiceClient stranger{service, eve};
};

// What the client takes from a fetched project: its members, to know them, and each file's comments with their
// authors, for the activity; the replies and the comments of later versions come when the file is opened.
TEST_F(PlaceAdditions, AFetchedProjectHoldsItsMembersAndItsFilesComments) {
    const service::CreatedTask file = service::createTask(service.db(), team.project, team.a.id, "Take.mov");
    const Id later = service::createItem(service.db(), service::Kind::Version, file.task, "Take 2.mov", team.a.id);
    const Id comment = service.addComment(file.version, team.b, "Darker?", 2);
    service.addComment(comment, team.c, "Yes");
    service.addComment(later, team.c, "Better");

    const Value project = cat.data("Service_Project.getProject", {team.project});
    ASSERT_EQ(project["users"].size(), 4u);
    EXPECT_EQ(project["users"][0]["name"].text(), "Ann");
    EXPECT_EQ(project["users"][3]["email"].text(), team.d.email);
    const Value task = project["tasks"][0];
    ASSERT_EQ(task["comments"].size(), 1u);
    EXPECT_EQ(task["comments"][0]["name"].text(), "Darker?");
    EXPECT_EQ(task["comments"][0]["frame_number"], Value(2));
    EXPECT_EQ(task["comments"][0]["creator"]["name"].text(), "Bob");
    EXPECT_EQ(task["comments"][0]["creator"]["color"], project["users"][1]["color"]);
    EXPECT_EQ(task["comments"][0]["children"], Value::list());
    EXPECT_EQ(task["versions"][1]["comments"], Value::list());

    const Value opened = cat.data("Service_Blog.getTask", {file.task});
    EXPECT_EQ(opened["comments"][0]["children"][0]["name"].text(), "Yes");
    EXPECT_EQ(opened["versions"][1]["comments"][0]["name"].text(), "Better");
}

// Members' records are built once for all the calls that read the same users, so each kind of change to them must
// reach the next fetch, and each answer must still hold records of its own.
TEST_F(PlaceAdditions, AFetchedPlaceShowsEveryChangeOfItsMembersAndHoldsEachRecordOnce) {
    const auto bobIn = [&](ServiceClient& viewer) {
        const Value project = viewer.data("Service_Project.getProject", {team.project});
        for (const Value& user : project["users"].items())
            if (user["id"].toId() == team.b.id)
                return user;
        return Value();
    };
    ASSERT_EQ(bobIn(cat)["name"].text(), "Bob");
    ASSERT_EQ(bobIn(ann)["name"].text(), "Bob");

    struct Change {
        const char* method;
        std::vector<Value> arguments;
        const char* field;
        Value shown;
    };
    const Change changes[] = {
        {"Service_Auth.changeInfo", {"Robert", "Rob", "Stone"}, "name", Value("Robert")},
        {"Service_Auth.changeInfo", {"Robert", "Rob", "Stone"}, "last_name", Value("Stone")},
        {"Service_Auth.changePhone", {"555 0100", "", ""}, "phone_mobile", Value("555 0100")},
        {"Service_Auth.changeColor", {0x336699}, "color", Value(0x336699)},
        {"", {}, "email", Value("robert@example.com")},
    };
    // The last change comes from another connection to the store.
    for (const Change& change : changes) {
        if (*change.method)
            bob.data(change.method, change.arguments);
        else
            service.db().run("UPDATE users SET email = 'robert@example.com' WHERE id = ?", team.b.id);
        EXPECT_EQ(bobIn(cat)[change.field], change.shown) << change.method;
        EXPECT_EQ(bobIn(ann)[change.field], change.shown) << change.method;
        EXPECT_EQ(cat.data("Service_User.getUser", {team.b.id})[change.field], change.shown) << change.method;
    }
    // His own settings are his alone, also once others' records of him are shared.
    EXPECT_TRUE(bobIn(cat)["start_directory"].isUndefined());
    EXPECT_FALSE(bobIn(bob)["start_directory"].isUndefined());

    // A company lists its members, and each project in it lists them again: as records of their own, since the client
    // converts each in place.
    Value company = cat.data("Service_Company.getCompany", {team.company});
    ASSERT_FALSE(company["users"].items().empty());
    ASSERT_FALSE(company["projects"][0]["users"].items().empty());
    Value first = company["users"][0];
    first.set("seen", true);
    EXPECT_TRUE(company["projects"][0]["users"][0]["seen"].isUndefined());
    EXPECT_EQ(company["projects"][0]["users"][0]["id"], first["id"]);
}

TEST_F(PlaceAdditions, ReachTheOtherMembersButNeverTheCreator) {
    const Value project = ann.data("Service_Admin.addProject", {team.company, " Trailer ", false, true, false});
    EXPECT_EQ(project["name"].text(), "Trailer");
    const Id id = project["id"].toId();
    for (ServiceClient* member : {&bob, &cat}) {
        const Value added = member->next("project");
        EXPECT_EQ(added["action"].text(), "add");
        EXPECT_EQ(added["companyId"].toId(), team.company);
        EXPECT_EQ(added["projectId"].toId(), id);
    }
    EXPECT_EQ(cat.data("Service_Project.getProject", {id})["name"].text(), "Trailer");

    // A new workspace has the account's managers and its creator as members, and only they hear of it.
    const TestUser gil = service.addUser("Gil");
    service.grant(gil, team.a.account, "tier1Admin");
    ServiceClient admin{service, gil};
    const Value company = ann.data("Service_Admin.addCompany", {"Backlot", team.a.account, false, true, false});
    EXPECT_EQ(admin.next("company")["companyId"].toId(), company["id"].toId());
    EXPECT_EQ(cat.status("Service_Company.getCompany", {company["id"]}), 403);
    EXPECT_EQ(admin.data("Service_Company.getCompany", {company["id"]})["name"].text(), "Backlot");

    ann.data("Service_Admin.updateProject", {id, "Teaser"});
    cat.next("project");
    for (ServiceClient* client : {&ann, &cat, &stranger})
        EXPECT_THAT(client->received("company"), IsEmpty());
    EXPECT_THAT(ann.received("project"), IsEmpty());
    EXPECT_THAT(bob.received("company"), IsEmpty());
    EXPECT_THAT(stranger.received("project"), IsEmpty());
}

// No client makes these records, so the creator hears of them too; the workspace calendar comes before its bar.
TEST_F(PlaceAdditions, MakeTheirLinkedCalendarsAndPushThemToEveryoneWhoSeesThem) {
    const Value project = ann.data("Service_Admin.addProject",
                                   {team.company, "Trailer", true, false, true, 0x48B7F1, 1'780'000'000'000.0});
    for (ServiceClient* member : {&ann, &bob, &cat}) {
        const Value pushed = member->next("calendarTask");
        ASSERT_EQ(pushed["action"].text(), "add");
        ASSERT_EQ(pushed["data"].size(), 2U);
        const Value& workspace = pushed["data"][0];
        EXPECT_EQ(workspace["parentType"].text(), "account");
        EXPECT_EQ(workspace["parentId"].toId(), team.a.account);
        EXPECT_EQ(workspace["targetType"].text(), "company");
        EXPECT_EQ(workspace["targetId"].toId(), team.company);
        const Value& bar = pushed["data"][1];
        EXPECT_EQ(bar["parentType"].text(), "company");
        EXPECT_EQ(bar["parentId"].toId(), team.company);
        EXPECT_EQ(bar["targetType"].text(), "project");
        EXPECT_EQ(bar["targetId"].toId(), project["id"].toId());
        EXPECT_EQ(bar["title"].text(), "Trailer");
        EXPECT_EQ(bar["color"].toNumber(), 0x48B7F1);
        // The bar covers the whole day that the start's digits name, here in an account that keeps UTC.
        EXPECT_EQ(bar["startDate"].toNumber(), Date::utc(2026, 4, 28).time()) << "from 28 May 2026, 20:26:40";
        EXPECT_TRUE(bar["allday"].isSet());
        EXPECT_EQ(bar["endDate"].toNumber(), Date::utc(2026, 4, 29).time() - 1);
        EXPECT_EQ(bar["showInOther"].text(), "0");
        EXPECT_TRUE(bar["isFolder"].isSet());
    }
    EXPECT_TRUE(project["isCalendar"].isSet());
    EXPECT_FALSE(project["isFile"].isSet());

    // The workspace has its calendar now: a second project brings its bar alone, which without a start covers today.
    ann.data("Service_Admin.addProject", {team.company, "Teaser", true, true, true});
    for (ServiceClient* member : {&ann, &bob, &cat}) {
        const Value bars = member->next("calendarTask")["data"];
        ASSERT_EQ(bars.size(), 1U);
        const Date today = Date::now();
        EXPECT_EQ(bars[0]["startDate"].toNumber(),
                  Date::utc(today.fullYearUTC(), today.monthUTC(), today.dateUTC()).time());
        EXPECT_EQ(bars[0]["endDate"].toNumber(), bars[0]["startDate"].toNumber() + MS_PER_DAY - 1);
    }

    // A workspace calendar hangs under the account.
    const Value company = ann.data("Service_Admin.addCompany", {"Backlot", team.a.account, true, true, true});
    const Value calendar = ann.next("calendarTask")["data"][0];
    EXPECT_EQ(calendar["targetId"].toId(), company["id"].toId());
    EXPECT_EQ(calendar["title"].text(), "Backlot");
    EXPECT_TRUE(company["isCalendar"].isSet());
    EXPECT_EQ(calendar["parentId"].toId(), team.a.account);
    for (ServiceClient* member : {&bob, &cat})
        member->received("calendarTask");

    // Nothing is made without the flag, and nobody outside hears of any of it.
    ann.data("Service_Admin.addProject", {team.company, "Stills", false, true, false});
    cat.next("project");
    for (ServiceClient* client : {&ann, &bob, &cat, &stranger})
        EXPECT_THAT(client->received("calendarTask"), IsEmpty());
}

// A client writes the chosen day with the digits of UTC; the bar covers that day in the account's zone as the
// clients reckon it, by their own table: east and west of Greenwich, in zones whose offset or daylight saving the
// table gives otherwise than the time-zone database, and on the days that its daylight saving begins and ends. A zone
// that the table does not carry is UTC.
TEST_F(PlaceAdditions, MakeAProjectsBarCoverTheChosenDayInTheAccountsZone) {
    struct Case {
        const char* zone;
        int year, month, day, hour;
        /// The zone's offset at the day's start, and the day's length.
        double hoursBehindUtc, hours;
    };
    const Case cases[] = {
        {"Asia/Tokyo", 2028, 1, 29, 0, -9, 24},      {"America/Bogota", 2028, 5, 14, 23, 5, 24},
        {"Asia/Kolkata", 2028, 0, 1, 0, -5.5, 24},   {"Somewhere/Else", 2028, 5, 14, 12, 0, 24},
        {"Etc/GMT-12", 2028, 5, 14, 0, 12, 24},      {"Asia/Irkutsk", 2028, 5, 14, 0, -9, 24},
        {"Asia/Tehran", 2028, 6, 1, 0, -4, 24},      {"Africa/Windhoek", 2028, 6, 10, 0, -1, 24},
        {"America/New_York", 2028, 2, 12, 0, 5, 24}, {"America/New_York", 2028, 2, 13, 0, 5, 23},
        {"America/New_York", 2028, 10, 5, 0, 4, 25}, {"Europe/Berlin", 2028, 9, 29, 0, -2, 24},
        {"Europe/Berlin", 2028, 9, 30, 0, -2, 25},
    };
    for (const Case& each : cases) {
        ann.data("Service_Account.setTimezone", {team.a.account, each.zone});
        const double chosen = Date::utc(each.year, each.month, each.day, each.hour).time();
        ann.data("Service_Admin.addProject", {team.company, each.zone, true, true, true, 0x48B7F1, chosen});
        const Value bars = ann.next("calendarTask")["data"];
        ASSERT_GE(bars.size(), 1U);
        const Value& bar = bars[bars.size() - 1];
        const double first = Date::utc(each.year, each.month, each.day).time() + each.hoursBehindUtc * MS_PER_HOUR;
        EXPECT_EQ(bar["startDate"].toNumber(), first) << each.zone;
        EXPECT_EQ(bar["endDate"].toNumber(), first + each.hours * MS_PER_HOUR - 1) << each.zone;
    }
}

TEST_F(PlaceAdditions, NeedTheRightRoleAndSoundValues) {
    EXPECT_EQ(bob.status("Service_Admin.addCompany", {"Backlot", team.a.account, false, true, false}), 403);
    EXPECT_EQ(cat.status("Service_Admin.addProject", {team.company, "Trailer", false, true, false}), 403);
    EXPECT_EQ(stranger.status("Service_Admin.addProject", {team.company, "Trailer", false, true, false}), 403);
    EXPECT_EQ(ann.status("Service_Admin.addProject", {team.project, "Trailer", false, true, false}), 403);
    EXPECT_EQ(ann.status("Service_Admin.addProject", {team.company, "  ", false, true, false}), 422);
    EXPECT_EQ(ann.status("Service_Admin.addCompany", {"Backlot", team.a.account, false, false, false}), 422);
    EXPECT_EQ(stranger.status("Service_Project.getProject", {team.project}), 403);
    EXPECT_EQ(stranger.status("Service_Company.getCompany", {team.company}), 403);
}

} // namespace
} // namespace qb::test
