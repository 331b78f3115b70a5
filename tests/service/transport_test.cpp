#include "service/net/tls_context.h"
#include "service/net/transport.h"
#include "service/system/certificate.h"
#include "support/environment.h"

#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace qb::test {
namespace {

using service::Transport;

/// The client's end of an encrypted connection over a pair of sockets, whose other end the test holds.
struct ClientEnd {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL* tls = SSL_new(context);
    int socket = -1;
    ~ClientEnd() {
        SSL_free(tls);
        SSL_CTX_free(context);
        if (socket >= 0)
            ::close(socket);
    }
};

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const service::Certificate made = service::makeCertificate("localhost");
        writeFile(folder / "certificate.pem", made.certificatePem);
        writeFile(folder / "key.pem", made.privateKeyPem);
        tls = std::make_unique<service::TlsContext>(folder / "certificate.pem", folder / "key.pem");
    }

    /// A handshaken connection: the service's transport over one socket, a client over the other.
    std::unique_ptr<Transport> connect(ClientEnd& client) {
        int sockets[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
        ::fcntl(sockets[0], F_SETFL, O_NONBLOCK);
        auto transport = std::make_unique<Transport>(sockets[0], tls->newConnection());
        client.socket = sockets[1];
        SSL_set_fd(client.tls, client.socket);
        std::thread shaking([&client] { SSL_connect(client.tls); });
        Transport::Want want = transport->handshake();
        while (want == Transport::Want::Read || want == Transport::Want::Write) {
            EXPECT_TRUE(transport->await(want, 5000));
            want = transport->handshake();
        }
        shaking.join();
        EXPECT_EQ(want, Transport::Want::Nothing);
        return transport;
    }

    TemporaryFolder folder;
    std::unique_ptr<service::TlsContext> tls;
};

// The library reports why a call stopped by the thread's queue of errors first. A connection of the same thread whose
// peer went without a goodbye leaves one there; a read of nothing yet, or a write into a full socket, on another
// connection is then to wait, as before, rather than end that connection in the middle of its answer.
TEST_F(TransportTest, AnErrorThatAnotherConnectionLeftOnTheThreadEndsNoOther) {
    ClientEnd client;
    const std::unique_ptr<Transport> transport = connect(client);
    const std::string answer(8 << 20, 'a');
    const struct {
        const char* what;
        std::function<Transport::Moved()> attempt;
        Transport::Want wants;
    } cases[] = {
        {"a read of a request that has not come",
         [&] {
             char piece[1024];
             return transport->read(piece, sizeof piece);
         },
         Transport::Want::Read},
        {"a write of an answer larger than the socket takes",
         [&] {
             Transport::Moved moved;
             for (std::size_t sent = 0; moved.want == Transport::Want::Nothing && sent < answer.size();
                  sent += moved.bytes)
                 moved = transport->write(answer.data() + sent, answer.size() - sent);
             return moved;
         },
         Transport::Want::Write},
    };
    for (const auto& [what, attempt, wants] : cases) {
        {
            ClientEnd other;
            connect(other).reset();
            char piece[16];
            std::size_t read = 0;
            ASSERT_NE(SSL_read_ex(other.tls, piece, sizeof piece, &read), 1);
        }
        ASSERT_NE(ERR_peek_error(), 0u) << what;
        EXPECT_EQ(attempt().want, wants) << what;
    }
}

} // namespace
} // namespace qb::test
