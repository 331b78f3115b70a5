#pragma once

#include "base/ref.h"

#include <string>
#include <vector>

namespace qb {

class AbstractConference;

/// Stores what the signed-in user writes in a conference with the conversation that the service keeps for its
/// members. What is written before the service has named that conversation waits for it, and goes in the order typed.
class ConferenceChatStore : public Object {
public:
    void store(const Ref<AbstractConference>& conference, const std::string& text);
    void close();

private:
    void onConversationFound();

    Ref<AbstractConference> _waitingFor;
    std::vector<std::string> _waiting;
};

} // namespace qb
