/*
 * Sends text written in a conference to its stored conversation, or queues it while that
 * conversation is still being asked for. A counter of open questions decides: it rises with each
 * question, falls as they are settled, and at zero the queue goes out in order. The queue belongs
 * to one conference at a time.
 */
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
    follow(conference);
    const Id conversation = conference->conversationId();
    if (_questions > 0 || !conversation)
        return _waiting.push_back(text);
    send(conversation, text);
}

void ConferenceChatStore::awaitConversation(const Ref<AbstractConference>& conference) {
    follow(conference);
    ++_questions;
}

void ConferenceChatStore::settle(const Ref<AbstractConference>& conference, Id named) {
    if (conference != _conference || _questions == 0)
        return;
    // With two questions open, the first answer lowers the count to 1 and sends nothing; the
    // second brings it to 0 and releases the queue.
    if (--_questions == 0)
        flush(named);
}

// What was written in the conference before goes where it can, since no answer about it will come any more.
void ConferenceChatStore::follow(const Ref<AbstractConference>& conference) {
    if (conference == _conference)
        return;
    // Runs before the new conference is set, because flush reads the id from the old one.
    flush();
    _conference = conference;
    _questions = 0;
}

void ConferenceChatStore::flush(Id named) {
    const Id conversation = named ? named : _conference ? _conference->conversationId() : 0;
    if (conversation)
        for (const std::string& text : _waiting)
            send(conversation, text);
    _waiting.clear();
}

void ConferenceChatStore::close() {
    _conference = nullptr;
    _questions = 0;
    _waiting.clear();
}

} // namespace qb
