#include "model/messenger/conversation.h"

namespace qb {

Conversation::Conversation(Users members, Id id, Messages history, const Ref<EventDispatcher>& conference)
    : id(id), members(std::move(members)), history(std::move(history)), _conference(conference) {}

void Conversation::setConference(const Ref<EventDispatcher>& conference) {
    _conference = conference;
    dispatch("conference");
}

} // namespace qb
