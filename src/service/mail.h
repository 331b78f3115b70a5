// The service's outgoing mail, which is written to the state folder in place of being sent.
#pragma once

#include <string>

namespace qb::service {

class StateFolder;

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

void sendMail(const StateFolder& folder, const Mail& mail);

} // namespace qb::service
