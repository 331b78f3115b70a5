#pragma once

#include "base/ref.h"
#include "base/value.h"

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
    /// It has answered, naming `named`, or will not (0): what waits goes to the named conversation, else to the one
    /// that the conference has now. A conference that has ended meanwhile takes no answer any more, and what was
    /// written in it still goes where the service keeps its members' chat.
    void settle(const Ref<AbstractConference>& conference, Id named = 0);
    /// Drops what waits.
    void close();

private:
    void follow(const Ref<AbstractConference>& conference);
    void flush(Id named = 0);

    Ref<AbstractConference> _conference;
    int _questions = 0;
    std::vector<std::string> _waiting;
};

} // namespace qb
