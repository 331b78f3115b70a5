#include "platform/net/http.h"

#include "base/clock.h"
#include "base/text.h"
#include "platform/net/http_exchange.h"
#include "platform/system/deployment.h"
#include "service/system/descriptor.h"
#include "support/environment.h"
#include "support/file_server.h"
#include "support/port_gate.h"
#include "support/web_server.h"

#include <QNetworkAccessManager>
#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <gmock/gmock.h>
#include <set>
#include <sys/socket.h>

namespace qb {
namespace {

using httplib::Request;
using httplib::Response;
using test::WebServer;

/// A port whose connections are taken and never answered, as a service's socket takes them before it serves.
class SilentListener {
public:
    SilentListener() : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        const auto* name = reinterpret_cast<sockaddr*>(&address);
        if (::bind(_socket.get(), name, size) != 0 || ::listen(_socket.get(), SOMAXCONN) != 0 ||
            ::getsockname(_socket.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("No port to listen on");
        _port = ntohs(address.sin_port);
    }

    /// Over "https" the connection is never encrypted.
    std::string url(std::string_view scheme = "http") const {
        return concat(scheme, "://127.0.0.1:", _port, "/poster.png");
    }

    /// Whether a connection has come; it is held open.
    bool tookOne() {
        if (const int taken = ::accept4(_socket.get(), nullptr, nullptr, SOCK_CLOEXEC); taken >= 0)
            _taken.emplace_back(taken);
        return !_taken.empty();
    }

    /// As a service that dies does: Qt asks again once a connection drops before an answer, which must be refused.
    void die() {
        _socket = service::Descriptor();
        _taken.clear();
    }

private:
    service::Descriptor _socket;
    int _port = 0;
    std::vector<service::Descriptor> _taken;
};

class HttpTest : public testing::Test {
protected:
    ~HttpTest() override { Deployment::setCurrent({}); }

    HttpDone done() {
        return [this](const HttpResponse& response) { _response = response; };
    }
    HttpProgress recordProgress() {
        return [this](TransferProgress report) { progress.push_back(report); };
    }
    HttpResponse outcome(const Ref<HttpTransfer>& transfer) {
        EXPECT_FALSE(_response) << "answered before the call returned, or after a cancel";
        EXPECT_TRUE(EventLoop::runUntil([&] { return !transfer->running(); }));
        return std::exchange(_response, std::nullopt).value_or(HttpResponse{.error = "cancelled"});
    }

    const std::string content = std::string(3'000'000, 'x') + "end";
    test::TemporaryFolder folder;
    LocalFile file{folder / "clip \"é\".mov"};
    WebServer server;
    std::vector<TransferProgress> progress;

private:
    std::optional<HttpResponse> _response;
};

TEST_F(HttpTest, SendsAnyMethodWithHeadersAndBody) {
    const auto echo = [](const Request& request, Response& response) {
        response.set_header("X-Seen", request.get_header_value("Authorization") + request.get_header_value("Cookie"));
        response.set_header("Set-Cookie", "tracker=1");
        response.set_content(request.method + request.get_param_value("q") + request.body, "text/plain");
    };
    server->Get("/", echo).Post("/", echo).Patch("/", echo).Delete("/", echo);

    for (const std::string method : {"GET", "POST", "PATCH", "DELETE"}) {
        const std::string body = method[0] == 'P' ? "{}" : "";
        const HttpFields headers{{"Authorization", "Bearer 7"}, {"Content-Type", "application/json"}};
        const HttpResponse response =
            outcome(Http::send({method, server.url("/?" + formEncoded({{"q", "a&b +"}})), headers, body}, done()));
        EXPECT_TRUE(response.ok()) << response.error;
        EXPECT_EQ(response.body, method + "a&b +" + body);
        EXPECT_EQ(response.header("x-seen"), "Bearer 7");
    }
}

TEST_F(HttpTest, FailuresAreReportedWithoutQuotingTheAddress) {
    server->Get("/refuse", [](const Request&, Response& response) {
        response.status = 403;
        response.body = "why";
    });
    const HttpResponse refused = outcome(Http::get(server.url("/refuse?token=secret"), done()));
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body, "why");
    EXPECT_EQ(refused.error, "HTTP status 403");

