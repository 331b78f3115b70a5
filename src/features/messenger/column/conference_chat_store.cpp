#include "features/messenger/column/conference_chat_store.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "features/conference/abstract_conference.h"

namespace qb {
namespace {

void send(Id conversation, const std::string& text) {
    amfService().newRequest(
        {.method = AMFServiceMethod::ADD_MESSAGE, .params = {conversation, text}, .nonBlocking = true});
}

} // namespace

void ConferenceChatStore::store(const Ref<AbstractConference>& conference, const std::string& text) {
    if (const Id conversation = conference->conversationId())
        return send(conversation, text);
    if (conference != _waitingFor) {
        close();
        _waitingFor = conference;
        conference->on(ConferenceEvent::CONVERSATION_FOUND, this, &ConferenceChatStore::onConversationFound);
    }
    _waiting.push_back(text);
}

void ConferenceChatStore::onConversationFound() {
    const Id conversation = _waitingFor->conversationId();
    for (const std::string& text : std::exchange(_waiting, {}))
        send(conversation, text);
    close();
}

void ConferenceChatStore::close() {
    if (const Ref<AbstractConference> conference = std::exchange(_waitingFor, nullptr))
        conference->off(this);
    _waiting.clear();
}

} // namespace qb
