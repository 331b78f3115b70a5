// Chat: one-to-one messages with their delivery, the messages of conferences and chat groups, and their history.
#include "base/text.h"
#include "service/api/backend.h"
#include "service/channel/channel_connection.h"
#include "service/handlers/handlers.h"
#include "service/store/conversations.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

constexpr std::size_t LONGEST_MESSAGE = 1024;
constexpr std::int64_t DEFAULT_PAGE = 500;
constexpr std::int64_t LONGEST_PAGE = 500;
// A contact may send without end to a user who is away: a sign-in hands over the latest of what waits, as a page of
// history holds them, and a channel's arrival brings no more again; those before are in the history. The latest of
// every other sender comes too, since his client marks a conversation unread by the senders of what it is given.
constexpr std::int64_t MOST_HANDED_OVER = LONGEST_PAGE;
// The most conferences that the history of two users shows, the latest they share: each comes with a page of its
// messages, and a contact may make conferences with a user without end.
constexpr std::int64_t MOST_SHARED = 100;
// How far apart the two copies of one offline message may arrive.
constexpr std::int64_t TWIN_WINDOW_MS = 60 * SECOND_MS;

Value entryOf(const Row& row) {
    return Value::record({{"id", row.id()},
                          {"creator_id", row.id("sender_id")},
                          {"name", row.text("text")},
                          {"created", utcText(row.integer("created"))}});
}

Value page(const std::vector<Row>& rows, std::int64_t total) {
    Value messages = Value::list();
    for (const Row& row : rows)
        messages.push(entryOf(row));
    return Value::record({{"messages", messages}, {"total", total}});
}

std::int64_t pageSize(const Call& call, std::size_t index) {
    const Value& count = call[index];
    if (count.isUndefined() || count.isNull())
        return DEFAULT_PAGE;
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(call.number(index)), 0, LONGEST_PAGE);
}

std::int64_t offsetAt(const Call& call, std::size_t index) {
    return call[index].isUndefined() ? 0 : std::max<std::int64_t>(0, static_cast<std::int64_t>(call.number(index)));
}

Value pushOf(const Row& row) {
    return Presence::notification(
        "incomingMessage", Value::record({{"id", row.id()}, {"from", row.id("sender_id")}, {"msg", row.text("text")}}));
}

// A message counts as delivered once the recipient's client has answered its push; until then every arrival of his
// channel brings it again, and his client drops what it has already had.
void deliver(Call& call, const Row& row) {
    const Presence::Channel channel = call.presence.channelOf(row.id("recipient_id"));
    if (!channel)
        return;
    Backend& backend = call.backend;
    const Id message = row.id();
    call.afterCommit([channel, &backend, message, push = pushOf(row)] {
        channel->invoke(Presence::PUSH_OPERATION, {push}, [&backend, message](const std::optional<Value>& answer) {
            if (answer)
                backend.transact([message](Call& done) {
                    done.db.run("UPDATE chat_messages SET delivered = 1 WHERE id = ?", message);
                });
        });
    });
}

std::vector<Row> latestWaiting(Call& call) {
    return call.db.rows("SELECT * FROM chat_messages WHERE id IN (SELECT id FROM chat_messages WHERE recipient_id = ?1 "
                        "AND NOT delivered ORDER BY id DESC LIMIT ?2) OR id IN (SELECT max(id) FROM chat_messages "
                        "WHERE recipient_id = ?1 AND NOT delivered GROUP BY sender_id) ORDER BY id",
                        call.user(), MOST_HANDED_OVER);
}

void deliverWaiting(Call& call) {
    for (const Row& row : latestWaiting(call))
        deliver(call, row);
}

Id partnerOf(const Call& call, std::size_t index) {
    const Id partner = call.id(index);
    if (!partner || partner == call.user() || !call.access.knows(call.user(), partner))
        throw Refusal::forbidden();
    return partner;
}

// The copy that came the other way, if this message is the second of a pair.
std::optional<Row> twinOf(Call& call, Id partner, const std::string& text, std::string_view cameBy) {
    return call.db.row(concat("SELECT * FROM chat_messages WHERE sender_id = ? AND recipient_id = ? AND text = ? AND ",
                              cameBy, " AND NOT ", cameBy == "by_channel" ? "by_offline_call" : "by_channel",
                              " AND created > ? ORDER BY id LIMIT 1"),
                       call.user(), partner, text, nowMs() - TWIN_WINDOW_MS);
}

