/*
 * Keeps the member list, the chat and the running state of a conference, and reports changes to
 * listeners as events. State is written before the matching event is dispatched, so a listener
 * reads the new values. The chat lives in a conversation that starts out private to this object,
 * with id 0, and can later be swapped for one in the shared list of open conversations.
 * `history()` therefore has to be asked anew after such a swap.
 */
#include "features/conference/abstract_conference.h"

#include "base/lists.h"
#include "connections/user_stream.h"
#include "model/data_base.h"
#include "model/messenger/conversation.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

// The conversation is built from `_members`, as the parameter has been moved from by then; this
// relies on `_members` being initialised first.
AbstractConference::AbstractConference(Users members, Id id)
    : _members(std::move(members)), _id(id), _conversation(make<Conversation>(_members, 0)) {}

void AbstractConference::setMode(const std::string& mode) {
    if (std::exchange(_mode, mode) != mode)
        dispatchEvent(ConferenceEvent::MODE_CHANGE);
}

Messages& AbstractConference::history() {
    return _conversation->history;
}

Ref<User> AbstractConference::member(Id userId) const {
    return findFirst(_members, [&](const auto& user) { return user->id == userId; });
}

Ref<UserStream> AbstractConference::streamOf(const Ref<User>& member) const {
    return findFirst(_incomingStreams, [&](const auto& stream) { return stream->user() == member; });
}

std::vector<Id> AbstractConference::memberIds() const {
    return mapped(_members, [](const auto& user) { return user->id; });
}

std::vector<Id> AbstractConference::participantIds() const {
    std::vector<Id> ids = memberIds();
    ids.push_back(UserInfo::userId());
    return ids;
}

bool AbstractConference::isOffline(const Ref<User>& member) const {
    return contains(_offlineMembers, member);
}

void AbstractConference::dropOffline(const Ref<User>& member) {
    if (contains(_members, member) && addOnce(_offlineMembers, member))
        dispatchEvent(ConferenceEvent::USER_OFFLINE, member);
}

Id AbstractConference::conversationId() const {
    return _conversation->id;
}

void AbstractConference::setConversationId(Id id) {
    // Every one-to-one call has the id 0, and none may see another's chat.
    if (id == 0)
        return;
    Conversations& open = DataBase::conversations();
    const auto stored = findFirst(open, [&](const auto& conversation) { return conversation->id == id; });
    // Repeating the current id neither merges the history into itself nor dispatches an event.
    if (stored == _conversation)
        return;
    if (!stored) {
        _conversation = open.emplace_back(make<Conversation>(_members, id, history()));
    } else {
        // The answer comes after the first members have joined: their lines, and what was written meanwhile, follow
        // the stored chat. A line that it holds already, from an earlier switch to it, stays where it is.
        const Ref<Conversation> before = std::exchange(_conversation, stored);
        // With b and c in the old chat and a and b in the stored one, the result is a, b, c.
        for (const Ref<Message>& line : before->history)
            addOnce(stored->history, line);
    }
    dispatchEvent(ConferenceEvent::CONVERSATION_FOUND);
}

void AbstractConference::start(bool isCaller, bool sync) {
    // While running, a second start is ignored along with its arguments, so `_isCaller` and
    // `_sync` keep their first values.
    if (std::exchange(_running, true))
        return;
    _isCaller = isCaller;
    _sync = sync;
    dispatchEvent(ConferenceEvent::START);
}

void AbstractConference::stop() {
    if (std::exchange(_running, false))
        dispatchEvent(ConferenceEvent::STOP);
}

void AbstractConference::remove() {
    // Stopping comes first so that STOP listeners still find the members.
    stop();
    _members.clear();
    dispatchEvent(Event::REMOVE);
}

void AbstractConference::sendMessage(const Ref<Message>& message) {
    history().push_back(message);
}

void AbstractConference::expectUser(const Ref<User>& user) {
    // Null, the signed-in user and a known member are passed over, which keeps `participantIds()`
    // free of repeats from here.
    if (user && user->id != UserInfo::userId() && !member(user->id))
        _members.push_back(user);
}

} // namespace qb
