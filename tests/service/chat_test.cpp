/*
 * Runs a real service process for each test and checks how it stores, orders and delivers chat
 * messages between two users and within conferences. Clients act by two routes: operate, whose
 * effect the other side sees as a push, and data or status, which give back an answer. Pushes
 * arrive on their own time, so a test takes an expected one with next, and often makes one more
 * call on the same client before it reads received to show that nothing else came. Where calls
 * would be slow or would be refused, rows are written straight into the database, so these tests
 * also depend on its tables.
 */
#include "base/text.h"
#include "service/store/database.h"
#include "support/service_client.h"

#include <chrono>

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ServiceChat : public testing::Test {
protected:
    // A stored message carries its text under "name", while a push carries it under "msg", hence
    // two overloads that must not be swapped. Both keep the order they are given, which the tests
    // then compare.
    static std::vector<std::string> texts(const Value& page) {
        std::vector<std::string> texts;
        for (const Value& entry : page["messages"].items())
            texts.push_back(entry["name"].text());
        return texts;
    }
    static std::vector<std::string> texts(const std::vector<Value>& pushes) {
        std::vector<std::string> texts;
        for (const Value& push : pushes)
            texts.push_back(push["msg"].text());
        return texts;
    }
    // Ids travel as text, the claimed sender's first. Left at 0 the claim names nobody the tests
    // know, and the histories still show the session's user as the author.
    static void send(ServiceClient& from, const TestUser& to, const std::string& text, Id claimedSender = 0) {
        from.operate("sendMessage", {concat(claimedSender), concat(to.id), text});
    }
    // The two numbers are how many of the newest messages to skip and how many to take at most, so
    // a test with more than 20 messages must go by "total" instead of the page.
    Value history(ServiceClient& client, const TestUser& partner) {
        return client.data("Service_Chat.getTwosomeHistory", {partner.id, 0, 20});
    }
    // The creator is not among `members` and belongs to the group all the same: Ann names Bob
    // alone and can write to it.
    Id group(ServiceClient& creator, const std::vector<Id>& members) {
        Value ids = Value::list();
        for (const Id id : members)
            ids.push(id);
        return creator.data("Service_Chat.startConference", {ids, Value::list({"Crew", "group"})}).toId();
    }

    // The order of these members matters, as they are built from top to bottom: the process has to
    // run before users are added to it, and Ann's client needs both. They are destroyed in
    // reverse, so the client goes before the process.
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
};

TEST_F(ServiceChat, AMessageComesFromTheSessionsUserAndOnlyToAcquaintances) {
    ServiceClient bob(service, team.b), stranger(service, eve);
    // The claimed sender is a third user, so the push can name Ann only if the service takes the
    // author from her session. The text holds markup and quotes, which have to arrive unescaped.
    send(ann, team.b, "<b>hi</b> & \"bye\"", team.c.id);
    const Value push = bob.next("incomingMessage");
    EXPECT_EQ(push["from"].toId(), team.a.id);
    EXPECT_EQ(push["msg"].text(), "<b>hi</b> & \"bye\"");

    EXPECT_FALSE(stranger.operate("sendMessage", {concat(eve.id), concat(team.a.id), "psst"}));
    // This message differs from an acceptable one in its length alone, 1025 characters, so the
    // refusal cannot come from who writes to whom.
    EXPECT_FALSE(ann.operate("sendMessage", {concat(team.a.id), concat(team.b.id), std::string(1025, 'x')}));
    EXPECT_EQ(stranger.status("Service_Chat.getTwosomeHistory", {team.a.id, 0, 20}), 403);
    EXPECT_THAT(ann.received("incomingMessage"), IsEmpty());
}

