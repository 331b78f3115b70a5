#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <map>
#include <set>

namespace qb {

class AbstractConference;
class AbstractGroup;
class ConferenceChatStore;
class LiveMessenger;
struct AMFResult;

/// Which conversation the board shows, its earlier messages, the sending of what is typed, and where arriving messages
/// go: one-to-one chat, chat groups and the running conference.
class ChatRouter : public Object {
public:
    static constexpr std::size_t LONGEST_MESSAGE = 1024;
    static constexpr int HISTORY_COUNT = 20;

    explicit ChatRouter(LiveMessenger& messenger);

    /// Shows the selected conversation anew.
    void reloadChat();
    /// Shows the history of the selected conversation, or asks the service for it: true when the board shows it now.
    bool showHistory();
    /// The conference's chat is now that of its stored conversation: a board that shows the conference shows that.
    void conversationFound(const Ref<AbstractConference>& conference);
    void sendMessageHandler(const std::string& text);
    void close();

    const Ref<ConferenceChatStore>& conferenceChat() const { return _conferenceChat; }

private:
    struct Shown {
        Ref<User> user;
        Ref<AbstractConference> conference;
        Ref<AbstractGroup> group;
        bool operator==(const Shown&) const = default;
    };

    /// Held by an unanswered call, so that the column lasts as long as the call does.
    Ref<LiveMessenger> keptMessenger() const;
    Shown shown() const;
    void showMessage(const Ref<Message>& message, const std::string& tag);
    void sendToUser(const Ref<User>& partner, const std::string& text);
    void sendToGroup(const Ref<AbstractGroup>& group, const std::string& text);
    void onOfflineSent(const AMFResult& answer, const Value& sent);
    void onGroupStored(const AMFResult& answer, const Value& sent);
    void incomingUserMessageHandler(const Value& push);
    void onNotification(const Value& relay);
    void newMessageConfHandler(const Ref<Message>& message);
    void onTwosomeHistory(const AMFResult& answer, const Value& partner);
    void onGroupHistory(const AMFResult& answer, const Value& group);
    /// The answer, with what came or went since it was asked for.
    std::shared_ptr<Messages> merged(const std::string& tag, Messages answer, const std::set<Id>& answerIds);
    void remember(const std::string& tag, const Ref<Message>& message, Id id);

    LiveMessenger& _messenger;
    const Ref<ConferenceChatStore> _conferenceChat;
    Shown _shown;
    /// The conversations whose stored history was asked for in this workplace.
    std::set<std::string> _fetched;
    /// What came or went while a conversation's history was on its way, with the service's id where it is known.
    std::map<std::string, std::vector<std::pair<Id, Ref<Message>>>> _inFlight;
    std::set<Id> _delivered;
};

} // namespace qb