    ASSERT_TRUE(file.write("private"));
    for (const std::string& url : {file.url(), std::string("http://127.0.0.1:1/?token=secret"), std::string()}) {
        const HttpResponse response = outcome(Http::get(url, done()));
        EXPECT_FALSE(response.ok()) << url;
        EXPECT_EQ(response.body, "");
        EXPECT_FALSE(containsText(response.error, "secret"));
    }
}

TEST_F(HttpTest, ARedirectToAnotherServerIsFollowedOnlyWithoutCredentials) {
    WebServer other;
    other->Get("/", [](const Request&, Response& response) { response.body = "there"; });
    server->Get("/", [target = other.url("/")](const Request&, Response& response) { response.set_redirect(target); });

    EXPECT_EQ(outcome(Http::get(server.url("/"), done())).body, "there");
    EXPECT_FALSE(outcome(Http::send({.url = server.url("/"), .headers = {{"Authorization", "7"}}}, done())).ok());
}

TEST_F(HttpTest, OnlyATrustedCertificateForThatHostIsAccepted) {
    const auto reaches = [&](const std::string& host, const std::optional<std::string>& trustedInstead = {}) {
        WebServer secure(WebServer::Security::TLS);
        secure->Get("/", [](const Request&, Response&) {});
        Deployment::setCurrent({.certificate = trustedInstead.value_or(secure.certificate())});
        return outcome(Http::get(replaceFirst(secure.url("/"), "127.0.0.1", host), done())).ok();
    };
    EXPECT_TRUE(reaches("127.0.0.1"));
    EXPECT_FALSE(reaches("localhost"));
    EXPECT_FALSE(reaches("127.0.0.1", ""));
    EXPECT_FALSE(reaches("127.0.0.1", WebServer(WebServer::Security::TLS).certificate()));
}

// A service started again may come back at the same address with a certificate of its own, as each test's does.
TEST_F(HttpTest, AServerThatComesBackAtTheSameAddressWithAnotherCertificateIsTrustedAnew) {
    int address = 0;
    for (const std::string name : {"first", "second"}) {
        WebServer secure(WebServer::Security::TLS);
        secure->Get("/", [name](const Request&, Response& response) { response.body = name; });
        const std::string url = secure.url();
        const test::PortGate gate(std::stoi(url.substr(url.rfind(':') + 1)), {.port = address});
        address = gate.port();
        Deployment::setCurrent({.certificate = secure.certificate()});
        const HttpResponse answer = outcome(Http::get(concat("https://127.0.0.1:", address, "/"), done()));
        EXPECT_EQ(answer.body, name) << answer.error;
    }
}

TEST_F(HttpTest, ADownloadReplacesItsTargetAndEndsAtFullProgress) {
    server->Get("/", [&](const Request&, Response& response) { response.body = content; });
    server->Get("/unsized", [](const Request&, Response& response) {
        response.set_chunked_content_provider("video/mp4", [](std::size_t, httplib::DataSink& sink) {
            sink.write("abc", 3);
            sink.done();
            return true;
        });
    });
    ASSERT_TRUE(file.write("earlier"));

    EXPECT_TRUE(outcome(Http::download(server.url("/"), file, done(), recordProgress())).ok());
    EXPECT_TRUE(file.readText() == content);
    EXPECT_EQ(progress.back().fraction(), 1);

    EXPECT_TRUE(outcome(Http::download(server.url("/unsized"), file, done(), recordProgress())).ok());
    EXPECT_EQ(file.readText(), "abc");
    EXPECT_EQ(progress.back().fraction(), 0);
}

TEST_F(HttpTest, AFailedOrCancelledDownloadLeavesTheFolderAsItWas) {
    server->Get("/cut", [&](const Request&, Response& response) {
        response.set_content_provider(2 * content.size(), "video/mp4",
                                      [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          return offset == 0 && sink.write(content.data(), content.size());
                                      });
    });
    ASSERT_TRUE(file.write("earlier"));

    EXPECT_FALSE(outcome(Http::download(server.url("/cut"), file, done())).ok());
    EXPECT_FALSE(outcome(Http::download(server.url("/missing"), file, done())).ok());
    EXPECT_FALSE(outcome(Http::download(server.url("/cut"), file.child("below a file"), done())).ok());
    Ref<HttpTransfer> transfer;
    transfer = Http::download(server.url("/cut"), file, done(), [&] { transfer->cancel(); });
    EXPECT_EQ(outcome(transfer).error, "cancelled");

    EXPECT_EQ(file.readText(), "earlier");
    EXPECT_THAT(file.parent().list(), testing::ElementsAre(file));
}

TEST_F(HttpTest, AnUploadPostsItsHeadersTheFieldsAndThenTheFile) {
    std::vector<httplib::MultipartFormData> parts;
    std::string cookie;
    server->Post("/", [&](const Request& request, Response& response, const httplib::ContentReader& read) {
        cookie = request.get_header_value("Cookie");
        read([&](const httplib::MultipartFormData& part) { return parts.push_back(part), true; },
             [&](const char* bytes, std::size_t size) { return parts.back().content.append(bytes, size), true; });
        response.status = 204;
    });
    EXPECT_EQ(outcome(Http::upload(server.url("/"), {.file = file}, done())).error, "The file cannot be read");

    for (const std::string& sent : {std::string(), content}) {
        parts.clear();
        ASSERT_TRUE(file.write(sent));
        EXPECT_EQ(outcome(Http::upload(server.url("/"), {{{"key", "007/a"}}, file}, done(), recordProgress())).status,
                  204);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].name + '=' + parts[0].content, "key=007/a");
        EXPECT_EQ(parts[1].name + '=' + parts[1].filename, "file=clip %22é%22.mov");
        EXPECT_TRUE(parts[1].content == sent);
    }
    EXPECT_EQ(progress.back(), (TransferProgress{file.size(), file.size()}));