TEST_F(ServiceChat, HistoryIsNewestFirstWithItsTotalAndUtcTimesThatSortAsText) {
    ServiceClient bob(service, team.b);
    for (const char* text : {"one", "two", "three"})
        send(ann, team.b, text);
    send(bob, team.a, "four");
    bob.next("incomingMessage");

    const Value page = history(ann, team.b);
    EXPECT_THAT(texts(page), ElementsAre("four", "three", "two", "one"));
    EXPECT_EQ(page["total"].toInt(), 4);
    EXPECT_EQ(page["messages"][0]["creator_id"].toId(), team.b.id);
    const std::string created = page["messages"][0]["created"].text();
    EXPECT_EQ(created.size(), 19u);
    // Equality is allowed because messages sent in quick succession may carry the same time. The
    // constant width checked above is what makes a comparison of text agree with one of times.
    EXPECT_GE(created, page["messages"][3]["created"].text());
    // Skipping one and taking two of four, three, two, one leaves three and two. Bob asks here, so
    // the page is also shown to be the same from the other side.
    EXPECT_THAT(texts(bob.data("Service_Chat.getTwosomeHistory", {team.a.id, 1, 2})), ElementsAre("three", "two"));
    // The skip and the count may be left out, and the four messages still come.
    EXPECT_EQ(bob.data("Service_Chat.getTwosomeHistory", {team.a.id})["messages"].size(), 4u);
}

TEST_F(ServiceChat, AnOfflineMessageIsStoredOnceAndHandedOverOnce) {
    // Its two copies may come in either order.
    send(ann, team.b, "first");
    // For "first" the offline copy follows the sent one, for "second" it comes before it.
    ann.data("Service_Chat.sendOfflineChatMessage", {concat(team.b.id), "first"});
    ann.data("Service_Chat.sendOfflineChatMessage", {concat(team.b.id), "second"});
    send(ann, team.b, "second");
    // The pair for "second" is complete by now, so the same text again is a new message. Five
    // calls thus store three messages: first, second, second.
    send(ann, team.b, "second");
    EXPECT_THAT(texts(history(ann, team.b)), ElementsAre("second", "second", "first"));

    // Built without a user, so that signing in and opening the channel are separate steps and each
    // can be checked for what it hands over.
    ServiceClient bob(service);
    bob.signIn(team.b);
    // This first answer of the session hands the messages over, oldest first, the reverse of a
    // history. It is kept in a variable because asking again gives an empty list.
    const Value waiting = bob.data("Service_Auth.getUserData")["messenger"]["messages"];
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_EQ(waiting[0]["creator_id"].toId(), team.a.id);
    EXPECT_EQ(waiting[0]["name"].text(), "first");
    EXPECT_EQ(bob.data("Service_Auth.getUserData")["messenger"]["messages"].size(), 0u);
    ASSERT_TRUE(bob.connect());
    // Opening the channel might set off pushes of what the sign-in already brought; this call
    // gives them time to show up before the check.
    bob.operate("getUserStatus", {team.a.id});
    EXPECT_THAT(bob.received("incomingMessage"), IsEmpty());
    EXPECT_EQ(history(bob, team.a)["total"].toInt(), 3);
}

// A contact may send without end to a user who is away, and a sign-in would carry all of it; yet whoever else wrote to
// him meanwhile is among what comes, so that his client marks that sender too.
TEST_F(ServiceChat, ASignInOrAChannelsReturnBringsTheLatestFiveHundredAndEverySendersLatest) {
    // Writes one message from Cat and then 600 from Ann. All have the same time, 0, so only the
    // order of insertion tells which is later, and Cat's is the oldest of the batch.
    const auto wait = [&] {
        service.db().run("INSERT INTO chat_messages (sender_id, recipient_id, text, created, by_channel) "
                         "VALUES (?, ?, 'from cat', 0, 1)",
                         team.c.id, team.b.id);
        service.db().run("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                         "INSERT INTO chat_messages (sender_id, recipient_id, text, created, by_channel) "
                         "SELECT ?, ?, 'message ' || i, 0, 1 FROM n",
                         team.a.id, team.b.id);
    };
    wait();
    ServiceClient bob(service);
    bob.signIn(team.b);
    const Value waiting = bob.data("Service_Auth.getUserData")["messenger"]["messages"];
    // Of the 601 waiting, the latest 500 are Ann's 101 to 600. Cat's lies before them and is added
    // as the latest of hers, which makes 501 with hers in front.
    ASSERT_EQ(waiting.size(), 501u);
    EXPECT_EQ(waiting[0]["creator_id"].toId(), team.c.id);
    EXPECT_EQ(waiting[1]["name"].text(), "message 101");
    EXPECT_EQ(waiting[500]["name"].text(), "message 600");
    // Messages 1 to 100 were left out above and do not come with a later answer either; they
    // remain in the history, whose total counts them.
    EXPECT_EQ(bob.data("Service_Auth.getUserData")["messenger"]["messages"].size(), 0u);
    EXPECT_EQ(history(bob, team.a)["total"].toInt(), 600);

    // A second batch now waits for the channel instead of the sign-in, under the same limit: Cat's
    // is taken by next, and 500 remain.
    wait();
    ASSERT_TRUE(bob.connect());
    const Value first = bob.next("incomingMessage");
    bob.operate("getUserStatus", {team.a.id});
    EXPECT_EQ(first["from"].toId(), team.c.id);
    const std::vector<Value> others = bob.received("incomingMessage");
    ASSERT_EQ(others.size(), 500u);
    EXPECT_EQ(others[0]["msg"].text(), "message 101");
}

