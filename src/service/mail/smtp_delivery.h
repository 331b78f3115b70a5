// Hands one message to the SMTP relay, and tells whether it took it, refused it for good, or should be asked again.
#pragma once

#include <functional>
#include <string>

namespace qb::service {

struct MailRelay;

struct DeliveryResult {
    enum Outcome {
        Sent,
        /// The relay put this mail off for now.
        Deferred,
        /// The relay could not be reached, or would not take mail from the service: no mail gets through for now.
        Unreachable,
        /// The relay answered with a lasting refusal, such as an unknown recipient.
        Refused,
        /// The service stops; the mail was not tried.
        Stopped,
    };
    Outcome outcome = Sent;
    /// Why it was not sent, without the relay's password.
    std::string reason;
};

/// `message` has its headers; its lines may end in "\n". `stopping` is asked while it waits on the relay.
DeliveryResult deliverBySmtp(const MailRelay& relay, const std::string& to, const std::string& message,
                             const std::function<bool()>& stopping);

} // namespace qb::service