    const MultipartForm withCookie{.file = file, .headers = {{"Cookie", "ZEZURO_DI=a b"}}};
    EXPECT_EQ(outcome(Http::upload(server.url("/"), withCookie, done())).status, 204);
    EXPECT_EQ(cookie, "ZEZURO_DI=a b");
    // A header cannot add others, nor end the head early.
    cookie.clear();
    for (const HttpFields& smuggling : {HttpFields{{"Cookie", "a\r\nX-Other: b"}}, HttpFields{{"X: Y\r\nZ", "a"}}})
        EXPECT_EQ(outcome(Http::upload(server.url("/"), {.file = file, .headers = smuggling}, done())).error,
                  "Not an HTTP header");
    EXPECT_EQ(cookie, "");
}

// Far more than the socket holds at once, in a pattern that a lost, doubled or misplaced piece would break.
TEST_F(HttpTest, ALargeUploadArrivesWholeOverTlsWithProgressRisingToTheEnd) {
    constexpr std::size_t LARGE = 20 << 20;
    constexpr int PATTERN_LENGTH = 251;
    WebServer secure(WebServer::Security::TLS);
    std::string received;
    std::string part;
    secure->Post("/bucket", [&](const Request& request, Response& response, const httplib::ContentReader& read) {
        read([&](const httplib::MultipartFormData& form) { return part = form.name, true; },
             [&](const char* bytes, std::size_t size) {
                 if (part == "file")
                     received.append(bytes, size);
                 return true;
             });
        response.status = request.has_param("full") ? 413 : 201;
        response.body = request.has_param("full") ? "no room" : "stored";
    });
    Deployment::setCurrent({.certificate = secure.certificate()});
    std::string sent(LARGE, '\0');
    for (std::size_t index = 0; index < sent.size(); ++index)
        sent[index] = static_cast<char>(index % PATTERN_LENGTH);
    ASSERT_TRUE(file.write(sent));

    const HttpResponse stored =
        outcome(Http::upload(secure.url("/bucket"), {{{"key", "007/a"}}, file}, done(), recordProgress()));
    EXPECT_EQ(stored.status, 201) << stored.error;
    EXPECT_EQ(stored.body, "stored");
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
    ASSERT_GT(progress.size(), 2u);
    EXPECT_TRUE(std::ranges::is_sorted(progress, {}, &TransferProgress::bytesLoaded));
    EXPECT_EQ(progress.back(), (TransferProgress{std::ssize(sent), std::ssize(sent)}));

    const HttpResponse refused = outcome(Http::upload(secure.url("/bucket?full=1"), {.file = file}, done()));
    EXPECT_EQ(refused.error, "HTTP status 413");
    EXPECT_EQ(refused.body, "no room");
}