TEST_F(ServiceChat, WhatAChannelMissedComesWithItsReturnOnceAndInOrder) {
    ServiceClient bob(service, team.b);
    send(ann, team.b, "before");
    EXPECT_EQ(bob.next("incomingMessage")["msg"].text(), "before");
    bob.operate("getUserStatus", {team.a.id});
    bob.disconnect();
    ann.next("userStatusChanged");
    for (const char* text : {"while away 1", "while away 2"})
        send(ann, team.b, text);

    // The process is killed, not stopped in order, so the two messages can arrive only if they
    // were stored by the time they were accepted.
    service.kill();
    service.start();
    ASSERT_TRUE(bob.connect());
    // A braced list is evaluated from left to right, so the first element is the push that came
    // first.
    std::vector<Value> pushes{bob.next("incomingMessage"), bob.next("incomingMessage")};
    bob.operate("getUserStatus", {team.a.id});
    EXPECT_THAT(texts(pushes), ElementsAre("while away 1", "while away 2"));
    EXPECT_THAT(bob.received("incomingMessage"), IsEmpty());
    EXPECT_NE(pushes[0]["id"], pushes[1]["id"]);

    // A second return has nothing to bring, as the pushes above count as delivered.
    bob.disconnect();
    ASSERT_TRUE(bob.connect());
    bob.operate("getUserStatus", {team.a.id});
    EXPECT_THAT(bob.received("incomingMessage"), IsEmpty());
}

TEST_F(ServiceChat, OnlyMembersWriteToAndReadAGroupAndItsRelaysNameTheirTrueAuthor) {
    ServiceClient bob(service, team.b), cat(service, team.c);
    const Id crew = group(ann, {team.b.id});
    ann.data("Service_Chat.addMessage", {crew, "to the crew"});
    bob.data("Service_Chat.addMessage", {crew, "aye"});
    EXPECT_EQ(cat.status("Service_Chat.addMessage", {crew, "let me in"}), 403);
    EXPECT_EQ(cat.status("Service_Chat.getConferenceHistory", {crew}), 403);
    const Value page = ann.data("Service_Chat.getConferenceHistory", {crew});
    EXPECT_THAT(texts(page), ElementsAre("aye", "to the crew"));
    EXPECT_EQ(page["total"].toInt(), 2);

    // The record names Cat as its author whoever sends it, so Ann's relay of it makes a false
    // claim and Cat's a true one.
    const Value relay = Value::record({{"id", crew}, {"creatorId", team.c.id}, {"message", "aye"}, {"created", 1}});
    ann.operate("notifyOthers", {team.a.id, "message", Value::list({team.b.id, team.c.id}), relay});
    // Cat's claim is true, yet she is no member of the group, so Bob must not get this relay. He
    // ends up with one, Ann's, its author corrected.
    cat.operate("notifyOthers", {team.c.id, "message", Value::list({team.b.id}), relay});
    bob.operate("getUserStatus", {team.a.id});
    const std::vector<Value> relays = bob.received("relay");
    ASSERT_EQ(relays.size(), 1u);
    EXPECT_EQ(relays[0]["data"]["creatorId"].toId(), team.a.id);
    EXPECT_THAT(cat.received("relay"), IsEmpty());

    // The group has just these two members, but a search by members passes over groups and answers
    // with another conference.
    EXPECT_NE(ann.data("Service_Chat.findConference", {Value::list({team.b.id})}).toId(), crew);
}

