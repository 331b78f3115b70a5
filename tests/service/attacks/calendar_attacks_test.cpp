#include "service/store/database.h"
#include "support/service_client.h"

#include <algorithm>
#include <chrono>

namespace qb::test {
namespace {

using Clock = std::chrono::steady_clock;

Value records(Id account, int count) {
    Value list = Value::list();
    for (int each = 0; each < count; ++each)
        list.push(Value::record({{"title", "P"}, {"parentType", "account"}, {"parentId", account}}));
    return list;
}

double quickestStartUp(ServiceClient& client) {
    double quickest = 1e9;
    for (int round = 0; round < 3; ++round) {
        const Clock::time_point start = Clock::now();
        client.data("Service_Auth.getUserData");
        quickest = std::min(quickest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return quickest;
}

std::vector<Id> calendarIds(ServiceClient& client) {
    std::vector<Id> ids;
    const Value data = client.data("Service_Auth.getUserData");
    for (const Value& record : data["calendar"].items())
        ids.push_back(record["id"].toId());
    return ids;
}

// The start-up data of one member was built from every record in the store: a stranger who filled his own account
// with records made everybody else's sign-in take seconds.
TEST(ServiceAttacks, AStrangersManyCalendarRecordsDoNotSlowAnotherMembersStartUp) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    ServiceClient ann(service, team.a);
    std::vector<Id> own;
    for (const auto& [type, place] : {std::pair<std::string, Id>{"account", team.a.account},
                                      {"company", team.company},
                                      {"project", team.project}}) {
        const Value record = Value::record({{"title", "Mine"}, {"parentType", type}, {"parentId", place}});
        own.push_back(ann.data("Service_Calendar.addTasks", {Value::list({record})})[std::size_t{0}]["id"].toId());
    }
    const Value below = Value::record({{"title", "Step"}, {"parentType", "calendarTask"}, {"parentId", own.back()}});
    own.push_back(ann.data("Service_Calendar.addTasks", {Value::list({below})})[std::size_t{0}]["id"].toId());
    ASSERT_EQ(calendarIds(ann), own);
    const double before = quickestStartUp(ann);

    ServiceClient stranger(service, eve);
    for (int call = 0; call < 10; ++call)
        stranger.data("Service_Calendar.addTasks", {records(eve.account, 1000)});

    EXPECT_LT(quickestStartUp(ann), 3 * before + 50) << "before: " << before << " ms";
    EXPECT_EQ(calendarIds(ann), own);
    EXPECT_EQ(service.db().id("SELECT count(*) FROM calendar_records"), own.size() + 10'000);
}

} // namespace
} // namespace qb::test
