#include "base/text.h"
#include "service/http/http_server.h"
#include "support/port_lease.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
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

/// Requests that wait in their route until they are let go, each holding its connection's thread.
class HeldRequests {
public:
    explicit HeldRequests(httplib::Server& routes) {
        routes.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_lock);
            ++_holding;
            _changed.notify_all();
            _changed.wait(lock, [this] { return _released; });
            --_holding;
            _changed.notify_all();
            response.set_content("let go", "text/plain");
        });
    }
    // A route may still be on its way out when its client has stopped waiting for the answer.
    ~HeldRequests() {
        release();
        awaitHolding(0);
    }

    void awaitHolding(int count) {
        std::unique_lock lock(_lock);
        _changed.wait(lock, [&] { return _holding == count; });
    }
    void release() {
        const std::lock_guard lock(_lock);
        _released = true;
        _changed.notify_all();
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    int _holding = 0;
    bool _released = false;
};

/// The status of a GET, or the library's word for what kept the answer away.
std::string statusOf(const httplib::Result& result) {
    return result ? concat(result->status) : httplib::to_string(result.error());
}

/// How long `work` takes.
std::chrono::steady_clock::duration timed(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

// The service serves each open connection on a thread of its own, and has fewer threads than a team of forty keeps
// connections: those that wait idle for their next request give way to those that have one.
TEST(ServiceConnections, FortyClientsEachKeepingSixConnectionsSignInAndWorkAtOnce) {
    ServiceProcess service;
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

    // A client whose idle connection was hung up opens another for its next request.
    for (std::size_t connection = 0; connection < kept.size(); ++connection)
        EXPECT_EQ(kept[connection]->ask(), "404") << "connection " << connection;
}

// A connection that was answered a moment ago looks much like one whose next request has just come, when told apart by
// time; with only that one idle, the connection that waits must still get its thread before the idle one times out.
TEST(ServiceConnections, EachNewConnectionTakesTheThreadOfTheOneAnsweredJustBefore) {
    service::HttpServer server;
    HeldRequests held(server.routes());
    server.routes().Get("/quick", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("quick", "text/plain");
    });
    std::optional<PortLease> port;
    while (!port)
        if (PortLease lease = PortLease::any(); server.listen("127.0.0.1", lease.port()))
            port = std::move(lease);
    server.start();

    constexpr int HELD = service::HttpServer::THREADS - 1;
    std::vector<std::future<std::string>> holding;
    for (int request = 0; request < HELD; ++request)
        holding.push_back(std::async(std::launch::async, [port = port->port()] {
            httplib::Client client("127.0.0.1", port);
            // Held for as long as the connections below may take, and more.
            client.set_read_timeout(PROMPTLY * 10);
            return statusOf(client.Get("/held"));
        }));
    held.awaitHolding(HELD);

    std::vector<std::unique_ptr<httplib::Client>> kept;
    for (int connection = 0; connection < 5; ++connection) {
        kept.push_back(std::make_unique<httplib::Client>("127.0.0.1", port->port()));
        kept.back()->set_keep_alive(true);
        kept.back()->set_read_timeout(PROMPTLY);
        std::string status;
        EXPECT_LT(timed([&] { status = statusOf(kept.back()->Get("/quick")); }), PROMPTLY)
            << "connection " << connection;
        EXPECT_EQ(status, "200") << "connection " << connection;
    }

    held.release();
    for (auto& request : holding)
        EXPECT_EQ(request.get(), "200");
}

} // namespace
} // namespace qb::test
