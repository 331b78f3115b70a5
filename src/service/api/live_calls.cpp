#include "service/api/live_calls.h"

#include "service/system/crypto.h"

namespace qb::service {

void LiveCalls::dismiss(Id host, Id guest) {
    if (const auto list = _guests.find(host); list != _guests.end())
        list->second.erase(guest);
}

void LiveCalls::leave(Id user) {
    for (const Id guest : guestsOf(user))
        dismiss(guest, user);
    _guests.erase(user);
    _conversations.erase(user);
    _boards.erase(user);
}

// A call that ended without a word from him leaves nothing to the next.
CallBoards& LiveCalls::boardsOf(Id user) {
    CallBoards& boards = _boards[user];
    if (inCallWith(user).empty())
        boards.clear();
    return boards;
}

Id LiveCalls::conversationOf(Id user) const {
    const auto found = _conversations.find(user);
    return found == _conversations.end() ? 0 : found->second;
}

bool LiveCalls::hasAdmitted(Id host, Id guest) const {
    const auto list = _guests.find(host);
    return list != _guests.end() && list->second.contains(guest);
}

std::set<Id> LiveCalls::guestsOf(Id host) const {
    const auto list = _guests.find(host);
    return list == _guests.end() ? std::set<Id>() : list->second;
}

std::set<Id> LiveCalls::hostsOf(Id guest) const {
    std::set<Id> hosts;
    for (const auto& [host, guests] : _guests)
        if (guests.contains(guest))
            hosts.insert(host);
    return hosts;
}

std::set<Id> LiveCalls::inCallWith(Id user) const {
    std::set<Id> others;
    for (const Id guest : guestsOf(user))
        if (hasAdmitted(guest, user))
            others.insert(guest);
    return others;
}

std::string LiveCalls::screenToken(Id user) {
    return _screenTokens.try_emplace(user, randomToken()).first->second;
}

Id LiveCalls::userOfScreenToken(const std::string& token) const {
    for (const auto& [user, issued] : _screenTokens)
        if (sameSecret(issued, token))
            return user;
    return 0;
}

} // namespace qb::service
