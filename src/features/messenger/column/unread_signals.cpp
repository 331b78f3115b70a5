/*
 * Raises and clears the signs of unread messages: row marks in the contact list, entries in the
 * strip, a sound and a blinking window. A user or group message comes with a flag telling whether
 * its conversation is on the board, and that decides which signs appear. Blinking is ended once no
 * user in the contact list has the message flag, which is checked on stage clicks and when a
 * watched user's flag changes. Row marks are cleared separately, for the selected conversation
 * while the chat tab is open.
 */
#include "features/messenger/column/unread_signals.h"

#include "features/conference/abstract_conference.h"
#include "features/conference/conference_manager.h"
#include "features/conference/sound_manager.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/live_messenger.h"
#include "features/messenger/rows/conference_renderer.h"
#include "features/messenger/rows/group_chat_renderer.h"
#include "features/messenger/strip/lm_panel.h"
#include "model/data_base.h"
#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/system/device/page_bridge.h"
#include "platform/system/native_application.h"
#include "ui/assets/sound_assets.h"
#include "ui/controls/accordion/content_tab.h"

namespace qb {
namespace {

// The row of a conversation: in the users tab the row of the user or group, or the conference row; for a user also
// the friends row.
std::vector<Ref<LMRenderer>> rowsOf(const ContactList& list, const Value& conversation) {
    std::vector<Ref<LMRenderer>> rows;
    // Takes the first match in a tab and stops, so a user found in both tabs yields two rows. A
    // tab that does not exist adds nothing.
    const auto firstIn = [&](const Ref<ContactListTab>& tab) {
        if (!tab)
            return;
        for (const Ref<IListRenderer>& row : tab->rows()) {
            // A conference matches any conference row without comparing the two; users and groups
            // are matched by the entry of the row.
            const bool isConference = conversation.as<AbstractConference>() && row.as<ConferenceRenderer>();
            if (isConference || ContactListTab::entryOf(row) == conversation)
                return rows.push_back(row.as<LMRenderer>());
        }
    };
    firstIn(list.tabWorkers());
    if (conversation.as<User>())
        firstIn(list.tabFriends());
    return rows;
}

} // namespace

void UnreadSignals::setOfflineMessages() {
    // The flag is kept per sender: three stored messages from one user set it three times with the
    // same result. Records whose sender is not found are skipped.
    for (const Value& record : DataBase::messenger()["messages"].items())
        if (const Ref<User> sender = DataBase::getUser(record["creator_id"].toId()))
            sender->setMessage(true);
}

void UnreadSignals::showUnreadMessage(const Value& conversation) {
    for (const Ref<LMRenderer>& row : rowsOf(*_messenger.contactList(), conversation))
        row->setShowMessage(true);
    // Arms resetMessages, which does nothing until a message has been marked here.
    _watchingChatTab = true;
}

void UnreadSignals::resetMessages() {
    if (!_watchingChatTab || !_messenger.chatTab()->opened())
        return;
    const ContactList& list = *_messenger.contactList();
    // One conversation is cleared per call: a selected user goes before a group, and a group
    // before a conference.
    Value shown;
    if (list.selectedUser())
        shown = Value(list.selectedUser());
    else if (list.selectedGroup())
        shown = Value(list.selectedGroup());
    else if (list.selectedConference())
        shown = Value(list.selectedConference());
    else
        return;
    for (const Ref<LMRenderer>& row : rowsOf(list, shown))
        row->setShowMessage(false);
}

void UnreadSignals::setMessagesToPanel() {
    LMPanel& strip = *_messenger.strip();
    bool anyUser = false;
    for (const Ref<User>& user : DataBase::users()) {
        if (!user->message())
            continue;
        anyUser = true;
        strip.addMessage(Value(user));
    }
    if (!anyUser)
        strip.close();
    if (const auto& tab = _messenger.contactList()->tabWorkers())
        for (const Ref<IListRenderer>& row : tab->rows())
            if (const auto group = row.as<GroupChatRenderer>(); group && group->hasUnreadMessage())
                strip.addMessage(Value(group->groupChat()));
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    if (conference && conference->type() == ConferenceType::CONFERENCE && conference->hasUnreadMessages())
        strip.addMessage(Value(conference));
}

void UnreadSignals::onUserMessage(const Ref<User>& sender, bool shown) {
    if (shown) {
        // A message on the board needs a row mark only when the chat tab is closed. The window
        // blinks in either case, so stage clicks are watched to end it.
        if (!_messenger.chatTab()->opened())
            showUnreadMessage(Value(sender));
        watchStageClicks();
    } else {
        sender->setMessage(true);
        showUnreadMessage(Value(sender));
        _messenger.contactList()->updateNewMessages();
        // When the flag changes later, the handler checks whether the blinking can stop.
        watchFlag(sender);
    }
    _messenger.strip()->addMessage(Value(sender));
    SoundManager::play(SoundAssets::NEW_MESSAGE);
    callWindowBlink();
}

void UnreadSignals::onGroupMessage(const Ref<AbstractGroup>& group, bool shown) {
    if (shown) {
        if (!_messenger.chatTab()->opened())
            showUnreadMessage(Value(group));
        // Unlike a user's message, a group message that is already shown adds no strip entry,
        // sound or blinking.
        return;
    }
    group->hasUnreadMessage = true;
    if (const auto row = _messenger.contactList()->getGroupRenderer(group))
        row->setHasUnreadMessage(true);
    showUnreadMessage(Value(group));
    _messenger.strip()->addMessage(Value(group));
    SoundManager::play(SoundAssets::NEW_MESSAGE);
    callWindowBlink();
}

void UnreadSignals::onConferenceMessage(const Ref<AbstractConference>& conference) {
    _messenger.strip()->addMessage(Value(conference));
    SoundManager::play(SoundAssets::NEW_MESSAGE);
    callWindowBlink();
}

void UnreadSignals::onIncomingCall() {
    callWindowBlink();
}

void UnreadSignals::watchStageClicks() {
    // The exchange returns the old value: the first call gets false and registers, later ones get
    // true and return. So there is one click listener until checkAllNewMessagesStatus removes it
    // and resets the flag.
    if (std::exchange(_watchingClicks, true))
        return;
    Stage::instance().on(MouseEvent::CLICK, this, &UnreadSignals::checkAllNewMessagesStatus, CAPTURE);
}

void UnreadSignals::watchFlag(const Ref<User>& user) {
    user->addHandler(this, &UnreadSignals::checkAllNewMessagesStatus, "message");
}

void UnreadSignals::checkAllNewMessagesStatus() {
    const Users& users = _messenger.contactList()->allUsers();
    // With two flagged users, clearing the first leaves one flag and the blinking goes on; after
    // the second, the listeners are removed and it stops.
    if (std::ranges::any_of(users, [](const Ref<User>& user) { return user->message(); }))
        return;
    Stage::instance().off(MouseEvent::CLICK, this);
    _watchingClicks = false;
    for (const Ref<User>& user : users)
        user->removeHandler(this, &UnreadSignals::checkAllNewMessagesStatus);
    callWindowUnblink();
}

void UnreadSignals::callWindowBlink() {
    // Without an installed page bridge only the native signals below are given.
    if (PageBridge* page = PageBridge::installed())
        page->call("$().blinking", {"New message"});
    NativeApplication::current().bounceDockIcon();
    NativeApplication::current().requestAttention();
}

void UnreadSignals::callWindowUnblink() {
    if (PageBridge* page = PageBridge::installed())
        page->call("$().stopBlinking");
}

void UnreadSignals::close() {
    Stage::instance().off(MouseEvent::CLICK, this);
    for (const Ref<User>& user : DataBase::users())
        user->removeHandlers(this);
}

} // namespace qb
