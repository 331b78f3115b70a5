// A real SMTP server for the service's mail, run by the test on this machine: STARTTLS or TLS, a login, refusals.
#pragma once

#include "support/environment.h"
#include "support/piped_process.h"
#include "support/port_lease.h"

#include <memory>

namespace qb::test {

struct ReceivedMail {
    /// The envelope.
    std::string from;
    std::vector<std::string> to;
    /// Who signed in, if anyone did.
    std::string user;
    bool encrypted = false;
    /// Headers and body as they came, lines ending in CR LF.
    std::string data;

    /// The first header of that name; empty when there is none.
    std::string header(const std::string& name) const;
    /// With lines ending in "\n".
    std::string body() const;
};

class SmtpServer {
public:
    struct Settings {
        /// "starttls", "tls" from the first byte, or "none".
        std::string tls = "starttls";
        /// The login that it requires; none when empty.
        std::string user;
        std::string password;
        /// "address=reply", a reply such as "550 No such user" for each RCPT of that address.
        std::vector<std::string> refusals;
    };

    /// Returns once it listens.
    explicit SmtpServer(Settings settings);
    SmtpServer() : SmtpServer(Settings{}) {}
    ~SmtpServer();

    int port() const { return _port.port(); }
    /// The service's options for this relay, but the password.
    std::vector<std::string> relayOptions() const;

    /// It refuses connections meanwhile; it comes back on the same port.
    void stop();
    void start();

    /// The next message in the order of arrival. Fails the test and gives an empty one after that many seconds.
    ReceivedMail next(double seconds = 60);
    /// Whatever arrived so far and was not taken by `next`.
    std::vector<ReceivedMail> received();

private:
    std::optional<ReceivedMail> take(double seconds);

    Settings _settings;
    TemporaryFolder _folder;
    PortLease _port;
    std::unique_ptr<PipedProcess> _process;
    int _taken = 0;
};

} // namespace qb::test
