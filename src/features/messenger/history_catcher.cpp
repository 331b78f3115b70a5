/*
 * Keeps one map for the whole program from conversation tags to shared message lists. The tag's
 * first letter keeps users and groups apart: id 12 gives "u12" for a user and "g12" for a group.
 */
#include "features/messenger/history_catcher.h"

#include "base/text.h"

namespace qb {

std::string HistoryCatcher::userTag(Id user) {
    return concat("u", user);
}

std::string HistoryCatcher::groupTag(Id group) {
    return concat("g", group);
}

std::map<std::string, HistoryCatcher::List>& HistoryCatcher::lists() {
    static std::map<std::string, List> lists;
    return lists;
}

void HistoryCatcher::addMessage(const std::string& tag, const Ref<Message>& message) {
    List& list = lists()[tag];
    // A new tag starts with a null list, and setMessages may have stored one too, so the list is
    // made here when needed.
    if (!list)
        list = std::make_shared<Messages>();
    list->push_back(message);
}

void HistoryCatcher::setMessages(const std::string& tag, List messages) {
    lists()[tag] = std::move(messages);
}

HistoryCatcher::List HistoryCatcher::getMessages(const std::string& tag) {
    // Looked up with find, because the index operator would leave a null entry for each unknown
    // tag.
    const auto found = lists().find(tag);
    return found == lists().end() ? nullptr : found->second;
}

void HistoryCatcher::clear(const std::string& tag) {
    // The map gives up its share; a caller that holds the list keeps it.
    lists().erase(tag);
}

void HistoryCatcher::clear() {
    lists().clear();
}

} // namespace qb
