#include "base/text.h"
#include "support/idle_connections.h"
#include "support/raw_connection.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "wire/remoting.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/bio.h>
#include <openssl/ssl.h>

#include <csignal>
#include <future>

namespace qb::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// What a client that has a real request may wait, however many others hold connections.
constexpr auto PROMPTLY = 2s;
/// Well past the time that the service gives a connection to shake hands and send its first request.
constexpr auto SLOTS_FREED = 30s;

Clock::duration timed(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return Clock::now() - start;
}

/// Waits, within the bound, until the condition holds.
bool within(Clock::duration bound, const std::function<bool()>& condition) {
    const auto deadline = Clock::now() + bound;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

long residentMebibytes(int process) {
    const std::string status = readFile(concat("/proc/", process, "/status"));
    return std::stol(split(status, "VmRSS:").at(1)) / 1024;
}

int answersIn(const std::string& heard) {
    int answers = 0;
    for (std::size_t at = heard.find("HTTP/1."); at != std::string::npos; at = heard.find("HTTP/1.", at + 1))
        ++answers;
    return answers;
}

/// A body of back-to-back requests of this head, as long as the head's Content-Length says.
std::string smuggling(const std::string& head, const std::string& hidden, std::size_t bodySize) {
    std::string body;
    body.reserve(bodySize);
    while (body.size() + hidden.size() <= bodySize)
        body += hidden;
    body.resize(bodySize, '\n');
    return concat(head, "Content-Length: ", bodySize, "\r\n\r\n", body);
}

/// What a TLS client sends first, whole; a stranger who sends it and no more makes the service do its part of a key
/// exchange and then wait.
std::string clientHello() {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL* tls = SSL_new(context);
    BIO* sent = BIO_new(BIO_s_mem());
    SSL_set_bio(tls, BIO_new(BIO_s_mem()), sent);
    SSL_connect(tls);
    char* data = nullptr;
    const long size = BIO_get_mem_data(sent, &data);
    std::string hello(data, static_cast<std::size_t>(size));
    SSL_free(tls);
    SSL_CTX_free(context);
    return hello;
}

TEST(ServiceAttacks, ACrowdOfIdleConnectionsNeitherDelaysOthersNorKeepsItsSlots) {
    constexpr int CROWD = 1100;
    constexpr int HANDSHAKEN = 300;
    raiseDescriptorLimit();
    ServiceProcess service;
    IdleConnections crowd;
    const int secure = service.port("domain");
    const int plain = service.port("pictureHost");
    ASSERT_EQ(crowd.open(secure, HANDSHAKEN, true), HANDSHAKEN);
    ASSERT_EQ(crowd.open(secure, CROWD - HANDSHAKEN), CROWD - HANDSHAKEN);
    ASSERT_EQ(crowd.open(plain, CROWD), CROWD);

    ServiceClient client(service);
    client.signIn(service.addUser("Ann"));
    Value answer;
    EXPECT_LT(timed([&] { answer = client.call("Service_Auth.getServerTime"); }), PROMPTLY);
    EXPECT_EQ(answer["statusCode"].toInt(), 200);
    HttpAnswer picture;
    EXPECT_LT(
        timed([&] { picture = client.get(concat("http://127.0.0.1:", plain, "/s/", std::string(32, 'a'), ".png")); }),
        PROMPTLY);
    EXPECT_EQ(picture.status, 404);

    EXPECT_TRUE(within(SLOTS_FREED, [&] { return crowd.closedByPeer() == crowd.count(); }))
        << crowd.closedByPeer() << " of " << crowd.count() << " closed";
}

// Handshakes are left at each point a stranger can leave them: within the first record, after the whole hello (once the
// service has done its part of the key exchange), or never begun for a request sent in the clear. None of them keeps
// the threads that shake hands from others, a new certificate read meanwhile included, and each ends in its time.
TEST(ServiceAttacks, HandshakesLeftHalfwayDelayNoOneAndEnd) {
    constexpr int EACH_KIND = 300;
    const std::string hello = clientHello();
    ASSERT_GT(hello.size(), 100u);
    raiseDescriptorLimit();
    ServiceProcess service;
    const int secure = service.port("domain");
    IdleConnections crowd;
    ASSERT_EQ(crowd.open(secure, EACH_KIND, false, hello.substr(0, 50)), EACH_KIND);
    ASSERT_EQ(crowd.open(secure, EACH_KIND, false, hello), EACH_KIND);
    IdleConnections inTheClear;
    ASSERT_EQ(inTheClear.open(secure, EACH_KIND, false, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"), EACH_KIND);
    ::kill(service.processId(), SIGHUP);

    ServiceClient client(service);
    client.signIn(service.addUser("Ann"));
    EXPECT_LT(timed([&] { EXPECT_EQ(client.status("Service_Auth.getServerTime"), 200); }), PROMPTLY);
    EXPECT_TRUE(within(PROMPTLY, [&] { return inTheClear.closedByPeer() == inTheClear.count(); }));
    EXPECT_TRUE(within(SLOTS_FREED, [&] { return crowd.closedByPeer() == crowd.count(); }))
        << crowd.closedByPeer() << " of " << crowd.count() << " closed";
}

// Heads that announce a body which never comes, small enough for the service to wait for it whole or large enough to
// be read as it arrives, on both ports and well past the number of requests that the service serves at once.
TEST(ServiceAttacks, SendersOfBodiesThatNeverComeDelayNoOneElse) {
    constexpr int EACH_KIND = 120;
    const auto head = [](const std::string& path, const std::string& type, std::size_t length) {
        return concat("POST ", path, " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: ", type,
                      "\r\nContent-Length: ", length, "\r\n\r\n");
    };
    const std::string form = "multipart/form-data; boundary=x";
    // Bodies that the request reader takes to the end of the connection, since it finds no length it knows.
    const std::string unmeasured = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string misnamed = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length : 1000\r\n\r\n";
    ServiceProcess service;
    const int secure = service.port("domain");
    const int plain = service.port("pictureHost");
    IdleConnections crowd;
    for (const auto& [port, tls, path] :
         {std::tuple(secure, true, "/bucket"), std::tuple(plain, false, "/upload/userpic/")})
        for (const std::string& said : {head("/", std::string(REMOTING_CONTENT_TYPE), 1000), head(path, form, 1000),
                                        head(path, form, 50 << 20), unmeasured, misnamed})
            ASSERT_EQ(crowd.open(port, EACH_KIND, tls, said), EACH_KIND) << said;

    ServiceClient client(service);
    client.signIn(service.addUser("Ann"));
    Value answer;
    EXPECT_LT(timed([&] { answer = client.call("Service_Auth.getServerTime"); }), PROMPTLY);
    EXPECT_EQ(answer["statusCode"].toInt(), 200);
    HttpAnswer picture;
    EXPECT_LT(
        timed([&] { picture = client.get(concat("http://127.0.0.1:", plain, "/s/", std::string(32, 'a'), ".png")); }),
        PROMPTLY);
    EXPECT_EQ(picture.status, 404);
}

// Silent senders of large bodies from one address take only their own address's readers of streamed bodies: an upload
// from elsewhere is read and answered at once.
TEST(ServiceAttacks, SlowSendersOfLargeBodiesFromOneAddressLeaveOthersUploadsTheirReaders) {
    constexpr int SENDERS = 40;
    constexpr std::size_t BODY = 100'000;
    ServiceProcess service;
    const int plain = service.port("pictureHost");
    const auto head = [](std::size_t length) {
        return concat("POST /upload/userpic/ HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: "
                      "multipart/form-data; boundary=x\r\nContent-Length: ",
                      length, "\r\n\r\n");
    };
    IdleConnections fromOneAddress;
    ASSERT_EQ(fromOneAddress.open(plain, SENDERS, false, head(50 << 20)), SENDERS);

    RawConnection upload(plain, RawConnection::Tls::None);
    ASSERT_TRUE(upload.connected());
    std::string answer;
    EXPECT_LT(timed([&] { answer = upload.exchange(head(BODY) + std::string(BODY, 'x'), 10s); }), PROMPTLY);
    EXPECT_EQ(answer.substr(0, 9), "HTTP/1.1 ") << answer;
}

TEST(ServiceAttacks, AnAddressBeyondItsShareIsRefusedWhileOthersAreServed) {
    constexpr int SHARE = 20;
    constexpr int BEYOND = 10;
    ServiceProcess service({"--http-per-address", concat(SHARE)});
    IdleConnections fromOneAddress(SHARE + BEYOND);
    ASSERT_EQ(fromOneAddress.open(service.port("domain"), SHARE + BEYOND), SHARE + BEYOND);
    EXPECT_TRUE(within(PROMPTLY, [&] { return fromOneAddress.closedByPeer() == BEYOND; }));

    ServiceClient client(service);
    client.signIn(service.addUser("Ann"));
    EXPECT_EQ(client.status("Service_Auth.getServerTime"), 200);
    // Those within the share are still open: the service turned away only the connections beyond it.
    EXPECT_EQ(fromOneAddress.closedByPeer(), BEYOND);
}

TEST(ServiceAttacks, LargeBodiesOnNewConnectionsLeaveMemoryBounded) {
    constexpr int BODIES = 200;
    constexpr int SENDERS = 8;
    constexpr std::size_t BODY_SIZE = 15 << 20;
    constexpr long MOST_MEBIBYTES = 600;
    ServiceProcess service;
    const std::string body(BODY_SIZE, 'x');
    const std::string domain = "https://" + service.deployment()["domain"].text();
    const std::string gatewayType(REMOTING_CONTENT_TYPE);

    // Read whole and then refused, refused before a byte of it is read, read as a form and refused at its file.
    const std::vector<std::pair<std::string, std::string>> kinds{
        {"/", gatewayType}, {"/", "text/plain"}, {"/bucket", "multipart/form-data; boundary=x"}};
    std::vector<std::future<std::vector<int>>> senders;
    for (int sender = 0; sender < SENDERS; ++sender)
        senders.push_back(std::async(std::launch::async, [&, sender] {
            std::vector<int> statuses;
            for (int request = sender; request < BODIES; request += SENDERS) {
                httplib::Client client(domain);
                client.enable_server_certificate_verification(false);
                const auto& [path, type] = kinds[request % kinds.size()];
                const httplib::Result result = client.Post(path, body, type);
                statuses.push_back(result ? result->status : 0);
            }
            return statuses;
        }));
    for (auto& sender : senders)
        for (const int status : sender.get())
            EXPECT_TRUE(status == 400 || status == 413 || status == 415) << status;
    EXPECT_LT(residentMebibytes(service.processId()), MOST_MEBIBYTES);
}

// A body that is answered before it is read must not be taken for the requests that it holds: one too large for the
// gateway, one of a type that it refuses, one that a GET should not have had, and those of heads that the request
// reader refuses before it knows where their bodies end (a version it does not speak, a header past its length, a
// target past its length), whether the loop holds the body or a reader streams it.
TEST(ServiceAttacks, RequestsHiddenInARefusedBodyAreNeverAnswered) {
    struct Case {
        std::string port;
        RawConnection::Tls tls;
        std::string head;
        std::size_t bodySize;
        std::string refusal;
    };
    const std::string hidden = "GET /thumbs/video.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::vector<Case> cases{
        {"domain", RawConnection::Tls::Version13,
         concat("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: ", REMOTING_CONTENT_TYPE, "\r\n"), 17 << 20,
         "HTTP/1.1 413"},
        {"domain", RawConnection::Tls::Version13, "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n",
         1 << 20, "HTTP/1.1 415"},
        {"pictureHost", RawConnection::Tls::None,
         "GET /s/" + std::string(32, 'a') + ".png HTTP/1.1\r\nHost: 127.0.0.1\r\n", 1 << 20, "HTTP/1.1 404"},
        {"domain", RawConnection::Tls::Version13, "POST / HTTP/1.7\r\nHost: 127.0.0.1\r\n", 4096, "HTTP/1.1 400"},
        {"domain", RawConnection::Tls::Version13,
         concat("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Note: ", std::string(9000, 'n'), "\r\n"), 4096,
         "HTTP/1.1 400"},
        {"pictureHost", RawConnection::Tls::None, "POST / HTTP/1.7\r\nHost: 127.0.0.1\r\n", 1 << 20, "HTTP/1.1 400"},
        {"pictureHost", RawConnection::Tls::None,
         concat("POST /", std::string(9000, 't'), " HTTP/1.1\r\nHost: 127.0.0.1\r\n"), 4096, "HTTP/1.1 414"},
    };
    ServiceProcess service;
    for (const Case& attack : cases) {
        RawConnection connection(service.port(attack.port), attack.tls);
        ASSERT_TRUE(connection.connected());
        const std::string heard = connection.exchange(smuggling(attack.head, hidden, attack.bodySize), 20s);
        EXPECT_TRUE(heard.starts_with(attack.refusal)) << heard.substr(0, 200);
        EXPECT_TRUE(containsText(heard, "Connection: close")) << heard.substr(0, 400);
        EXPECT_EQ(answersIn(heard), 1) << attack.head.substr(0, 80);
        EXPECT_TRUE(connection.closedByService()) << attack.head.substr(0, 80);
    }
}

TEST(ServiceAttacks, AReconnectingTlsClientResumesItsSession) {
    ServiceProcess service;
    const int port = service.port("domain");
    for (const RawConnection::Tls version : {RawConnection::Tls::Version12, RawConnection::Tls::Version13}) {
        RawConnection first(port, version);
        ASSERT_TRUE(first.connected());
        // Tickets of TLS 1.3 come after the handshake, so the first connection is used before it is left.
        EXPECT_TRUE(first.exchange("GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", 10s)
                        .starts_with("HTTP/1.1 404"));
        SSL_SESSION* session = first.session();
        RawConnection again(port, version, session);
        SSL_SESSION_free(session);
        ASSERT_TRUE(again.connected());
        EXPECT_FALSE(first.resumed());
        EXPECT_TRUE(again.resumed()) << "TLS " << (version == RawConnection::Tls::Version12 ? "1.2" : "1.3");
    }
}

// A full handshake of P-384 costs the service some thirty times what one of P-256 or X25519 does, and a machine's own
// settings may put it first. A client that can do a cheap one gets it, in either order; one that cannot still connects.
TEST(ServiceAttacks, AClientThatOffersACheapKeyExchangeGetsIt) {
    struct Case {
        const char* offered;
        RawConnection::Tls version;
        const char* chosen;
    };
    const Case cases[] = {
        {"P-384:P-521:P-256:X25519", RawConnection::Tls::Version13, "x25519"},
        {"P-384:P-521:P-256:X25519", RawConnection::Tls::Version12, "secp256r1"},
        {"P-521:X25519", RawConnection::Tls::Version13, "x25519"},
        {"X25519:P-256", RawConnection::Tls::Version13, "x25519"},
        {"P-384", RawConnection::Tls::Version13, "secp384r1"},
        {"P-521", RawConnection::Tls::Version13, "secp521r1"},
    };
    ServiceProcess service;
    const int port = service.port("domain");
    for (const Case& client : cases) {
        const RawConnection connection(port, client.version, nullptr, client.offered);
        ASSERT_TRUE(connection.connected()) << client.offered;
        EXPECT_EQ(connection.keyExchange(), client.chosen)
            << client.offered << ", TLS " << (client.version == RawConnection::Tls::Version12 ? "1.2" : "1.3");
    }
}

} // namespace
} // namespace qb::test
