#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

class AbstractConference;
class AbstractGroup;
class LiveMessenger;

/// Tells the user that messages wait: the marks on the rows and the strip, the unread flags, the sound, and the
/// attention of the window, the dock or the hosting page.
class UnreadSignals : public Object {
public:
    explicit UnreadSignals(LiveMessenger& messenger) : _messenger(messenger) {}

    /// Marks the senders of the messages that waited for this sign-in.
    void setOfflineMessages();
    /// Marks the row of a user, a chat group or the conference.
    void showUnreadMessage(const Value& conversation);
    /// Clears the marks of the shown conversation while the Chat tab is open.
    void resetMessages();
    void setMessagesToPanel();
    void checkAllNewMessagesStatus();

    /// A one-to-one message: whether its conversation is shown.
    void onUserMessage(const Ref<User>& sender, bool shown);
    void onGroupMessage(const Ref<AbstractGroup>& group, bool shown);
    void onConferenceMessage(const Ref<AbstractConference>& conference);
    void onIncomingCall();
    void close();

private:
    void callWindowBlink();
    void callWindowUnblink();
    void watchStageClicks();
    void watchFlag(const Ref<User>& user);

    LiveMessenger& _messenger;
    bool _watchingClicks = false;
    bool _watchingChatTab = false;
};

} // namespace qb