// The stored chats come the latest spoken in first: one-to-one chats with those he knows, groups and conferences that
// hold messages.
TEST_F(ServiceChat, TheStoredChatsComeTheLatestSpokenInFirst) {
    ServiceClient bob(service, team.b);
    const Id crew = group(ann, {team.b.id});
    // This group stays without a message and must be missing from the list below.
    group(ann, {team.b.id});
    const Id call = ann.data("Service_Chat.findConference", {Value::list({team.b.id, team.c.id})}).toId();
    send(ann, team.b, "one");
    ann.data("Service_Chat.addMessage", {call, "two"});
    send(bob, team.c, "three");
    ann.data("Service_Chat.addMessage", {crew, "four"});
    // Eve and Bob do not know each other, so sending would be refused; the row is written directly
    // to show that such a chat is left out.
    service.db().run("INSERT INTO chat_messages (sender_id, recipient_id, text, created) VALUES (?, ?, 'stranger', 0)",
                     eve.id, team.b.id);
    const Value chats = bob.data("Service_Chat.getMergedHistory");
    std::vector<std::pair<std::string, Id>> listed;
    for (const Value& chat : chats.items())
        listed.emplace_back(chat["itemType"].text(), chat["id"].toId());
    // The last words were four in the group, three with Cat, two in the call and one with Ann,
    // which gives this order.
    EXPECT_THAT(listed, ElementsAre(std::pair{"conference", crew}, std::pair{"user", team.c.id},
                                    std::pair{"conference", call}, std::pair{"user", team.a.id}));
}

// A conference is found by its members as they are now.
TEST_F(ServiceChat, TheConferenceOfACallFollowsItsMembers) {
    // Ann asks and is not in the list, since the caller counts as a member.
    const auto find = [&](std::initializer_list<Id> others) {
        Value ids = Value::list();
        for (const Id id : others)
            ids.push(id);
        return ann.data("Service_Chat.findConference", {ids}).toId();
    };
    const Id call = find({team.b.id});
    EXPECT_EQ(find({team.b.id}), call);
    ann.data("Service_Chat.addUser2Conference", {Value::list({team.c.id}), call});
    EXPECT_EQ(find({team.c.id, team.b.id}), call);
    // The call has three members since Cat joined, so it no longer fits Ann and Bob alone and a
    // new one is made.
    const Id two = find({team.b.id});
    EXPECT_NE(two, call);
    // A user who goes, as his row's removal takes his memberships with it.
    service.db().run("DELETE FROM conversation_members WHERE user_id = ?", team.c.id);
    // Without Cat both conferences consist of Ann and Bob, and the one with the lower id wins.
    EXPECT_EQ(find({team.b.id}), std::min(call, two));
    // Nothing holds all three any more, so a conference is made, with the id that follows the last
    // one.
    EXPECT_EQ(find({team.c.id, team.b.id}), two + 1);
}

