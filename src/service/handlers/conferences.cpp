// The stored side of a conference: the conversation that its members share.
#include "service/api/backend.h"
#include "service/handlers/call_boards.h"
#include "service/handlers/handlers.h"
#include "service/store/conversations.h"

namespace qb::service {
namespace {

// The users listed in the first argument, and the caller.
std::set<Id> participants(const Call& call) {
    std::set<Id> users{call.user()};
    for (const Value& id : call[0].items()) {
        if (id.toId() != call.user() && !call.access.knows(call.user(), id.toId()))
            throw Refusal::forbidden();
        users.insert(id.toId());
    }
    return users;
}

// A second argument of a name and "group" makes a chat group.
Value startConference(Call& call) {
    const Value options = call[1];
    if (options[1].text() != "group") {
        const std::set<Id> members = participants(call);
        if (members.size() < 2)
            throw Refusal::invalid("You cannot call yourself.");
        return createConversation(call.db, call.user(), members);
    }
    call.arguments.at(1) = options[std::size_t{0}];
    return createConversation(call.db, call.user(), participants(call), call.name(1, "a group name"));
}

// A call that grows past the members of its conversation gets another one. Its chat starts anew, but its board goes on
// with what the members drew before, for those who join too.
Value findConference(Call& call) {
    const std::set<Id> members = participants(call);
    Id found = conferenceOf(call.db, members);
    const bool made = !found;
    if (made)
        found = createConversation(call.db, call.user(), members);
    carryCallBoards(call, members, found, made);
    call.calls.setConversation(call.user(), found);
    return found;
}

Value addUser2Conference(Call& call) {
    // A call that grows is stored only once its members look for it.
    const Id conference = call.id(1);
    if (!conference)
        return {};
    if (!call.access.takesPartIn(call.user(), conference))
        throw Refusal::forbidden();
    // A guest at a group's call does not become one of the group.
    if (!isChatGroup(call.db, conference))
        addConversationMembers(call.db, conference, participants(call));
    return {};
}

} // namespace

void addConferenceHandlers(Api& api) {
    api.method("Service_Chat.startConference", startConference);
    api.method("Service_Chat.findConference", findConference);
    api.method("Service_Chat.addUser2Conference", addUser2Conference);
}

} // namespace qb::service
