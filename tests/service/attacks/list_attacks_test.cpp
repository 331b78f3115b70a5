#include "support/service_client.h"

#include <atomic>
#include <chrono>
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
        for (int each = 0; each < 2000; ++each)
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

} // namespace
} // namespace qb::test
