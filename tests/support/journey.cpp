#include "support/journey.h"

namespace qb::test {

Client& Journey::startClient(const std::string& name, ClientOptions options) {
    const std::size_t turn = _clients.size() % TONES.size();
    options.arguments.insert(options.arguments.begin(),
                             {"--deployment", service.deploymentPath(), "--cameras", hexText(CAMERA_COLORS[turn], 6),
                              "--tones", concat(TONES[turn])});
    return _clients.emplace_back(name, std::move(options));
}

Client& Journey::signIn(const TestUser& user, ClientOptions options) {
    Client& client = startClient(user.name, std::move(options));
    signIn(client, user);
    return client;
}

std::string shotOfThisTest(std::string_view what) {
    return concat(what, "-", testing::UnitTest::GetInstance()->current_test_info()->name());
}

void Journey::signIn(Client& client, const TestUser& user) {
    client.fill(named("email"), user.email);
    client.fill(named("password"), user.password);
    client.click("Sign in with email");
    client.sees(named("userName"));
    client.seesNo(ofClass("BusyCursorMc"));
}

} // namespace qb::test
