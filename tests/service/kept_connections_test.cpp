#include "base/text.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <poll.h>

namespace qb::test {
namespace {

using namespace std::chrono_literals;

constexpr int CLIENTS = 40;
/// As many as a client opens to one host, and keeps open for a while after their answers.
constexpr int CONNECTIONS_EACH = 6;
/// Well below the time that the service lets an idle connection wait for its next request.
constexpr auto PROMPTLY = 10s;

/// One connection kept open between its requests, as a client keeps it.
class KeptConnection {
public:
    KeptConnection(const ServiceProcess& service, const std::string& certificate)
        : _client("https://" + service.deployment()["domain"].text()) {
        _client.set_ca_cert_path(certificate, certificate.substr(0, certificate.rfind('/')));
        _client.set_keep_alive(true);
    }

    /// The status of a request that finds nothing, or the library's word for what kept the answer away.
    std::string ask() {
        forgetIfClosed();
        const httplib::Result result = _client.Get("/nothing-here");
        return result ? concat(result->status) : httplib::to_string(result.error());
    }

private:
    // An idle connection has nothing to read until the service ends it, as it does one idle for its keep-alive time.
    // The library takes the alert that ends a TLS connection for a sign of life and sends the request into it; a
    // client such as ours notices and opens another.
    void forgetIfClosed() {
        pollfd socket{_client.socket(), POLLIN, 0};
        if (socket.fd != INVALID_SOCKET && ::poll(&socket, 1, 0) > 0)
            _client.stop();
    }

    httplib::Client _client;
};

/// How long `work` takes.
std::chrono::steady_clock::duration timed(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

// A team of forty keeps more connections open than the service has workers: those that wait idle for their next request
// hold none, and each is still there for its next request.
TEST(ServiceConnections, FortyClientsEachKeepingSixConnectionsSignInAndWorkAtOnce) {
    // They all come from one address here, as a team's would not.
    ServiceProcess service({"--http-per-address", "1000"});
    std::vector<TestUser> users;
    for (int user = 0; user < CLIENTS; ++user)
        users.push_back(service.addUser(concat("User", user)));
    const std::string certificate = service.stateFolder() + "/certificate.pem";
    std::vector<std::unique_ptr<KeptConnection>> kept;
    for (int connection = 0; connection < CLIENTS * CONNECTIONS_EACH; ++connection) {
        kept.push_back(std::make_unique<KeptConnection>(service, certificate));
        std::string status;
        EXPECT_LT(timed([&] { status = kept.back()->ask(); }), PROMPTLY) << "connection " << connection;
        ASSERT_EQ(status, "404");
    }

    // Each signs in, opens his channel and calls, while all those connections are open.
    std::vector<std::future<std::pair<Value, std::chrono::steady_clock::duration>>> work;
    for (const TestUser& user : users)
        work.push_back(std::async(std::launch::async, [&service, user] {
            Value answer;
            const auto took = timed([&] { answer = ServiceClient(service, user).call("Service_Auth.getServerTime"); });
            return std::pair{answer, took};
        }));
    for (auto& done : work) {
        const auto [answer, took] = done.get();
        EXPECT_EQ(answer["statusCode"].toInt(), 200);
        EXPECT_LT(took, PROMPTLY);
    }

    for (std::size_t connection = 0; connection < kept.size(); ++connection)
        EXPECT_EQ(kept[connection]->ask(), "404") << "connection " << connection;
}

} // namespace
} // namespace qb::test
