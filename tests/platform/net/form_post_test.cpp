#include "platform/net/http.h"

#include "base/text.h"
#include "platform/system/deployment.h"
#include "service/system/descriptor.h"
#include "support/environment.h"
#include "support/web_server.h"

#include <arpa/inet.h>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <thread>

namespace qb {
namespace {

/// A server that takes one connection, reads as much of the request as it is told, then sends what it is told and
/// closes, holds the connection open, goes on sending until the client goes away, breaks the connection's encryption,
/// or cuts the connection without the closing words of its encryption. Given keys, it speaks TLS.
class ScriptedServer {
public:
    enum class Then { CLOSE, HOLD, REPEAT_LAST, BREAK, CUT };
    /// Reads up to the form's end.
    static constexpr std::size_t WHOLE = SIZE_MAX;

    /// `readBytes` of the request are read before the answer; the rest is never read.
    ScriptedServer(std::size_t readBytes, std::vector<std::string> answer, Then then, SSL_CTX* keys = nullptr)
        : _listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), _keys(keys) {
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (::bind(_listener.get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(_listener.get(), 1) != 0 ||
            ::getsockname(_listener.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("No port to listen on");
        _port = ntohs(address.sin_port);
        _thread = std::thread([this, readBytes, answer = std::move(answer), then] { serve(readBytes, answer, then); });
    }

    ~ScriptedServer() {
        ::shutdown(_listener.get(), SHUT_RDWR);
        ::shutdown(_connection, SHUT_RDWR);
        _thread.join();
    }

    std::string url() const { return concat(_keys ? "https" : "http", "://127.0.0.1:", _port, "/bucket"); }

private:
    void serve(std::size_t readBytes, const std::vector<std::string>& answer, Then then) {
        const service::Descriptor connection(::accept4(_listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (connection.get() < 0)
            return;
        _connection = connection.get();
        const std::unique_ptr<SSL, void (*)(SSL*)> tls(_keys ? SSL_new(_keys) : nullptr, SSL_free);
        if (tls && (SSL_set_fd(tls.get(), connection.get()) != 1 || SSL_accept(tls.get()) != 1))
            return;
        std::string piece(64 << 10, '\0');
        const auto receive = [&] {
            return tls ? SSL_read(tls.get(), piece.data(), static_cast<int>(piece.size()))
                       : ::recv(connection.get(), piece.data(), piece.size(), 0);
        };
        const auto send = [&](const std::string& bytes) {
            return tls ? SSL_write(tls.get(), bytes.data(), static_cast<int>(bytes.size())) == std::ssize(bytes)
                       : ::send(connection.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
        };
        std::string last;
        for (std::size_t read = 0; read < readBytes && !(readBytes == WHOLE && last.ends_with("--\r\n"));) {
            const auto count = receive();
            if (count <= 0)
                return;
            read += static_cast<std::size_t>(count);
            last = (last + piece.substr(0, static_cast<std::size_t>(count)));
            last.erase(0, last.size() - std::min<std::size_t>(last.size(), 4));
        }
        for (const std::string& bytes : answer)
            if (!send(bytes))
                return;
        if (then == Then::REPEAT_LAST)
            while (send(answer.back())) {
            }
        // A record of application data that no key of the connection opens.
        if (then == Then::BREAK) {
            const std::string record = std::string("\x17\x03\x03\x00\x20", 5) + std::string(32, 'x');
            ::send(connection.get(), record.data(), record.size(), MSG_NOSIGNAL);
        }
        if (tls && then == Then::CLOSE)
            SSL_shutdown(tls.get());
        // Held until the client closes, or the test ends.
        while (then == Then::HOLD && receive() > 0) {
        }
    }

    service::Descriptor _listener;
    SSL_CTX* _keys;
    std::atomic<int> _connection = -1;
    int _port = 0;
    std::thread _thread;
};

class FormPostTest : public testing::Test {
protected:
    ~FormPostTest() override { Deployment::setCurrent({}); }

    /// Waits for the end of the upload, and for any second answer that would wrongly follow it.
    std::vector<HttpResponse> answers(const std::string& url) {
        std::vector<HttpResponse> answers;
        const Ref<HttpTransfer> upload = Http::upload(url, {{{"key", "007/a"}}, file},
                                                      [&](const HttpResponse& answer) { answers.push_back(answer); });
        EXPECT_TRUE(EventLoop::runUntil([&] { return !answers.empty(); }, 20'000)) << url;
        EventLoop::runUntil([] { return false; }, 100);
        EXPECT_FALSE(upload->running());
        upload->cancel();
        return answers;
    }

    test::TemporaryFolder folder;
    LocalFile file{folder / "clip.mov"};
};

// Far more than the kernel and the socket hold for a server that stops reading after the head.
constexpr std::uintmax_t LARGE = 32 << 20;
/// What is read of the request before an early answer: its head, and little of the rest.
constexpr std::size_t HEAD_ONLY = 200;

// Whatever a broken or hostile server does, the upload ends once, and never as a success.
TEST_F(FormPostTest, AServerThatMisbehavesEndsTheUploadOnceAndAsAFailure) {
    using Then = ScriptedServer::Then;
    struct Case {
        const char* name;
        std::size_t readBytes;
        std::vector<std::string> answer;
        Then then;
        /// Empty where the system's word for it may vary.
        std::string error;
        bool encrypted = false;
    };
    const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK";
    const Case cases[] = {
        {"closes in the middle of the body", 1 << 20, {}, Then::CLOSE, ""},
        {"answers success before it has the file",
         HEAD_ONLY,
         {ok},
         Then::HOLD,
         "The server answered before it had the file"},
        {"refuses before it has the file",
         HEAD_ONLY,
         {"HTTP/1.1 413 Too Large\r\nContent-Length: 3\r\n\r\nbig"},
         Then::HOLD,
         "HTTP status 413"},
        {"sends a refusal that never ends",
         HEAD_ONLY,
         {"HTTP/1.1 500 Error\r\nTransfer-Encoding: chunked\r\n\r\n", "10000\r\n" + std::string(0x10000, 'e') + "\r\n"},
         Then::REPEAT_LAST,
         "HTTP status 500"},
        {"cuts its answer short",
         ScriptedServer::WHOLE,
         {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nOK"},
         Then::CLOSE,
         "The answer was cut short"},
        {"speaks no HTTP",
         ScriptedServer::WHOLE,
         {"SSH-2.0-OpenSSH\r\n\r\n"},
         Then::HOLD,
         "The server's answer cannot be read"},
        {"sends broken chunks",
         ScriptedServer::WHOLE,
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"},
         Then::HOLD,
         "The server's answer cannot be read"},
        {"breaks the encryption of an answer that its close would end",
         ScriptedServer::WHOLE,
         {"HTTP/1.1 200 OK\r\n\r\nOK"},
         Then::BREAK,
         "The answer was cut short",
         true},
        {"cuts the encryption off under an answer that its close would end",
         ScriptedServer::WHOLE,
         {"HTTP/1.1 200 OK\r\n\r\nOK"},
         Then::CUT,
         "The answer was cut short",
         true},
    };
    test::WebServer secure(test::WebServer::Security::TLS);
    Deployment::setCurrent({.certificate = secure.certificate()});
    ASSERT_TRUE(file.write(""));
    std::filesystem::resize_file(file.path(), LARGE);
    for (const Case& c : cases) {
        const ScriptedServer server(c.readBytes, c.answer, c.then, c.encrypted ? secure.tlsContext() : nullptr);
        const std::vector<HttpResponse> ended = answers(server.url());
        EXPECT_EQ(ended.size(), 1u) << c.name;
        if (ended.empty())
            continue;
        EXPECT_FALSE(ended[0].ok()) << c.name;
        if (!c.error.empty()) {
            EXPECT_EQ(ended[0].error, c.error) << c.name;
        }
        EXPECT_LE(ended[0].body.size(), std::size_t{1} << 20) << c.name;
    }

    // Nobody listens, or the certificate is not for the host that was asked for.
    secure->Post("/bucket", [](const httplib::Request&, httplib::Response& response) { response.body = "OK"; });
    for (const std::string& url :
         {std::string("http://127.0.0.1:1/bucket"), replaceFirst(secure.url("/bucket"), "127.0.0.1", "localhost")}) {
        const std::vector<HttpResponse> ended = answers(url);
        ASSERT_EQ(ended.size(), 1u) << url;
        EXPECT_FALSE(ended[0].ok()) << url;
        EXPECT_EQ(ended[0].status, 0) << url;
    }
}

// An answer that its server ends by closing the connection is whole, plain or encrypted, and after an interim answer;
// one whose length has come is whole however the connection ends.
TEST_F(FormPostTest, AnAnswerEndedByTheServersCloseIsASuccess) {
    const struct {
        const char* name;
        std::string answer;
        bool encrypted;
        ScriptedServer::Then then = ScriptedServer::Then::CLOSE;
    } cases[] = {
        {"an older server", "HTTP/1.0 200 OK\r\n\r\nstored", false},
        {"encrypted", "HTTP/1.1 200 OK\r\n\r\nstored", true},
        {"after an interim answer", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n\r\nstored", true},
        {"framed by its length", "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nstored", true, ScriptedServer::Then::CUT},
    };
    test::WebServer secure(test::WebServer::Security::TLS);
    Deployment::setCurrent({.certificate = secure.certificate()});
    ASSERT_TRUE(file.write("clip"));
    for (const auto& c : cases) {
        const ScriptedServer server(ScriptedServer::WHOLE, {c.answer}, c.then,
                                    c.encrypted ? secure.tlsContext() : nullptr);
        const std::vector<HttpResponse> ended = answers(server.url());
        ASSERT_EQ(ended.size(), 1u) << c.name;
        EXPECT_TRUE(ended[0].ok()) << c.name << ": " << ended[0].error;
        EXPECT_EQ(ended[0].body, "stored") << c.name;
    }
}

} // namespace
} // namespace qb
