#pragma once

#include "model/fwd.h"

#include <map>
#include <memory>

namespace qb {

/// The chat messages already shown or fetched in this workplace, per conversation: "u" and a user's id, "g" and a
/// chat group's id. A list is shared, so what is added later shows in lists that callers hold.
class HistoryCatcher {
public:
    HistoryCatcher() = delete;

    using List = std::shared_ptr<Messages>;

    static std::string userTag(Id user);
    static std::string groupTag(Id group);

    static void addMessage(const std::string& tag, const Ref<Message>& message);
    static void setMessages(const std::string& tag, List messages);
    /// Null when the tag has none.
    static List getMessages(const std::string& tag);
    static void clear(const std::string& tag);
    static void clear();

private:
    static std::map<std::string, List>& lists();
};

} // namespace qb
