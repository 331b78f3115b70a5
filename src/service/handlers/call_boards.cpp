#include "service/handlers/call_boards.h"

#include "service/api/call.h"
#include "service/api/live_calls.h"
#include "service/store/conference_boards.h"
#include "service/store/conversations.h"

#include <algorithm>
#include <map>
#include <vector>

namespace qb::service {
namespace {

bool inCall(const Call& call) {
    const LiveCalls& calls = call.calls;
    return std::ranges::any_of(calls.guestsOf(call.user()),
                               [&](Id guest) { return calls.together(call.user(), guest); });
}

SharedBoard ofConversation(Call& call, Id conversation) {
    return {conversationBoard(conversation), conversationMembers(call.db, conversation), true};
}

CallBoard& noted(Call& call, const SharedBoard& board) {
    return call.calls.boardsOf(call.user())
        .try_emplace(board.name, CallBoard{board.users, board.stored, lastStroke(call.db, board.name), 0})
        .first->second;
}

} // namespace

void comeTo(Call& call, const SharedBoard& board) {
    if (inCall(call))
        noted(call, board);
}

Id boardTakenOver(Call& call, const SharedBoard& board) {
    if (!inCall(call))
        return 0;
    CallBoards& boards = call.calls.boardsOf(call.user());
    Id into = noted(call, board).carriedInto;
    // A board taken over may have been taken over again, as the call grew once more.
    for (std::size_t step = 0; into && step < boards.size(); ++step) {
        const auto next = boards.find(conversationBoard(into));
        if (next == boards.end() || !next->second.carriedInto)
            break;
        into = next->second.carriedInto;
    }
    if (into)
        return call.access.takesPartIn(call.user(), into) ? into : 0;
    // He has asked for the conversation himself, and names the board before it still: it goes on there too.
    const Id found = call.calls.conversationOf(call.user());
    if (!found || conversationBoard(found) == board.name)
        return 0;
    const SharedBoard conversation = ofConversation(call, found);
    if (!std::ranges::includes(conversation.users, board.users) || !conversation.users.contains(call.user()))
        return 0;
    CallBoard& use = boards.at(board.name);
    carryStrokes(call.db, {{board.name, use.since}}, conversation.name);
    use.carriedInto = found;
    return found;
}

void carryCallBoards(Call& call, const std::set<Id>& members, Id found, bool made) {
    std::vector<Id> users{call.user()};
    for (const Id member : members)
        if (member != call.user() && call.calls.together(call.user(), member))
            users.push_back(member);
    // Asked from outside the call, the conversation is no call's.
    if (users.size() < 2)
        return;
    const SharedBoard target = ofConversation(call, found);
    noted(call, target);
    std::map<std::string, CallBoard> carried;
    for (const Id user : users)
        for (const auto& [name, use] : call.calls.boardsOf(user)) {
            if (use.carriedInto || name == target.name || !std::ranges::includes(members, use.users))
                continue;
            const Id from = made && use.whole ? 0 : use.since;
            const auto place = carried.try_emplace(name, use).first;
            place->second.since = std::min(place->second.since, from);
        }
    std::vector<StrokesAfter> sources;
    for (const auto& [name, use] : carried)
        sources.push_back({name, use.since});
    carryStrokes(call.db, sources, target.name);
    // Whoever of them names one of those boards from now on draws on the conversation's.
    for (const Id user : users)
        for (const auto& [name, use] : carried)
            call.calls.boardsOf(user).try_emplace(name, use).first->second.carriedInto = found;
}

} // namespace qb::service