void store(Call& call, Id partner, const std::string& text, std::string_view cameBy) {
    const std::string_view other = cameBy == "by_channel" ? "by_offline_call" : "by_channel";
    if (const std::optional<Row> twin = twinOf(call, partner, text, other)) {
        call.db.run(concat("UPDATE chat_messages SET ", cameBy, " = 1 WHERE id = ?"), twin->id());
        return;
    }
    const Id id = call.db.insert(concat("INSERT INTO chat_messages (sender_id, recipient_id, text, created, ", cameBy,
                                        ") VALUES (?, ?, ?, ?, 1)"),
                                 call.user(), partner, text, nowMs());
    deliver(call, *call.db.row("SELECT * FROM chat_messages WHERE id = ?", id));
}

// The first argument names the sender, and is not believed.
void sendMessage(Call& call) {
    store(call, partnerOf(call, 1), call.text(2, LONGEST_MESSAGE), "by_channel");
}

Value sendOfflineChatMessage(Call& call) {
    store(call, partnerOf(call, 0), call.text(1, LONGEST_MESSAGE), "by_offline_call");
    return {};
}

Value getTwosomeHistory(Call& call) {
    const Id partner = call.id(0);
    constexpr const char* BETWEEN = "FROM chat_messages WHERE (sender_id = ?1 AND recipient_id = ?2) OR "
                                    "(sender_id = ?2 AND recipient_id = ?1)";
    const std::int64_t total = call.db.id(concat("SELECT count(*) ", BETWEEN), call.user(), partner);
    if (!call.access.knows(call.user(), partner) && total == 0)
        throw Refusal::forbidden();
    return page(call.db.rows(concat("SELECT * ", BETWEEN, " ORDER BY id DESC LIMIT ?3 OFFSET ?4"), call.user(), partner,
                             pageSize(call, 2), offsetAt(call, 1)),
                total);
}

Id conversationOf(const Call& call, std::size_t index) {
    const Id conversation = call.id(index);
    if (!call.access.takesPartIn(call.user(), conversation))
        throw Refusal::forbidden();
    return conversation;
}

Value getConferenceHistory(Call& call) {
    const Id conversation = conversationOf(call, 0);
    const std::int64_t total = call.db.id("SELECT count(*) FROM chat_messages WHERE conversation_id = ?", conversation);
    return page(call.db.rows("SELECT * FROM chat_messages WHERE conversation_id = ? ORDER BY id DESC LIMIT ? OFFSET ?",
                             conversation, pageSize(call, 2), offsetAt(call, 1)),
                total);
}

Value addMessage(Call& call) {
    const Id conversation = conversationOf(call, 0);
    call.db.insert("INSERT INTO chat_messages (sender_id, conversation_id, text, created) VALUES (?, ?, ?, ?)",
                   call.user(), conversation, call.text(1, LONGEST_MESSAGE), nowMs());
    return {};
}

// The chats that the caller has a message in, the latest spoken in first, at most `MOST_LISTED_CHATS`: those with the
// users he knows, whom alone his client shows, and those of his latest groups and latest conferences, of which his
// client shows only those it was given, the groups of its start-up record and the conferences of its session. Each is
// found by an index, so that neither the messages nor a contact's flood of groups are read.
Value getMergedHistory(Call& call) {
    const std::vector<Id> partners = call.access.acquaintances(call.user());
    std::vector<Row> chats = call.db.rows(
        "SELECT other, twosome, latest FROM (SELECT value AS other, 1 AS twosome, max(coalesce((SELECT max(id) FROM "
        "chat_messages WHERE sender_id = ?1 AND recipient_id = value), 0), coalesce((SELECT max(id) FROM "
        "chat_messages WHERE sender_id = value AND recipient_id = ?1), 0)) AS latest FROM json_each(?2) "
        "UNION ALL SELECT conversation_id, 0, (SELECT max(id) FROM chat_messages WHERE conversation_id = "
        "mine.conversation_id) "
        "FROM (SELECT conversation_id FROM conversation_members WHERE user_id = ?1 AND is_group = 1 ORDER BY "
        "conversation_id DESC LIMIT ?3) AS mine "
        "UNION ALL SELECT conversation_id, 0, (SELECT max(id) FROM chat_messages WHERE conversation_id = "
        "mine.conversation_id) "
        "FROM (SELECT conversation_id FROM conversation_members WHERE user_id = ?1 AND is_group = 0 ORDER BY "
        "conversation_id DESC LIMIT ?3) AS mine) WHERE latest > 0 ORDER BY latest DESC LIMIT ?3",
        call.user(), concat("[", join(partners, ","), "]"), MOST_LISTED_CHATS);
    Value items = Value::list();
    for (const Row& row : chats) {
        if (!row.flag("twosome")) {
            items.push(Value::record({{"itemType", "conference"}, {"id", row.id("other")}}));
        } else {
            Value user = call.records().user(row.id("other"));
            user.set("itemType", "user");
            items.push(user);
        }
    }
    return items;
}