// A page turn cancels the loads of the page before, which may be the first to a server that the client has not reached
// yet; those queued behind them must still go out.
TEST_F(HttpTest, RequestsQueuedBehindOneCancelledAsTheFirstConnectionOpensStillGoOut) {
    struct Case {
        int queued;
        int turnsBeforeCancel;
    };
    for (const Case& c : {Case{1, 0}, Case{6, 1}}) {
        WebServer fresh(WebServer::Security::TLS);
        fresh->Get("/", [](const Request&, Response& response) { response.body = "page"; });
        Deployment::setCurrent({.certificate = fresh.certificate()});
        int answered = 0;
        const Ref<HttpTransfer> first = Http::get(fresh.url("/"), done());
        std::vector<Ref<HttpTransfer>> queued;
        for (int i = 0; i < c.queued; ++i)
            queued.push_back(Http::get(fresh.url("/"), [&](const HttpResponse& answer) { answered += answer.ok(); }));
        for (int turn = 0; turn < c.turnsBeforeCancel; ++turn)
            EventLoop::processEvents();
        first->cancel();
        EXPECT_TRUE(EventLoop::runUntil([&] { return answered == c.queued; }, 10'000))
            << c.queued << " queued: " << join(Http::runningTransfers(), "\n");
        for (const Ref<HttpTransfer>& transfer : queued)
            transfer->cancel();
    }
}

// A client may open a connection and never send on it, as Qt does for a request cancelled early; the test that ends
// its server must not wait for the server to give up on that connection.
TEST_F(HttpTest, ATestServerEndsAtOnceThoughAConnectionToItCarriedNoRequest) {
    constexpr auto PROMPTLY = std::chrono::seconds(2);
    for (const auto security : {WebServer::Security::PLAIN, WebServer::Security::TLS}) {
        auto idle = std::make_unique<WebServer>(security);
        (*idle)->Get("/", [](const Request&, Response& response) { response.body = "page"; });
        Deployment::setCurrent({.certificate = idle->certificate()});
        const QUrl url(QString::fromStdString(idle->url()));
        const service::Descriptor connection(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{AF_INET, htons(url.port()), {htonl(INADDR_LOOPBACK)}};
        ASSERT_EQ(::connect(connection.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The server's thread has taken the connection once it answers a request that comes after it.
        ASSERT_TRUE(outcome(Http::get(idle->url("/"), done())).ok());
        const auto start = std::chrono::steady_clock::now();
        idle.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, PROMPTLY) << (security == WebServer::Security::TLS);
    }
}

// The clock is driven, so that only silence that the test makes counts.
class HttpStallTest : public HttpTest {
protected:
    HttpStallTest() {
        Clock::setFrozen(true);
        test::writeFile(files.path("poster.png"), content);
    }

    /// Keeps count of the body's bytes as they come, which Qt's progress reports lag behind.
    Ref<HttpTransfer> streamPoster() {
        received = 0;
        return Http::stream(
            files.url("poster.png"), [this](std::string_view bytes, auto) { received += bytes.size(); }, done());
    }

    /// The server rounds a share down to whole bytes.
    bool hasReceived(double share) const { return received + 1 >= share * content.size(); }

    /// Qt tells of a request's going out a few turns after it went; until then it seems to wait for a connection.
    static bool allSent() {
        return std::ranges::all_of(Http::runningTransfers(),
                                   [](const std::string& line) { return containsText(line, "sent, waiting"); });
    }

    /// The error of a transfer that `limit` of silence, and nothing before it, ends.
    std::string failureAfterSilence(const Ref<HttpTransfer>& transfer, double limit) {
        // Qt's word that the request went out, which came before the server took it, is heard first.
        EventLoop::processEvents();
        Clock::advance(limit - 1);
        EventLoop::processEvents();
        EXPECT_TRUE(transfer->running()) << "ended before the limit";
        Clock::advance(1);
        return outcome(transfer).error;
    }

    test::FileServer files;
    SilentListener silent;
    std::size_t received = 0;
};

TEST_F(HttpStallTest, ATransferThatHearsNothingFailsAtTheStallLimit) {
    const Ref<HttpTransfer> unanswered = Http::get(silent.url(), done());
    ASSERT_TRUE(EventLoop::runUntil([&] { return silent.tookOne() && allSent(); }));
    EXPECT_EQ(failureAfterSilence(unanswered, HttpTransfer::ANSWER_WAIT_LIMIT_MS), HttpTransfer::STALLED);

    // Once the answer has begun, the shorter limit holds, although the watch began with the longer one.
    files.sendOnly(0.5);
    const Ref<HttpTransfer> halfSent = streamPoster();
    ASSERT_TRUE(EventLoop::runUntil([&] { return hasReceived(0.5); }));
    EXPECT_EQ(failureAfterSilence(halfSent, HttpTransfer::STALL_LIMIT_MS), HttpTransfer::STALLED);
}

// A remote call may wait for the service as long as it takes, but one whose connection is never made must end, or a
// screen would wait on it for ever. Journeys jump the clock while calls are under way: only real waiting counts.
TEST_F(HttpStallTest, ARemoteCallFailsOnlyWhenItReallyWaitedTooLongForItsConnection) {
    // Long enough for a loaded machine to make a connection on this one.
    constexpr double SHORT_LIMIT_MS = 2000;
    const auto session = make<HttpSession>();
    const HttpRequest call{.method = "POST", .url = silent.url("https"), .body = "call"};
    const Ref<HttpTransfer> jumpedOver = session->send(call, done());
    EventLoop::processEvents();
    Clock::advance(10 * HttpTransfer::ANSWER_WAIT_LIMIT_MS);
    EventLoop::processEvents();
    EXPECT_TRUE(jumpedOver->running()) << join(Http::runningTransfers(), "\n");
    jumpedOver->cancel();

    QNetworkAccessManager network;
    std::optional<HttpResponse> answer;
    const auto unencrypted = make<HttpExchange>(
        call, [&](const HttpResponse& response) { answer = response; }, HttpProgress());
    unencrypted->waitForAnswerWithoutLimit(SHORT_LIMIT_MS);
    const double start = Clock::realElapsed();
    unencrypted->start(network);
    ASSERT_TRUE(EventLoop::runUntil(
        [&] {
            Clock::advance(SHORT_LIMIT_MS / 4);
            return answer.has_value();
        },
        10 * SHORT_LIMIT_MS));
    EXPECT_GE(Clock::realElapsed() - start, SHORT_LIMIT_MS);
    EXPECT_EQ(answer->error, HttpTransfer::STALLED);
}

TEST_F(HttpStallTest, ARemoteCallWaitsForItsAnswerForAsLongAsTheServiceWorks) {
    constexpr double SHORT_LIMIT_MS = 2000;
    // The handler may outlast the test.
    const auto released = std::make_shared<std::atomic<bool>>(false);
    const auto begun = std::make_shared<std::atomic<bool>>(false);
    server->Post("/gateway", [released, begun](const Request& request, Response& response) {
        *begun = true;
        for (int wait = 0; !*released && wait < 300; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        response.set_content("answer to " + request.body, "text/plain");
    });
    QNetworkAccessManager network;
    const auto call = make<HttpExchange>(HttpRequest{.method = "POST", .url = server.url("/gateway"), .body = "call"},
                                         done(), HttpProgress());
    call->waitForAnswerWithoutLimit(SHORT_LIMIT_MS);
    call->start(network);
    ASSERT_TRUE(EventLoop::runUntil([&] { return *begun && allSent(); }));
    const double sentAt = Clock::realElapsed();
    EventLoop::runUntil(
        [&] {
            Clock::advance(HttpTransfer::ANSWER_WAIT_LIMIT_MS);
            return !call->running() || Clock::realElapsed() - sentAt > 1.5 * SHORT_LIMIT_MS;
        },
        10 * SHORT_LIMIT_MS);
    EXPECT_TRUE(call->running());
    *released = true;
    const HttpResponse answer = outcome(call);
    EXPECT_TRUE(answer.ok()) << answer.error;
    EXPECT_EQ(answer.body, "answer to call");
}

// A page, a cut video or a picture made on demand keeps the service silent until it is ready; a loaded machine makes
// that long. An upload's file is put away before it is answered, which may take long too.
TEST_F(HttpStallTest, AnAnswerThatTheServerWorksOnLongIsWaitedFor) {
    struct Work {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::atomic<int> begun = 0;
    };
    // The handler may outlast the test.
    const auto work = std::make_shared<Work>();
    const auto make = [work](const Request&, Response& response) {
        ++work->begun;
        std::unique_lock lock(work->mutex);
        work->done.wait_for(lock, std::chrono::seconds(30), [&] { return work->finished; });
        response.set_content("made", "text/plain");
    };
    server->Get("/made", make);
    server->Post("/made", make);
    ASSERT_TRUE(file.write(content));
    const std::function<Ref<HttpTransfer>()> requests[] = {
        [&] { return Http::get(server.url("/made"), done()); },
        [&] { return Http::upload(server.url("/made"), {.file = file}, done(), recordProgress()); }};
    for (const auto& request : requests) {
        work->finished = false;
        work->begun = 0;
        progress.clear();
        const Ref<HttpTransfer> made = request();
        ASSERT_TRUE(EventLoop::runUntil([&] { return work->begun > 0; }));
        // The body's last progress report, which comes after the server has it, ends the shorter limit.
        ASSERT_TRUE(EventLoop::runUntil([&] {
            return allSent() && (progress.empty() || progress.back() == TransferProgress{file.size(), file.size()});
        }));
        EventLoop::processEvents();
        Clock::advance(HttpTransfer::ANSWER_WAIT_LIMIT_MS - 1);
        EventLoop::processEvents();
        EXPECT_TRUE(made->running());
        {
            const std::lock_guard lock(work->mutex);
            work->finished = true;
        }
        work->done.notify_all();
        const HttpResponse answer = outcome(made);
        EXPECT_TRUE(answer.ok()) << answer.error;
        EXPECT_EQ(answer.body, "made");
    }
}

// A service that has stopped taking an upload's body is not at work on an answer.
TEST_F(HttpStallTest, AnUploadWhoseBodyStopsGoingOutFailsAtTheStallLimit) {
    // Far more than the kernel holds for a receiver that does not read.
    constexpr std::uintmax_t LARGE = 256 << 20;
    constexpr double STEP_MS = HttpTransfer::STALL_LIMIT_MS / 6;
    constexpr double REAL_PAUSE_MS = 100;
    ASSERT_TRUE(file.write(""));
    std::filesystem::resize_file(file.path(), LARGE);
    std::optional<HttpResponse> answer;
    const Ref<HttpTransfer> upload =
        Http::upload(silent.url(), {.file = file}, [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(EventLoop::runUntil([&] { return silent.tookOne(); }));
    // The silence counts from the last piece that went out, which Qt may tell a few turns late.
    for (double waited = 0; !answer && waited < HttpTransfer::ANSWER_WAIT_LIMIT_MS - STEP_MS; waited += STEP_MS) {
        Clock::advance(STEP_MS);
        EventLoop::runUntil([&] { return answer.has_value(); }, REAL_PAUSE_MS);
    }
    ASSERT_TRUE(answer) << "waited for as long as for an answer";
    EXPECT_EQ(answer->error, HttpTransfer::STALLED);
    EXPECT_FALSE(upload->running());
}

TEST_F(HttpStallTest, AServerThatDiesFailsItsTransferAtOnce) {
    const Ref<HttpTransfer> unanswered = Http::get(silent.url(), done());
    ASSERT_TRUE(EventLoop::runUntil([&] { return silent.tookOne(); }));
    silent.die();
    EXPECT_NE(outcome(unanswered).error, "") << "between the request and the answer";

    files.sendOnly(0.5);
    const Ref<HttpTransfer> halfSent = streamPoster();
    ASSERT_TRUE(EventLoop::runUntil([&] { return hasReceived(0.5); }));
    files.breakOff();
    EXPECT_NE(outcome(halfSent).error, "") << "in the middle of the body";
}

TEST_F(HttpStallTest, ASlowTransferThatKeepsMovingIsNeverCut) {
    const Ref<HttpTransfer> slow = streamPoster();
    for (const double share : {0.25, 0.5, 0.75}) {
        files.sendOnly(share);
        ASSERT_TRUE(EventLoop::runUntil([&] { return hasReceived(share); })) << share;
        Clock::advance(HttpTransfer::STALL_LIMIT_MS * 0.9);
    }
    files.sendOnly(1);
    EXPECT_TRUE(outcome(slow).ok());
    EXPECT_EQ(received, content.size());
}

// Qt opens six connections to a server at the most; a seventh transfer waits, silent, for one of them to be free.
// A journey's failed step shows these, so that a transfer that hangs tells how far it got.
TEST_F(HttpStallTest, RunningTransfersTellWhatTheyAskedAndHowFarTheyGot) {
    const auto described = [](const std::string& url, const std::string& stage) {
        return testing::Contains(testing::AllOf(testing::StartsWith("GET " + url + ": " + stage),
                                                testing::HasSubstr("started 1.5 s ago, last heard 1.5 s ago")));
    };
    const Ref<HttpTransfer> unanswered = Http::get(silent.url() + "?session=secret", done());
    files.sendOnly(0.5);
    const Ref<HttpTransfer> halfSent = streamPoster();
    ASSERT_TRUE(EventLoop::runUntil([&] {
        const std::string all = join(Http::runningTransfers(), "\n");
        return silent.tookOne() && hasReceived(0.5) && all.find("sent, waiting") != std::string::npos;
    }));
    Clock::advance(1500);
    const std::vector<std::string> lines = Http::runningTransfers();
    EXPECT_THAT(lines, described(silent.url(), "sent, waiting for the answer"));
    EXPECT_THAT(lines, described(files.url("poster.png"), concat("answering with status 200, ", received, " bytes")));
    EXPECT_THAT(join(lines, "\n"), testing::Not(testing::HasSubstr("secret")));
    unanswered->cancel();
    halfSent->cancel();
}

TEST_F(HttpStallTest, ATransferThatWaitsForAConnectionIsNotCutForItsWait) {
    constexpr int CONNECTIONS_PER_SERVER = 6;
    // The slow transfers may outlast the test.
    const auto counts = std::make_shared<std::vector<std::size_t>>(CONNECTIONS_PER_SERVER);
    const auto movedTo = [&](double share) {
        return std::ranges::all_of(*counts, [&](std::size_t count) { return count + 1 >= share * content.size(); });
    };
    files.sendOnly(0.25);
    for (std::size_t slow = 0; slow < counts->size(); ++slow)
        Http::stream(
            files.url("poster.png"), [counts, slow](std::string_view bytes, auto) { (*counts)[slow] += bytes.size(); },
            [](const HttpResponse&) {});
    ASSERT_TRUE(EventLoop::runUntil([&] { return movedTo(0.25); }));
    const Ref<HttpTransfer> waiting = Http::get(files.url("poster.png"), done());
    for (const double share : {0.5, 0.75}) {
        Clock::advance(HttpTransfer::STALL_LIMIT_MS * 0.9);
        files.sendOnly(share);
        ASSERT_TRUE(EventLoop::runUntil([&] { return movedTo(share); })) << share;
    }
    files.sendOnly(1);
    const HttpResponse answer = outcome(waiting);
    EXPECT_TRUE(answer.ok()) << answer.error;
    EXPECT_EQ(answer.body.size(), content.size());
}

// Connections that Qt counts as taken while no transfer of ours holds them, as it did once a request had been
// cancelled at the wrong moment, must not keep the next one waiting for ever.
TEST_F(HttpStallTest, ATransferThatWaitsForAConnectionThatNoneOfOursHoldsFailsAtTheStallLimit) {
    constexpr int CONNECTIONS_PER_SERVER = 6;
    QNetworkAccessManager network;
    // Qt may tell more than once that a request went out.
    std::set<QNetworkReply*> held;
    for (int connection = 0; connection < CONNECTIONS_PER_SERVER; ++connection) {
        QNetworkRequest request(QUrl(QString::fromStdString(silent.url())));
        // Requests that may speak HTTP/2 have connections apart from those of ours.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        QNetworkReply* reply = network.get(request);
        QObject::connect(reply, &QNetworkReply::requestSent, [&held, reply] { held.insert(reply); });
    }
    ASSERT_TRUE(EventLoop::runUntil([&] { return held.size() == CONNECTIONS_PER_SERVER; }));
    const auto waiting = make<HttpExchange>(HttpRequest{.url = silent.url()}, done(), HttpProgress());
    waiting->start(network);
    EXPECT_EQ(failureAfterSilence(waiting, HttpTransfer::STALL_LIMIT_MS), HttpTransfer::STALLED);
}

} // namespace
} // namespace qb
