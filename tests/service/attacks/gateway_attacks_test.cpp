#include "support/service_client.h"

namespace qb::test {
namespace {

// A call of a few bytes may ask for all of the caller's data, which he can make large: thousands of them in one
// request made the service hold as many copies of it at once.
TEST(ServiceAttacks, ARequestOfManyCallsIsRefusedWhole) {
    ServiceProcess service;
    ServiceClient client(service, service.addUser("Eve"));
    const auto few = client.callRepeatedly("Service_Auth.getUserData", {}, 2);
    ASSERT_TRUE(std::holds_alternative<std::vector<Value>>(few));
    for (const Value& answer : std::get<std::vector<Value>>(few))
        EXPECT_EQ(answer["statusCode"].toInt(), 200);
    EXPECT_EQ(client.callRepeatedly("Service_Auth.getUserData", {}, 1000), decltype(few)(413));
}

} // namespace
} // namespace qb::test
