/*
 * Decides which conversation the chat pane shows, fills it with history and carries messages in
 * and out. reloadChat settles _shown from the contact list, and the later steps compare against
 * _shown, so that an answer or message for another conversation is stored without reaching the
 * board. Lines for users and groups go through remember into HistoryCatcher, and also into
 * _inFlight while that history is being fetched; merged then joins them to the answer and marks
 * the tag as fetched. Conferences keep their own history and skip that path. The constructor
 * subscribes to the channel and the conference manager, and close has to undo it.
 */
#include "features/messenger/column/chat_router.h"

#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/channel.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/conference_manager.h"
#include "features/messenger/chat/lm_chat_form.h"
#include "features/messenger/chat/messages_board_list.h"
#include "features/messenger/column/call_bar.h"
#include "features/messenger/column/conference_chat_store.h"
#include "features/messenger/column/unread_signals.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/history_catcher.h"
#include "features/messenger/live_messenger.h"
#include "model/data_base.h"
#include "model/messenger/abstract_group.h"
#include "model/messenger/message.h"
#include "model/time/date_utils.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/platform.h"
#include "ui/controls/accordion/content_tab.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/customized_dg_text_input.h"
#include "ui/core/app_colors.h"
#include "ui/windows/alert.h"

namespace qb {
namespace {

// How far apart two equal texts of one author may be dated and still count as one message: 59
// seconds apart they are one, 60 seconds apart they are two.
constexpr double SAME_MESSAGE_MS = 60'000;
constexpr const char* MESSAGE_RELAY = "message";

Date now() {
    return Date(DateUtils::utcTime());
}

// Applied to what the user sends before it goes anywhere, so the board, the cache and the service
// get the same shortened text.
std::string cut(const std::string& text) {
    return characters(text, 0, ChatRouter::LONGEST_MESSAGE);
}

Ref<Message> fromRecord(const Value& record, const Ref<User>& creator) {
    return make<Message>(creator, record["name"].text(), Date::parseUTC(record["created"].text()));
}

std::vector<Id> memberIds(const Ref<AbstractGroup>& group) {
    std::vector<Id> ids;
    for (const Ref<User>& user : group->users)
        ids.push_back(user->id);
    return ids;
}

} // namespace

ChatRouter::ChatRouter(LiveMessenger& messenger) : _messenger(messenger), _conferenceChat(make<ConferenceChatStore>()) {
    Channel::on(ServiceStatusEvent::INCOMING_MESSAGE, this, &ChatRouter::incomingUserMessageHandler);
    Channel::on(ServiceStatusEvent::NOTIFICATION_FROM, this, &ChatRouter::onNotification);
    ConferenceManager::addEventListener(CMEvent::NEW_MESSAGE, this, &ChatRouter::newMessageConfHandler);
}

void ChatRouter::close() {
    Channel::off(ServiceStatusEvent::INCOMING_MESSAGE, this);
    Channel::off(ServiceStatusEvent::NOTIFICATION_FROM, this);
    ConferenceManager::removeEventListener(CMEvent::NEW_MESSAGE, this);
    _conferenceChat->close();
}

// A call keeps this alive until it is answered, and the answer lands on the column, which may have closed meanwhile.
Ref<LiveMessenger> ChatRouter::keptMessenger() const {
    return &_messenger;
}

// At most one field is set. A selected user hides a selected conference, and either hides a
// selected group; with nothing selected all three are null.
ChatRouter::Shown ChatRouter::shown() const {
    const ContactList& list = *_messenger.contactList();
    if (list.selectedUser())
        return {.user = list.selectedUser()};
    if (list.selectedConference())
        return {.conference = list.selectedConference()};
    return {.group = list.selectedGroup()};
}

// _shown takes its new value before showHistory runs, since that reads it. showHistory also runs
// when the conversation is unchanged, because a refill may bring newer lines; only the clearing of
// the pane depends on a change.
void ChatRouter::reloadChat() {
    const Shown next = shown();
    // A draft belongs to its conversation: a refill that shows the same one keeps it.
    const bool another = next != std::exchange(_shown, next);
    if (another)
        _messenger.chatForm()->clearInput();
    // The lines shown stay until the history that replaces them is known, so that a refill of the same conversation
    // neither empties the pane while its history is fetched nor makes the column share out its height twice.
    if (!showHistory() && another)
        _messenger.board()->clear();
    // The plain colour comes first, so that the colour of an earlier online partner does not stay
    // on; an online user overrides it below.
    _messenger.setChatCaptionColor(AppColors::CAPTION);
    _messenger.chatTab()->setHeaderButtons(_shown.user ? std::vector<Ref<DisplayObject>>{_messenger.historyButton()}
                                                       : std::vector<Ref<DisplayObject>>{});
    if (const Ref<User>& user = _shown.user) {
        if (user->online())
            _messenger.setChatCaptionColor(user->color());
        _messenger.setChatCaption(user->name());
    } else if (const Ref<AbstractConference>& conference = _shown.conference) {
        _messenger.setChatCaption("Conference");
        if (!_messenger.chatTab()->opened() && conference->hasUnreadMessages())
            _messenger.signals().showUnreadMessage(Value(conference));
        else
            _messenger.signals().resetMessages();
        // Cleared only after the branch above has read it; cleared earlier, a closed tab would
        // never signal its unread lines.
        conference->setHasUnreadMessages(false);
    } else if (_shown.group) {
        _messenger.setChatCaption(_shown.group->name);
    } else {
        _messenger.setChatCaption("Chat");
    }
    _messenger.callBar()->validateStartConference();
    // With nothing selected there is nowhere to send to, so sending is switched off.
    _messenger.chatForm()->enableSend(_shown.user || _shown.conference || _shown.group);
    // validateStartConference calls this itself only when it offers nothing and no conference
    // exists; this call covers the other cases.
    _messenger.callBar()->validateUserStatus();
}

// Returns true when the board already shows this conversation's lines, and false when they are
// still to come or there is no conversation. The caller uses this to decide whether to clear old
// lines.
bool ChatRouter::showHistory() {
    // A tag whose cache entry is missing shows as an empty conversation, which also removes the
    // lines of the one before.
    const auto known = [this](const std::string& tag) {
        const auto cached = HistoryCatcher::getMessages(tag);
        _messenger.board()->replaceHistory(cached ? *cached : Messages{});
        return true;
    };
    if (const Ref<User>& user = _shown.user) {
        const std::string tag = HistoryCatcher::userTag(user->id);
        if (_fetched.contains(tag))
            return known(tag);
        // Lines may be cached before any fetch, for instance from messages that arrived while
        // another conversation was shown. They are displayed at once, and the fuller answer
        // replaces them later.
        const bool cached = HistoryCatcher::getMessages(tag) != nullptr;
        if (cached)
            known(tag);
        // Creates the entry that remember looks for, so it has to exist before the request goes
        // out. Lines that come in before the answer would otherwise be missing from the list that
        // replaces the cache.
        _inFlight[tag].clear();
        amfService().addRequestWithCompleteParams(
            AMFServiceMethod::GET_USER_HISTORY,
            {this, [this, messenger = keptMessenger()](const AMFResult& answer,
                                                       const Value& params) { onTwosomeHistory(answer, params); }},
            {}, Value(user), user->id, 0, HISTORY_COUNT);
        return cached;
    }
    // A conference holds its lines itself, so there is nothing to fetch or cache under a tag.
    if (_shown.conference) {
        _messenger.board()->replaceHistory(_shown.conference->history());
        return true;
    }
    if (const Ref<AbstractGroup>& group = _shown.group) {
        const std::string tag = HistoryCatcher::groupTag(group->id);
        if (_fetched.contains(tag))
            return known(tag);
        // Unlike for a user, cached lines are not shown in the meantime: the function goes on to
        // return false, and a newly opened group starts with a cleared pane.
        _inFlight[tag].clear();
        amfService().addRequestWithCompleteParams(
            AMFServiceMethod::GET_CONFERENCE_HISTORY,
            {this, [this, messenger = keptMessenger()](const AMFResult& answer,
                                                       const Value& params) { onGroupHistory(answer, params); }},
            {}, Value(group), group->id);
    }
    return false;
}

void ChatRouter::conversationFound(const Ref<AbstractConference>& conference) {
    // A conference that is not on display needs no refill, since showHistory reads its history
    // when it is opened.
    if (!conference || _shown.conference != conference)
        return;
    _messenger.board()->replaceHistory(conference->history());
}

// An id of 0 means that the service's id is unknown, and merged then has to recognise the message
// by its content. Without a fetch under way the message goes to the cache alone.
void ChatRouter::remember(const std::string& tag, const Ref<Message>& message, Id id) {
    HistoryCatcher::addMessage(tag, message);
    if (const auto waiting = _inFlight.find(tag); waiting != _inFlight.end())
        waiting->second.emplace_back(id, message);
}

std::shared_ptr<Messages> ChatRouter::merged(const std::string& tag, Messages answer, const std::set<Id>& answerIds) {
    const auto isStored = [&](Id id, const Ref<Message>& message) {
        // A known id decides alone, so two equal texts with different ids both stay. Without one,
        // author, text and time are compared: a line dated 12:00:00 here and 12:00:05 in the
        // answer is 5,000 ms apart, under the limit, and is not added again.
        if (id)
            return answerIds.contains(id);
        return std::ranges::any_of(answer, [&](const Ref<Message>& stored) {
            return stored->creator == message->creator && stored->text == message->text &&
                   std::abs(stored->date.time() - message->date.time()) < SAME_MESSAGE_MS;
        });
    };
    // Lines that the answer lacks go behind it, as they came in while it was under way.
    for (const auto& [id, message] : _inFlight[tag])
        if (!isStored(id, message))
            answer.push_back(message);
    // Erased only after the loop has read it. From here on, new lines go straight to the cache,
    // and showHistory answers from there without asking the service.
    _inFlight.erase(tag);
    _fetched.insert(tag);
    return std::make_shared<Messages>(std::move(answer));
}

void ChatRouter::onTwosomeHistory(const AMFResult& answer, const Value& partnerValue) {
    // The partner travels with the request, because _shown may name someone else by the time the
    // answer lands.
    const Ref<User> partner = partnerValue.as<User>();
    const std::string tag = HistoryCatcher::userTag(partner->id);
    if (!answer.ok()) {
        // The tag is not marked as fetched, so opening the conversation again repeats the request.
        _inFlight.erase(tag);
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    }
    const Ref<User> me = UserInfo::user();
    const Value records = answer.data["messages"];
    Messages messages;
    std::set<Id> ids;
    // Reads the records from last to first, so that the list on the board runs the other way round
    // from the answer. With three records the index takes 2, 1, 0; with none the loop does not
    // run, and the unsigned index is never used after wrapping.
    for (std::size_t index = records.size(); index-- > 0;) {
        const Value& record = records[index];
        const Id creator = record["creator_id"].toId();
        if (creator != me->id && creator != partner->id)
            continue;
        messages.push_back(fromRecord(record, creator == me->id ? me : partner));
        ids.insert(record["id"].toId());
    }
    const auto list = merged(tag, std::move(messages), ids);
    // An empty result is not cached, and its mark is taken back, so the next visit asks the
    // service again.
    if (!list->empty())
        HistoryCatcher::setMessages(tag, list);
    else
        _fetched.erase(tag);
    // The history is already cached at this point; only the board is left alone when the user has
    // moved on to another conversation.
    if (_shown.user != partner)
        return;
    _messenger.board()->replaceHistory(*list);
}

void ChatRouter::onGroupHistory(const AMFResult& answer, const Value& groupValue) {
    const Ref<AbstractGroup> group = groupValue.as<AbstractGroup>();
    const std::string tag = HistoryCatcher::groupTag(group->id);
    if (!answer.ok()) {
        _inFlight.erase(tag);
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    }
    // Oldest first; reversed before the stable sort, so that messages of one second keep their order.
    std::vector<Value> records = answer.data["messages"].items();
    // Records c and b of 10:05 and a of 10:04, in that order, become a, b, c, and the stable sort
    // leaves b before c.
    std::ranges::reverse(records);
    // The dates are compared as text, which gives the order in time as long as they are written
    // from year to second with fixed widths.
    std::ranges::stable_sort(records, {}, [](const Value& record) { return record["created"].text(); });
    Messages messages;
    std::set<Id> ids;
    for (const Value& record : records) {
        // Records whose author is not in the data base are left out, and their ids too.
        if (const Ref<User> author = DataBase::getUser(record["creator_id"].toId())) {
            messages.push_back(fromRecord(record, author));
            ids.insert(record["id"].toId());
        }
    }
    const auto list = merged(tag, std::move(messages), ids);
    if (list->empty())
        return void(_fetched.erase(tag));
    HistoryCatcher::setMessages(tag, list);
    if (_shown.group != group)
        return;
    _messenger.board()->replaceHistory(*list);
}

void ChatRouter::sendMessageHandler(const std::string& typed) {
    const std::string text = cut(typed);
    // The target is the conversation on display as reloadChat settled it, not a fresh look at the
    // contact list.
    if (const Ref<User> partner = _shown.user)
        sendToUser(partner, text);
    else if (const Ref<AbstractConference> conference = _shown.conference) {
        const auto message = make<Message>(UserInfo::user(), text, now());
        conference->sendMessage(message);
        _messenger.board()->addItem(message);
        _messenger.chatForm()->clearInput();
        // Stored with the conversation that the service found for the members, also for a call that grew.
        _conferenceChat->store(conference, text);
    } else if (const Ref<AbstractGroup> group = _shown.group) {
        sendToGroup(group, text);
    }
    if (!Platform::isIOS())
        _messenger.chatForm()->input()->setFocus();
}

void ChatRouter::showMessage(const Ref<Message>& message, const std::string& tag) {
    // Id 0, since the service's id is not known here; merged matches such a line by author, text
    // and time.
    remember(tag, message, 0);
    if (_messenger.board())
        _messenger.board()->addItem(message);
}

// Over the channel, and as an offline message when the partner is away; without a channel only as an offline message,
// which shows once the service has taken it.
void ChatRouter::sendToUser(const Ref<User>& partner, const std::string& text) {
    const auto message = make<Message>(UserInfo::user(), text, now());
    // Carries the partner and the message to onOfflineSent, which may run after another
    // conversation was opened.
    const Value sent = Value::record({{"partner", Value(partner)}, {"message", Value(message)}});
    if (!Channel::isUp()) {
        amfService().addRequestWithCompleteParams(
            AMFServiceMethod::SEND_OFFLINE_CHAT_MESSAGE,
            {this, [this, messenger = keptMessenger()](const AMFResult& answer,
                                                       const Value& params) { onOfflineSent(answer, params); }},
            {}, sent, std::to_string(partner->id), text);
        return;
    }
    // With the channel up the line shows at once and the input is emptied, without waiting for any
    // answer.
    showMessage(message, HistoryCatcher::userTag(partner->id));
    _messenger.chatForm()->clearInput();
    Channel::send(RTMPServiceMethod::SEND_MESSAGE, {std::to_string(partner->id), text});
    if (!partner->online())
        amfService().addRequest(AMFServiceMethod::SEND_OFFLINE_CHAT_MESSAGE, {}, {}, std::to_string(partner->id), text);
}

void ChatRouter::onOfflineSent(const AMFResult& answer, const Value& sent) {
    const Ref<User> partner = sent["partner"].as<User>();
    const Ref<Message> message = sent["message"].as<Message>();
    // The input was not emptied when the request went out, so the text need not be typed again
    // after a failure.
    if (!answer.ok()) {
        Alert::show(rich("The message to {} could not be sent. Please try again.", partner->name()));
        return;
    }
    remember(HistoryCatcher::userTag(partner->id), message, 0);
    if (_shown.user != partner)
        return;
    _messenger.board()->addItem(message);
    // Emptied only if it still holds the text that was sent; a draft begun while the answer was
    // under way stays.
    if (_messenger.chatForm()->input()->text() == message->text)
        _messenger.chatForm()->clearInput();
}

// Shown and passed to the other members once the service has stored it; a refusal keeps the text in the input.
void ChatRouter::sendToGroup(const Ref<AbstractGroup>& group, const std::string& text) {
    const auto message = make<Message>(UserInfo::user(), text, now());
    amfService().newRequest({.method = AMFServiceMethod::ADD_MESSAGE,
                             .params = {group->id, text},
                             .onRequestComplete = {this, [this, messenger = keptMessenger()](
                                                             const AMFResult& answer,
                                                             const Value& params) { onGroupStored(answer, params); }},
                             .onCompleteParams = Value::record({{"group", Value(group)}, {"message", Value(message)}}),
                             .nonBlocking = true});
}

void ChatRouter::onGroupStored(const AMFResult& answer, const Value& sent) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    const Ref<AbstractGroup> group = sent["group"].as<AbstractGroup>();
    const Ref<Message> message = sent["message"].as<Message>();
    // Comes before the check of what is shown, so that the line is in the group's history even if
    // the user has left it.
    remember(HistoryCatcher::groupTag(group->id), message, 0);
    // creatorId repeats the sender's own id because onNotification drops a relay whose author
    // differs from its sender. The date goes as a plain number, which the receiver turns back into
    // a Date.
    Channel::notifyOthers(MESSAGE_RELAY, memberIds(group),
                          Value::record({{"id", group->id},
                                         {"creatorId", UserInfo::userId()},
                                         {"message", message->text},
                                         {"created", message->date.time()}}));
    if (_shown.group != group)
        return;
    _messenger.board()->addItem(message);
    if (_messenger.chatForm()->input()->text() == message->text)
        _messenger.chatForm()->clearInput();
}