// A contact may make conferences with a user without end: the history of the two holds the latest hundred that they
// share and that hold messages, which alone a client shows.
TEST_F(ServiceChat, TheConferencesThatUsersShareAreTheLatestHundredThatHoldMessages) {
    // Builds a conversation by hand, so that a test chooses its members and whether it holds a
    // message.
    const auto conversation = [&](std::initializer_list<Id> members, bool spoken) {
        const Id id = service.db().insert("INSERT INTO conversations (creator_id) VALUES (?)", team.a.id);
        for (const Id member : members)
            service.db().run("INSERT INTO conversation_members (conversation_id, user_id) VALUES (?, ?)", id, member);
        if (spoken)
            service.db().run("INSERT INTO chat_messages (sender_id, conversation_id, text, created) "
                             "VALUES (?, ?, 'hello', 0)",
                             team.a.id, id);
        return id;
    };
    const Id oldest = conversation({team.a.id, team.b.id}, true);
    for (int i = 0; i < 149; ++i)
        conversation({team.a.id, team.b.id}, true);
    const Id withCat = conversation({team.a.id, team.b.id, team.c.id}, true);
    conversation({team.a.id, team.b.id}, false);
    conversation({team.a.id, team.c.id}, true);

    ServiceClient bob(service, team.b);
    const Value shared = bob.data("Service_Chat.getConferenceHistoryToUsers", {Value::list({team.a.id, team.b.id})});
    ASSERT_EQ(shared.size(), 100u);
    // Ann and Bob share 151 that hold messages: the oldest, 149 more and the one with Cat. The
    // latest hundred leave out the first 51, so the list runs from oldest + 51 to oldest + 150.
    EXPECT_EQ(shared[0]["id"].toId(), oldest + 51);
    EXPECT_EQ(shared[99]["id"].toId(), withCat);
    EXPECT_EQ(shared[99]["members"].size(), 2u);
    EXPECT_THAT(texts(shared[0]), ElementsAre("hello"));
    // Bob is not named but must still be a member: the conference of Ann and Cat alone is left
    // out, and the one of all three remains.
    const Value withAll = bob.data("Service_Chat.getConferenceHistoryToUsers", {Value::list({team.a.id, team.c.id})});
    ASSERT_EQ(withAll.size(), 1u);
    EXPECT_EQ(withAll[0]["id"].toId(), withCat);
}

// A contact may make conferences with a user without end, and finding the one of a call holds the writer, which read
// the members of each of them in turn (3 s for these in the debug build).
TEST_F(ServiceChat, TheConferenceOfACallIsFoundAmongTwoHundredThousandInAMoment) {
    service.db().run("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                     "INSERT INTO conversations (creator_id) SELECT ? FROM n",
                     team.a.id);
    for (const Id member : {team.a.id, team.b.id})
        service.db().run("INSERT INTO conversation_members (conversation_id, user_id) SELECT id, ? FROM conversations",
                         member);
    // The members also stand in the conversation's own row as ids joined by commas, and the bulk
    // insert sets that column in one statement.
    service.db().run("UPDATE conversations SET members = ?", concat(team.a.id, ",", team.b.id));
    const Id first = service.db().id("SELECT min(id) FROM conversations");
    const Id crew = group(ann, {team.b.id, team.c.id});
    const auto find = [&](ServiceClient& client, std::initializer_list<Id> others) {
        Value ids = Value::list();
        for (const Id id : others)
            ids.push(id);
        return client.data("Service_Chat.findConference", {ids}).toId();
    };
    const auto asked = std::chrono::steady_clock::now();
    // No conference fits here: the 200,000 lack Cat, and the group with the right members does not
    // count. The search has to find that out quickly and make a new one, whose id is above the
    // group's.
    const Id made = find(ann, {team.b.id, team.c.id});
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    EXPECT_GT(made, crew);
    ServiceClient bob(service, team.b);
    EXPECT_EQ(find(bob, {team.c.id, team.a.id}), made);
    // Both have all of them.
    const auto again = std::chrono::steady_clock::now();
    // The opposite case, where 200,000 fit and the lowest id has to be picked without reading them
    // one after another.
    EXPECT_EQ(find(bob, {team.a.id}), first);
    EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::seconds(1));
}

TEST_F(ServiceChat, FriendsAreKeptAcrossARestartAndOnlyAcquaintancesBecomeOnes) {
    const TestUser fay = service.addUser("Fay");
    service.grant(fay, team.company, "user");
    EXPECT_EQ(ann.status("Service_User.addFriend", {eve.id}), 403);
    EXPECT_EQ(ann.data("Service_User.addFriend", {fay.id})["id"].toId(), fay.id);
    service.restart();
    ServiceClient again(service, team.a);
    const auto friends = [&] { return again.data("Service_Auth.getUserData")["messenger"]["friends"]; };
    // Ann's list already holds the rest of her team before she adds anyone; Fay comes last, and a
    // removal leaves the order of the others alone.
    EXPECT_EQ(friends(), Value::list({team.b.id, team.c.id, team.d.id, fay.id}));
    again.data("Service_User.deleteFriend", {team.c.id});
    EXPECT_EQ(friends(), Value::list({team.b.id, team.d.id, fay.id}));
}

} // namespace
} // namespace qb::test
