// The service's outgoing mail: sent through the SMTP relay of the settings, or else written to STATE/mail.
#pragma once

#include <string>

namespace qb::service {

struct Site;

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

/// Returns once the mail is on the disk: in the relay's spool, or else in STATE/mail.
void sendMail(const Site& site, const Mail& mail);

} // namespace qb::service