void ChatRouter::incomingUserMessageHandler(const Value& push) {
    // The service brings again what it is not sure to have delivered.
    const Id id = push["id"].toId();
    // insert reports whether the id is new: a push with id 42 passes the first time and is dropped
    // the second. Pushes without an id skip this test and all go through.
    if (id && !_delivered.insert(id).second)
        return;
    const Ref<User> sender = DataBase::getUser(push["from"].toId());
    if (!sender)
        return;
    // Dated by its arrival here and not by the push, so merged relies on the id handed to remember
    // to find it in a fetched history.
    const auto message = make<Message>(sender, push["msg"].text(), now());
    remember(HistoryCatcher::userTag(sender->id), message, id);
    const bool isShown = _shown.user == sender;
    if (isShown)
        _messenger.board()->addItem(message);
    // Told also when the line is already on display; the flag leaves it to the signals to tell the
    // two cases apart.
    _messenger.signals().onUserMessage(sender, isShown);
}

// A group's message counts only from a member of the group, about himself.
void ChatRouter::onNotification(const Value& relay) {
    const Value data = relay["data"];
    // Other relays arrive through the same event, so those of another type or without a date are
    // passed over.
    if (relay["type"].text() != MESSAGE_RELAY || data["created"].isUndefined())
        return;
    const Id from = relay["from"].toId();
    const Ref<User> author = DataBase::getUser(data["creatorId"].toId());
    if (!author || author->id != from)
        return;
    const Id groupId = data["id"].toId();
    // The author's moment, read on the clock of the account that this user owns.
    const Date created = DateUtils::getDateWithTimezone(Date(data["created"].toNumber()));
    const auto message = make<Message>(author, data["message"].text(), created);
    Ref<AbstractGroup> group;
    for (const Ref<AbstractGroup>& candidate : _messenger.contactList()->groups())
        if (candidate->id == groupId)
            group = candidate;
    if (group && !std::ranges::any_of(group->users, [&](const Ref<User>& user) { return user->id == from; }))
        return;
    remember(HistoryCatcher::groupTag(groupId), message, 0);
    // Without a row in the contact list there is nothing to show or signal; the line is just kept
    // under the group's tag.
    if (!group || !_messenger.contactList()->getGroupRenderer(group))
        return;
    const bool isShown = _shown.group == group;
    if (isShown)
        _messenger.board()->addItem(message);
    _messenger.signals().onGroupMessage(group, isShown);
}

void ChatRouter::newMessageConfHandler(const Ref<Message>& message) {
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    // Only the conference type has its lines in this chat; with another type, or none running, the
    // message is ignored here.
    if (!conference || conference->type() != ConferenceType::CONFERENCE)
        return;
    if (_shown.conference == conference) {
        _messenger.board()->addItem(message);
        // The line is on display, so it does not count as unread; this is settled before the
        // signals hear of the message.
        conference->setHasUnreadMessages(false);
    }
    _messenger.signals().onConferenceMessage(conference);
}

} // namespace qb
