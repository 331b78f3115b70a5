/*
 * Keeps a guest list for each host and derives from these lists who is in a call with whom: two
 * users are together when each list holds the other. The public methods take the lock, and the
 * private helpers `admitted`, `guests` and `others` expect it to be held, since the mutex cannot
 * be locked twice by one thread. Conversations, boards and screen tokens are kept by user beside
 * the lists. `leave` clears the first two with the list, while a screen token stays until
 * `revokeScreenToken`.
 */
#include "service/api/live_calls.h"

#include "service/store/database.h"
#include "service/system/crypto.h"

namespace qb::service {

void LiveCalls::admit(Id host, Id guest) {
    ChangeWatch::noteChange();
    const std::scoped_lock lock(_lock);
    _guests[host].insert(guest);
}

void LiveCalls::dismiss(Id host, Id guest) {
    ChangeWatch::noteChange();
    const std::scoped_lock lock(_lock);
    if (const auto list = _guests.find(host); list != _guests.end())
        list->second.erase(guest);
}

void LiveCalls::leave(Id user) {
    ChangeWatch::noteChange();
    const std::scoped_lock lock(_lock);
    // `guests` returns a copy, so the sets can change during the loop. Only the lists of those on
    // his own list are visited: if 1 lists 2, and both 2 and 3 list 1, then `leave(1)` takes 1 off
    // the list of 2, while 3 still lists him.
    for (const Id guest : guests(user)) {
        if (const auto list = _guests.find(guest); list != _guests.end())
            list->second.erase(user);
    }
    _guests.erase(user);
    _conversations.erase(user);
    _boards.erase(user);
}

void LiveCalls::setConversation(Id user, Id conversation) {
    ChangeWatch::noteChange();
    const std::scoped_lock lock(_lock);
    _conversations[user] = conversation;
}

// A call that ended without a word from him leaves nothing to the next.
CallBoards& LiveCalls::boardsOf(Id user) {
    ChangeWatch::noteChange();
    const std::scoped_lock lock(_lock);
    CallBoards& boards = _boards[user];
    if (others(user).empty())
        boards.clear();
    // The reference is used after the lock is released. Map entries stay where they are when
    // others are added, so it holds until `leave` erases this user's entry.
    return boards;
}

Id LiveCalls::conversationOf(Id user) const {
    const std::scoped_lock lock(_lock);
    const auto found = _conversations.find(user);
    return found == _conversations.end() ? 0 : found->second;
}

bool LiveCalls::hasAdmitted(Id host, Id guest) const {
    const std::scoped_lock lock(_lock);
    return admitted(host, guest);
}

bool LiveCalls::together(Id one, Id other) const {
    const std::scoped_lock lock(_lock);
    return admitted(one, other) && admitted(other, one);
}

std::set<Id> LiveCalls::guestsOf(Id host) const {
    const std::scoped_lock lock(_lock);
    return guests(host);
}

std::set<Id> LiveCalls::hostsOf(Id guest) const {
    const std::scoped_lock lock(_lock);
    std::set<Id> hosts;
    for (const auto& [host, guests] : _guests)
        if (guests.contains(guest))
            hosts.insert(host);
    return hosts;
}

std::set<Id> LiveCalls::inCallWith(Id user) const {
    const std::scoped_lock lock(_lock);
    return others(user);
}

std::string LiveCalls::screenToken(Id user) {
    const std::scoped_lock lock(_lock);
    if (const auto issued = _screenTokens.find(user); issued != _screenTokens.end())
        return issued->second;
    // Only a newly issued token is a change; handing out the existing one notes nothing.
    ChangeWatch::noteChange();
    return _screenTokens.emplace(user, randomToken()).first->second;
}

void LiveCalls::revokeScreenToken(Id user) {
    ChangeWatch::noteChange();
    const std::scoped_lock lock(_lock);
    _screenTokens.erase(user);
}

Id LiveCalls::userOfScreenToken(const std::string& token) const {
    const std::scoped_lock lock(_lock);
    for (const auto& [user, issued] : _screenTokens)
        if (sameSecret(issued, token))
            return user;
    return 0;
}

bool LiveCalls::admitted(Id host, Id guest) const {
    const auto list = _guests.find(host);
    return list != _guests.end() && list->second.contains(guest);
}

std::set<Id> LiveCalls::guests(Id host) const {
    const auto list = _guests.find(host);
    return list == _guests.end() ? std::set<Id>() : list->second;
}

std::set<Id> LiveCalls::others(Id user) const {
    std::set<Id> together;
    // With 1 listing {2, 3} and only 2 listing 1 in return, the result for 1 is {2}.
    for (const Id guest : guests(user))
        if (admitted(guest, user))
            together.insert(guest);
    return together;
}

} // namespace qb::service
