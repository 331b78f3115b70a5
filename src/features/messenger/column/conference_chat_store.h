#pragma once

#include "base/ref.h"

#include <string>
#include <vector>

namespace qb {

class AbstractConference;

/// Stores what the signed-in user writes in a conference with the conversation that the service keeps for its
/// members. While the service is being asked which conversation that is, or before it has named one, what is written
/// waits, and then goes there in the order typed.
class ConferenceChatStore : public Object {
public:
    void store(const Ref<AbstractConference>& conference, const std::string& text);
    /// The service is asked for the members' conversation.
    void awaitConversation(const Ref<AbstractConference>& conference);
    /// It has answered, or will not: what waits goes to the conversation that the conference has now.
    void settle(const Ref<AbstractConference>& conference);
    /// Drops what waits.
    void close();

private:
    void follow(const Ref<AbstractConference>& conference);
    void flush();

    Ref<AbstractConference> _conference;
    int _questions = 0;
    std::vector<std::string> _waiting;
};

} // namespace qb