// The conferences and groups that the caller shares with all the users listed and that hold messages, which alone a
// client shows: the latest of them, since a contact may make conferences with him without end.
Value getConferenceHistoryToUsers(Call& call) {
    std::set<Id> wanted{call.user()};
    for (const Value& id : call[0].items())
        wanted.insert(id.toId());
    Value records = Value::list();
    for (const Id conversation : call.db.ids(
             "SELECT id FROM (SELECT conversation_id AS id FROM conversation_members AS his WHERE user_id = ?1 AND "
             "EXISTS (SELECT 1 FROM chat_messages WHERE conversation_id = his.conversation_id) AND "
             "(SELECT count(*) FROM conversation_members WHERE conversation_id = his.conversation_id AND user_id IN "
             "(SELECT value FROM json_each(?2))) = ?3 ORDER BY conversation_id DESC LIMIT ?4) ORDER BY id",
             call.user(), concat("[", join(wanted, ","), "]"), static_cast<std::int64_t>(wanted.size()), MOST_SHARED)) {
        const std::set<Id> members = conversationMembers(call.db, conversation);
        Value users = Value::list();
        for (const Id member : members)
            if (member != call.user() && call.access.knows(call.user(), member))
                users.push(call.records().user(member));
        const Value messages = page(call.db.rows("SELECT * FROM chat_messages WHERE conversation_id = ? "
                                                 "ORDER BY id DESC LIMIT ?",
                                                 conversation, DEFAULT_PAGE),
                                    0)["messages"];
        records.push(Value::record({{"id", conversation}, {"members", users}, {"messages", messages}}));
    }
    return records;
}

// A group's message comes from a member, about himself, to members; a conference's only within the call.
Value messageRelay(Call& call, const Value& data, Id recipient) {
    if (data["created"].isUndefined())
        return call.calls.together(call.user(), recipient) ? data : Value();
    const Id group = data["id"].toId();
    if (!isChatGroup(call.db, group) || !call.access.takesPartIn(call.user(), group) ||
        !call.access.takesPartIn(recipient, group))
        return {};
    Value relayed = data;
    relayed.set("creatorId", call.user());
    return relayed;
}

// The messages that waited for him are in the start-up record, so his channel need not bring them again.
void handOverWaiting(Call& call, Value& data) {
    Value messages = Value::list();
    for (const Row& row : latestWaiting(call))
        messages.push(entryOf(row));
    // Most sign-ins find nothing waiting, and read their record beside the writer.
    if (messages.size() > 0)
        call.db.run("UPDATE chat_messages SET delivered = 1 WHERE recipient_id = ? AND NOT delivered", call.user());
    Value messenger = data["messenger"];
    messenger.set("messages", messages);
    data.set("messenger", messenger);
}

} // namespace

void addChatHandlers(Api& api) {
    api.operation("sendMessage", sendMessage);
    api.method("Service_Chat.sendOfflineChatMessage", sendOfflineChatMessage);
    api.method("Service_Chat.getTwosomeHistory", getTwosomeHistory);
    api.method("Service_Chat.getConferenceHistory", getConferenceHistory);
    api.method("Service_Chat.addMessage", addMessage);
    api.method("Service_Chat.getMergedHistory", getMergedHistory);
    api.method("Service_Chat.getConferenceHistoryToUsers", getConferenceHistoryToUsers);
    api.relay("message", messageRelay);
    api.startupSection(handOverWaiting);
    api.onOnline(deliverWaiting);
}

} // namespace qb::service
