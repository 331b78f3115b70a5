#pragma once

#include "base/date.h"
#include "model/fwd.h"

namespace qb {

/// One line of a chat.
class Message : public Object {
public:
    Message(Ref<User> creator, std::string text, Date date, bool service = false, bool serviceStatus = true)
        : creator(std::move(creator)), text(std::move(text)), date(date), service(service),
          serviceStatus(serviceStatus) {}

    const Ref<User> creator;
    const std::string text;
    const Date date;
    /// Whether this is a notice that the client wrote into a conference's chat.
    const bool service;
    /// For a notice: true when somebody joined, false when he left or was removed.
    const bool serviceStatus;
};

} // namespace qb
