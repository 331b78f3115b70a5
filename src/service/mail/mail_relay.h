// Where the service's mail goes: the SMTP relay of the settings, and how long a mail that it refuses for now is kept.
#pragma once

#include <cstdint>
#include <string>

namespace qb::service {

enum class RelayTls {
    /// Plain at first, then STARTTLS, which the relay must offer.
    StartTls,
    /// TLS from the first byte.
    Implicit,
    /// No encryption, for a relay on this machine.
    None,
};

struct MailRelay {
    /// Empty when there is no relay: the mail is then written to STATE/mail.
    std::string host;
    /// 0 is the usual one of the TLS mode.
    int port = 0;
    RelayTls tls = RelayTls::StartTls;
    /// Empty when the relay takes mail without signing in.
    std::string user;
    /// The password of the settings file, or else the one read from `passwordFile` as the settings are read.
    std::string password;
    std::string passwordFile;
    /// A certificate or authority to trust for the relay in place of the system's; empty for the system's.
    std::string certificateAuthority;
    /// The sender's address, in the envelope and in "From:".
    std::string from;
    /// The first wait before a deferred mail is tried again; each further wait doubles, up to an hour.
    std::int64_t retrySeconds = 60;
    /// A mail that has been deferred for so long is given up.
    std::int64_t giveUpSeconds = 3 * 24 * 3600;

    bool isSet() const { return !host.empty(); }
    int portOrDefault() const {
        constexpr int SUBMISSION = 587, SUBMISSIONS = 465, SMTP = 25;
        return port ? port : tls == RelayTls::StartTls ? SUBMISSION : tls == RelayTls::Implicit ? SUBMISSIONS : SMTP;
    }
};

} // namespace qb::service
