// Calls and conferences between real clients: each camera shows its own colour and each microphone plays its own
// tone, and the other side decodes them.
#include "journeys/calls_journey.h"
#include "journeys/channel_stage.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/port_gate.h"
#include "support/sample_media.h"
#include "support/sample_tags.h"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int COLOR_TOLERANCE = 40;
constexpr Id ONE_TO_ONE = 0;
constexpr const char* NO_VIDEO = "NO VIDEO AVAILABLE";
constexpr double RECONNECT_DELAY = 5000;

void hearsTones(Client& client, const std::vector<int>& tones) {
    client.run("tones " + join(mapped(tones, [](int tone) { return concat(tone); }), " "));
}

TEST_F(CallsJourney, ACallCarriesCameraAndMicrophoneBothWaysUntilTheyAreSwitchedOff) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openChatWith(a, "Bob");
    a.click(tip("Call"));
    a.sees(part("Calling"));
    a.sees("Bob");
    b.sees(part("Incoming call from"));
    accept(b);
    openContacts(b);

    // Both start with sound only.
    hearsTones(b, {TONES[0]});
    hearsTones(a, {TONES[1]});
    a.sees(Target(NO_VIDEO).in("memberVideo"));
    b.sees(Target(NO_VIDEO).in("memberVideo"));

    a.click(tip("Cam"));
    b.seesNo(Target(NO_VIDEO).in("memberVideo"));
    b.seesColor(named("memberVideo"), CAMERA_COLORS[0], COLOR_TOLERANCE);
    a.seesColor(named("ownVideo"), CAMERA_COLORS[0], COLOR_TOLERANCE);
    a.screenshot("call-camera-on");
    b.screenshot("call-camera-seen");

    a.click(tip("Mic"));
    hearsTones(b, {});
    hearsTones(a, {TONES[1]});
    a.click(tip("Cam"));
    b.sees(Target(NO_VIDEO).in("memberVideo"));
    a.sees("Your camera is disabled");
}

TEST_F(CallsJourney, ARingEndsInARejectionAMissedCallABusyLineOrAHangUp) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    openChatWith(a, "Bob");

    ring(a, b);
    b.click("Reject");
    a.sees("Bob rejected the call");
    a.click("OK");

    ring(a, b);
    a.click("Cancel");
    b.sees("Missed call from Ann");
    b.click("OK");

    ring(a, b);
    accept(b);
    openChatWith(c, "Bob");
    c.click(tip("Call"));
    c.sees("Bob is on a call");
    c.click("OK");
    c.seesNo(part("Calling"));

    a.click(tip("Hang up"));
    b.sees("Ann has left the call");
    openContacts(b);
    b.seesNo(named("videoGrid"));
    a.seesNo(named("videoGrid"));
}

TEST_F(CallsJourney, FourHearEachOtherSeeAMemberFullScreenAndOutliveOneWhoseClientDies) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    Client& d = signIn(team.d);
    call(a, b, "Bob");
    for (const auto& [client, name] : {std::pair{&c, "Cat"}, std::pair{&d, "Dan"}})
        addToConference(a, *client, name);
    hearsTones(a, {TONES[1], TONES[2], TONES[3]});
    hearsTones(b, {TONES[0], TONES[2], TONES[3]});
    hearsTones(c, {TONES[0], TONES[1], TONES[3]});
    hearsTones(d, {TONES[0], TONES[1], TONES[2]});

    openContacts(b);
    b.click(tip("Cam"));
    a.seesCount(named("memberVideo"), 3);
    a.seesColor(named("memberVideo").near("Bob"), CAMERA_COLORS[1], COLOR_TOLERANCE);
    a.click(Target("Bob").in("memberVideo"));
    a.sees(named("conferenceVideoView"));
    a.seesColor(named("largeVideo"), CAMERA_COLORS[1], COLOR_TOLERANCE);
    a.screenshot("conference-full-screen");
    a.click(icon("DELETE_MARKER_UP").in("conferenceVideoView"));
    a.seesNo(named("conferenceVideoView"));
    a.seesColor(named("memberVideo").near("Bob"), CAMERA_COLORS[1], COLOR_TOLERANCE);

    d.kill();
    a.seesCount(named("memberVideo"), 2);
    hearsTones(a, {TONES[1], TONES[2]});
    hearsTones(b, {TONES[0], TONES[2]});
    hearsTones(c, {TONES[0], TONES[1]});
}

TEST_F(CallsJourney, TheDriverOfAConferenceLeadsTheOthersThroughTheNavigatorUntilHeStops) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    openContacts(a);
    markBobAndCat(a);
    a.screenshot("conference-marked");
    a.click(tip("Start Conference"));
    for (Client* member : {&b, &c}) {
        member->sees(part("Incoming call from"));
        accept(*member);
    }
    drive(a, {&b, &c});
    a.sees(tip("Stop driving conference"));

    a.doubleClick("Studio");
    a.sees("Launch");
    b.sees("Launch");
    c.sees("Launch");
    b.screenshot("conference-following");

    a.click(tip("Stop driving conference"));
    b.sees(part("is no longer Driving."));
    c.sees(part("is no longer Driving."));
}

// A conference that ends leaves its members marked, and Start Conference is offered for them as soon as the column
// has heard of the end, without another click.
TEST_F(CallsJourney, AConferenceThatStopsIsOfferedAgainAtOnceAndStartsAgain) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    openContacts(a);
    openContacts(b);
    markBobAndCat(a);
    for (int round = 1; round <= 2; ++round) {
        startConferenceWithBobAndCat(a, b, c);
        a.sees(Target("Conference").in("usersTab"));
        a.seesNo(tip("Start Conference"));
        if (round == 2) {
            // The expanded window grows to the grid of the three, and stays within the screen.
            a.click(tip("Expand messenger"));
            a.advanceClock(FADE);
            a.sees(named("closeExpanded"));
            a.screenshot("conference-expanded");
            a.click(named("closeExpanded"));
            a.sees(named("videoTab"));
        }

        // The caller leaves first; the two others go on until the second of them hangs up too.
        a.click(tip("Call"));
        a.seesNo(named("videoGrid"));
        EXPECT_TRUE(a.shows(tip("Start Conference"))) << "round " << round;
        if (round == 1)
            a.screenshot("conference-stopped");
        b.click(tip("Hang up"));
        for (Client* member : {&b, &c})
            member->seesNo(named("videoGrid"));
    }
}

int occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

// The second conference of the same three takes up the chat of the first once the service has found it. The lines
// of the members who joined before that answer, and what was written meanwhile, stay in it, each once and in order.
// In the second round Ann's gateway holds that answer until both members have joined and her board shows the
// conference, which must then follow the answer to the first round's chat.
TEST_F(CallsJourney, AConferenceHeldAgainKeepsEveryLineOfItsChatOnceAndInOrder) {
    PortGate gateway(service.port("domain"));
    Client& a = signIn(team.a, {.arguments = {"--domain", concat("127.0.0.1:", gateway.port())}});
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    openContacts(a);
    openContacts(b);
    markBobAndCat(a);
    const Target board = ofClass("TextField").in("chatBoard");
    const auto boardShows = [&](int rounds) {
        a.waitUntil(
            [&] {
                const std::string text = a.textOf(board);
                return occurrences(text, "Bob joined the conference") == rounds &&
                       occurrences(text, "Cat joined the conference") == rounds;
            },
            concat("the joins of ", rounds, " rounds on the board"));
    };
    const auto hangUp = [&] {
        a.click(tip("Call"));
        a.seesNo(named("videoGrid"));
        b.click(tip("Hang up"));
        for (Client* member : {&b, &c})
            member->seesNo(named("videoGrid"));
    };
    for (int round = 1; round <= 2; ++round) {
        a.click(tip("Start Conference"));
        for (Client* member : {&b, &c})
            member->sees(part("Incoming call from"));
        if (round == 2)
            gateway.hold();
        for (Client* member : {&b, &c})
            member->click("Accept");
        // The conference is the chat unless a contact is: the caption of the Chat tab names it.
        a.sees(Target("Conference").in("usersTab"));
        if (round == 2) {
            boardShows(1);
            gateway.release();
        }
        a.advanceClock(FADE);
        if (a.count(exactly("Conference")) == 1)
            a.click(Target("Conference").in("usersTab"));
        a.seesCount(exactly("Conference"), 2);
        boardShows(round);
        a.click(named("chatInput"));
        a.type(concat("round ", round));
        a.key("enter");
        a.advanceClock(CLICK_WINDOW);
        a.sees(part(concat("round ", round)).in("chatBoard"));
        if (round == 1)
            hangUp();
    }
    const std::string text = a.textOf(board);
    const auto last = [&](const std::string& line) { return text.rfind(line); };
    EXPECT_EQ(occurrences(text, "round 1"), 1) << text;
    EXPECT_EQ(occurrences(text, "round 2"), 1) << text;
    EXPECT_LT(text.find("round 1"), text.find("Bob joined the conference", text.find("round 1"))) << text;
    EXPECT_LT(std::max(last("Bob joined the conference"), last("Cat joined the conference")), text.find("round 2"))
        << text;
    // Both rounds are stored with the one conversation.
    const auto storedWith = [&](const char* said) {
        return service.db().id("SELECT conversation_id FROM chat_messages WHERE text = ?", said);
    };
    a.waitUntil([&] { return storedWith("round 2") != 0; }, "the second round's message stored");
    EXPECT_EQ(storedWith("round 2"), storedWith("round 1"));
}

// A call has no chat of its own: its two users chat as they do outside it, and the service keeps that with their chat.
TEST_F(CallsJourney, TheChatOfACallIsTheTwoUsersOwnAndIsKeptWithIt) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    call(a, b, "Bob");
    openContacts(b);
    const std::string said = "can you see the cut?";
    a.click(named("chatInput"));
    a.type(said);
    a.key("enter");
    a.advanceClock(CLICK_WINDOW);
    b.sees(part(said).in("chatBoard"));
    const auto kept = [&] {
        return service.db().id("SELECT count(*) FROM chat_messages WHERE sender_id = ? AND recipient_id = ? AND "
                               "text = ? AND conversation_id IS NULL",
                               team.a.id, team.b.id, said);
    };
    a.waitUntil([&] { return kept() == 1; }, "the message kept with the chat of the two");
}

// Cat's client dies after Ann has picked him, so the conference that she starts finds him offline ten seconds in: he
// loses his tile and stays a member, and once he is back she calls him in again.
TEST_F(CallsJourney, AMemberFoundOfflineLosesHisTileAndIsCalledInAgainOnceBack) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    callBobAndCatWhoseClientDied(a, b, c);
    accept(b);
    a.seesCount(named("memberVideo"), 2);
    a.advanceClock(OFFLINE_CHECK);
    a.seesCount(named("memberVideo"), 1);
    a.sees(Target("Bob").in("memberVideo"));

    Client& back = signIn(team.c);
    a.sees(icon("USER_ICON_COLOR").near("Cat"));
    ringIntoCall(a, back, "Cat");
    back.click("Accept");
    // The two in the call make it the chat, with the lines of Cat's going and coming.
    a.sees(Target("Cat joined the conference").in("chatBoard"));
    const std::string text = a.textOf(ofClass("TextField").in("chatBoard"));
    EXPECT_LT(text.find("Cat is offline, was removed from conference"), text.find("Cat joined the conference")) << text;
}

// Cat is offline when Ann calls her and Bob, and Bob turns the call down: it rings on for Cat until she is found
// offline, and then ends, since nobody waits for those found offline alone.
TEST_F(CallsJourney, ACallThatRingsOnlyForMembersFoundOfflineEnds) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    callBobAndCatWhoseClientDied(a, b, c);
    a.seesCount(named("memberVideo"), 2);
    b.click("Reject");
    a.seesCount(named("memberVideo"), 1);
    a.sees(part("Calling"));
    a.advanceClock(OFFLINE_CHECK);
    // Told once the call has stopped ringing.
    a.sees("Bob rejected the call");
    a.seesNo(part("Calling"));
    a.click("OK");
    a.seesNo(named("videoGrid"));
    a.screenshot("conference-rang-for-nobody");
}

// Cat is in before Bob answers, so the caller's grid already shows a tile for Bob when he turns the call down.
TEST_F(CallsJourney, AnInviteeWhoTurnsTheConferenceDownLeavesNoTileBehind) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    openContacts(a);
    markBobAndCat(a);
    a.click(tip("Start Conference"));
    c.sees(part("Incoming call from"));
    c.click("Accept");
    a.sees(Target("Cat").in("memberVideo"));
    b.sees(part("Incoming call from"));
    b.click("Reject");
    a.sees("Bob rejected the call");
    a.click("OK");
    a.seesCount(named("memberVideo"), 1);
}

// The contact rows that a person sees marked in the friends and the users tab: a marked row's edge takes the accent.
int markedContacts(Client& client) {
    constexpr Color ACCENT = 0x48B7F1;
    client.run("leave");
    int marked = 0;
    for (const char* rows : {"ContactsFriendsRenderer", "ContactsWorkersRenderer"})
        for (int row = 1; row <= client.count(ofClass(rows)); ++row)
            marked += client.colorAt(ofClass(rows).nth(row).at(0.01, 0.5)) == ACCENT ? 1 : 0;
    return marked;
}

// When a call grows past two, its conference is the one chat of every member: each contact list marks its row alone,
// the chat shows its lines, and the blackboard is shared with all. Another user's coming online changes none of it.
TEST_F(CallsJourney, ACallThatGrowsIntoAConferenceBecomesTheChatOfEveryMember) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    call(a, b, "Bob");
    pick(a, "Cat");
    // Cat is marked in both tabs, and so is all that the caller has picked.
    EXPECT_EQ(markedContacts(a), 2);
    a.click(tip("Add user to conference call"));
    c.sees(part("Incoming call from"));
    accept(c);
    openContacts(b);
    openContacts(c);
    const struct {
        Client* client;
        std::vector<std::string> others;
    } members[] = {{&a, {"Bob", "Cat"}}, {&b, {"Ann", "Cat"}}, {&c, {"Ann", "Bob"}}};
    const auto eachHasTheConferenceAlone = [&](const std::string& when) {
        for (const auto& [client, others] : members) {
            for (const std::string& other : others)
                client->sees(Target(other + " joined the conference").in("chatBoard"));
            client->sees(icon("CONFERENCE_ICON_BLUE_EMBED").in("usersTab"));
            EXPECT_EQ(markedContacts(*client), 0) << when << ", the member who sees " << join(others, " and ");
        }
    };
    eachHasTheConferenceAlone("grown");
    b.screenshot("conference-grown-from-a-call");

    signIn(team.d);
    for (const auto& [client, others] : members)
        client->sees(icon("USER_ICON_COLOR").near("Dan"));
    eachHasTheConferenceAlone("after Dan came online");
    for (const auto& [client, others] : members) {
        client->click(tip("Blackboard"));
        client->sees(part("Shared with "));
        for (const std::string& other : others)
            EXPECT_NE(client->textOf(part("Shared with ")).find(other), std::string::npos) << join(others, " and ");
    }
    // What one of them draws there reaches the others.
    a.drag(named("board").at(0.2, 0.5), named("board").at(0.6, 0.5));
    a.advanceClock(1000);
    for (Client* other : {&b, &c})
        other->waitUntil([&] { return !looksLike(other->colorAt(named("board").at(0.4, 0.5)), 0x000000); },
                         "Ann's stroke");

    // The blackboard's tab has no header of its own: its toggle is lit while it is shown, also when the leader
    // brought it forward.
    for (Client* client : {&a, &b}) {
        client->click("ACTIVITY");
        client->sees(icon("BLACK_BOARD_MESSENGER_ICON_CLASS"));
    }
    drive(a, {&b});
    a.click(tip("Blackboard"));
    b.sees(part("Shared with "));
    b.sees(icon("BLACK_BOARD_MESSENGER_ICON_BW_CLASS"));
    b.screenshot("conference-blackboard-following");
}

// A conference that grows past the members of its stored conversation is given another one, and its board goes
// along: what the first members drew, in their call of two and in the conference, stays on their boards and reaches
// each member who joins later.
TEST_F(CallsJourney, WhatAConferenceDrewStaysOnItsBlackboardWhenAnotherMemberJoins) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    Client& d = signIn(team.d);
    const Target middle = named("board").at(0.4, 0.5);
    const auto showsAnnsStroke = [&](Client& client, const std::string& when) {
        client.waitUntil([&] { return !looksLike(client.colorAt(middle), 0x000000); }, "Ann's stroke " + when);
    };
    // In their call of two, the blackboard is Ann's and Bob's own.
    const Target high = named("board").at(0.4, 0.25);
    const auto showsTheCallsStroke = [&](Client& client, const std::string& when) {
        client.waitUntil([&] { return !looksLike(client.colorAt(high), 0x000000); }, "the call's stroke " + when);
    };
    call(a, b, "Bob");
    openContacts(b);
    for (Client* client : {&a, &b}) {
        client->click(tip("Blackboard"));
        client->sees(part("Shared with "));
    }
    a.drag(named("board").at(0.2, 0.25), named("board").at(0.6, 0.25));
    a.advanceClock(1000);
    showsTheCallsStroke(b, "drawn");
    addToConference(a, c, "Cat");
    openContacts(c);
    for (const auto& [client, others] : {std::pair{&a, "Bob"}, std::pair{&b, "Ann"}, std::pair{&c, "Ann"}})
        client->sees(Target(std::string(others) + " joined the conference").in("chatBoard"));
    // The board is shown anew from what the service keeps of it. Cat's account gives her no other tab to go to.
    const auto reopenBoard = [&](Client& client) {
        client.click("ACTIVITY");
        client.seesNo(part("Shared with "));
        client.click(tip("Blackboard"));
        client.sees(part("Shared with "));
    };
    c.click(tip("Blackboard"));
    for (Client* client : {&a, &b, &c})
        client->sees(part("Shared with "));
    showsTheCallsStroke(c, "on the board of the member who joined the call");
    a.drag(named("board").at(0.2, 0.5), named("board").at(0.6, 0.5));
    a.advanceClock(1000);
    for (Client* client : {&a, &b, &c})
        showsAnnsStroke(*client, "drawn");
    for (Client* client : {&a, &b}) {
        reopenBoard(*client);
        showsAnnsStroke(*client, "kept");
        showsTheCallsStroke(*client, "kept in the conference");
    }

    addToConference(a, d, "Dan");
    // Picking Dan to add him made him Ann's partner; the conference's row makes it the conference again.
    a.click(Target("Conference").in("usersTab"));
    for (Client* client : {&a, &b, &c})
        client->sees(Target("Dan joined the conference").in("chatBoard"));
    openContacts(d);
    d.click(tip("Blackboard"));
    d.sees(part("Shared with "));
    showsAnnsStroke(d, "on the board of the member who joined last");
    showsTheCallsStroke(d, "on the board of the member who joined last");
    d.screenshot("conference-blackboard-grown");
    showsAnnsStroke(c, "once Dan joined");
    for (Client* client : {&a, &b}) {
        reopenBoard(*client);
        showsAnnsStroke(*client, "kept once Dan joined");
    }
}

Value relay(Id from, const std::string& type, Id to, const Value& data) {
    return Value::list({from, type, Value::list({to}), data});
}

TEST_F(CallsJourney, AnOutsiderCanNeitherJoinNorLeadNorWatchACall) {
    ServiceClient ann(service, team.a);
    ServiceClient bob(service, team.b);
    ServiceClient cat(service, team.c);
    const Id a = team.a.id;
    const Id b = team.b.id;
    const Id c = team.c.id;
    const auto send = [](ServiceClient& client, const Value& relay) { client.operate("notifyOthers", relay.items()); };
    send(ann, relay(a, "startConference", b, Value::record({{"id", ONE_TO_ONE}, {"members", Value::list({a, b})}})));
    send(bob, relay(b, "joinConference", a, Value::record({{"id", ONE_TO_ONE}})));
    EXPECT_EQ(bob.next("relay")["type"], "startConference");
    EXPECT_EQ(ann.next("relay")["type"], "joinConference");

    // Each of these reaches a member only after what the members send later, or never.
    send(cat, relay(c, "leaderVoting", b, Value::record({{"from", c}, {"userId", c}, {"type", "leaderVoting"}})));
    send(cat, relay(c, "conferenceLeaderChanged", b, Value::record({{"itemID", c}, {"isConfLeader", true}})));
    send(cat, relay(c, "addNewUserToConference", b, Value::record({{"id", ONE_TO_ONE}, {"newMember", c}})));
    send(cat, relay(c, "joinConference", a, Value::record({{"id", ONE_TO_ONE}})));
    send(cat, relay(c, "userRejectConf", a, Value::record({{"rejected", b}})));
    send(ann, relay(a, "leaderVoting", b, Value::record({{"from", a}, {"userId", a}, {"type", "leaderVoting"}})));
    send(bob, relay(b, "conferenceModeChange", a, Value::record({{"mode", "1111"}})));
    const Value toBob = bob.next("relay");
    EXPECT_EQ(toBob["from"], a);
    EXPECT_EQ(toBob["type"], "leaderVoting");
    const Value toAnn = ann.next("relay");
    EXPECT_EQ(toAnn["from"], b);
    EXPECT_EQ(toAnn["type"], "conferenceModeChange");

    // A watcher's connection takes the place of his channel.
    const std::string camera = concat("outgoing", a, "_", ONE_TO_ONE);
    const auto outsiders = make<StreamProbe>(channelWatcher(cat, c));
    outsiders->play(camera);
    EXPECT_TRUE(outsiders->hears(RtmpStatus::PLAY_FAILED));
    const auto members = make<StreamProbe>(channelWatcher(bob, b));
    members->play(camera);
    EXPECT_TRUE(members->hears(RtmpStatus::PLAY_STREAM_NOT_FOUND));
}

// As from a client that publishes again before the service has seen its older stream die: the owner stays in his call,
// and his watcher watches on. Only the end of his last publication takes him out.
TEST_F(CallsJourney, ACameraPublishedAgainKeepsItsOwnerInTheCallAndItsWatcherWatching) {
    ServiceClient ann(service, team.a);
    ServiceClient bob(service, team.b);
    const Id a = team.a.id;
    const Id b = team.b.id;
    bob.operate(
        "notifyOthers",
        relay(b, "startConference", a, Value::record({{"id", ONE_TO_ONE}, {"members", Value::list({a, b})}})).items());
    EXPECT_EQ(ann.next("relay")["type"], "startConference");
    const auto anns = channelWatcher(ann, a);
    anns->ask("notifyOthers", relay(a, "joinConference", b, Value::record({{"id", ONE_TO_ONE}})).items());
    EXPECT_EQ(bob.next("relay")["type"], "joinConference");

    const std::string camera = concat("outgoing", a, "_", ONE_TO_ONE);
    const auto first = publishing(anns, camera);
    ASSERT_TRUE(first->hears(RtmpStatus::PUBLISH_START));
    const auto bobs = channelWatcher(bob, b);
    const auto watcher = playing(bobs, camera);
    ASSERT_TRUE(watcher->hears(RtmpStatus::PLAY_START));

    const auto second = publishing(anns, camera);
    ASSERT_TRUE(second->hears(RtmpStatus::PUBLISH_START));
    EXPECT_TRUE(first->hears(RtmpStatus::PUBLISH_BAD_NAME));
    EXPECT_TRUE(playing(bobs, camera)->hears(RtmpStatus::PLAY_START)) << "she is still in the call";
    second->sendTag(interFrame(40));
    second->sendTag(keyFrame(80));
    ASSERT_TRUE(watcher->receives(keyFrame(80)));
    EXPECT_THAT(watcher->codes, IsEmpty()) << "nothing ended for him";
    EXPECT_THAT(watcher->tags, ElementsAre(keyFrame(80))) << "a frame of another picture is no use to him";

    second->close();
    EXPECT_TRUE(watcher->hears(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
    EXPECT_TRUE(playing(bobs, camera)->hears(RtmpStatus::PLAY_FAILED)) << "she has left";
}

/// The number of the user's channel that arrived `nth`, counted from 1, as the presence log names it.
std::string channelNumber(const std::string& log, Id user, int nth) {
    const std::regex arrival(concat("arrive: user ", user, ", channel (\\d+),"));
    for (std::sregex_iterator found(log.begin(), log.end(), arrival), end; found != end; ++found)
        if (--nth == 0)
            return (*found)[1];
    return {};
}

// Bob's first client was in a conference when its link died unnoticed, and he signed in again on a new one. The
// service sees that link go only once Ann's call with the new client is under way: the old camera goes with it, and
// Bob stays in the call.
TEST_F(CallsJourney, TheEndOfAReplacedClientsCameraLeavesItsUserInHisNewCall) {
    ServiceClient ann(service, team.a);
    ServiceClient first(service, team.b);
    const Id a = team.a.id;
    const Id b = team.b.id;
    const auto firstChannel = channelWatcher(first, b);
    const auto oldCamera = publishing(firstChannel, concat("outgoing", b, "_305"));
    ASSERT_TRUE(oldCamera->hears(RtmpStatus::PUBLISH_START));

    ServiceClient bob(service, team.b);
    ann.operate(
        "notifyOthers",
        relay(a, "startConference", b, Value::record({{"id", ONE_TO_ONE}, {"members", Value::list({a, b})}})).items());
    EXPECT_EQ(bob.next("relay")["type"], "startConference");
    bob.operate("notifyOthers", relay(b, "joinConference", a, Value::record({{"id", ONE_TO_ONE}})).items());
    EXPECT_EQ(ann.next("relay")["type"], "joinConference");

    // Once its leave is logged, whatever its camera's end did is done.
    const std::string log = service.stateFolder() + "/presence.log";
    const std::string channel = channelNumber(readFile(log), b, 2);
    ASSERT_FALSE(channel.empty()) << readFile(log);
    firstChannel->close();
    ASSERT_TRUE(EventLoop::runUntil(
        [&] { return containsText(readFile(log), concat("leave: user ", b, ", channel ", channel, ",")); }));
    ann.operate("notifyOthers",
                relay(a, "conferenceModeChange", b, Value::record({{"id", ONE_TO_ONE}, {"mode", "1111"}})).items());
    EXPECT_EQ(bob.next("relay")["type"], "conferenceModeChange") << "they are still in their call";
}

// Ann's channel drops in the middle of a conference. Its streams went with the link, so it ends for her with a word,
// and the two others see her leave and go on together. Once her channel is back she is online for them again.
TEST_F(CallsJourney, AConferenceEndsWithAWordForAMemberWhoseChannelDropsAndGoesOnForTheOthers) {
    PortGate channel(service.port("rtmp"));
    Client& a = signIn(team.a, {.arguments = {"--rtmp", concat("rtmp://127.0.0.1:", channel.port(), "/qb")}});
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    openContacts(a);
    openContacts(b);
    markBobAndCat(a);
    startConferenceWithBobAndCat(a, b, c);
    hearsTones(b, {TONES[0], TONES[2]});

    // The balloon of her leaving lasts a few seconds of Bob's clock, and the one of her going offline comes in over it
    // as soon as her picture has come, before a busy client may look again; so Bob looks for what stays: her tile goes
    // and Cat's stays.
    channel.close();
    a.sees("The connection to the server was lost, and the conference has ended.");
    // Her client tries the channel again a few seconds after it dropped, answered or not, so it is open by then.
    channel.open();
    a.seesNo(named("videoGrid"));
    a.seesNo(part("has left the call"));
    a.screenshot("conference-link-lost");
    a.click("OK");
    b.seesCount(named("memberVideo"), 1);
    b.sees(Target("Cat").in("memberVideo"));
    hearsTones(b, {TONES[2]});
    hearsTones(c, {TONES[1]});

    a.advanceClock(RECONNECT_DELAY);
    b.sees(icon("USER_ICON_COLOR").near("Ann"));
    hearsTones(b, {TONES[2]});
}

// The same for a call: it ends for both, for Bob as a hang-up, and they can call each other again once her channel is
// back.
TEST_F(CallsJourney, ACallEndsWithAWordForTheUserWhoseChannelDropsAndCanBeMadeAgain) {
    PortGate channel(service.port("rtmp"));
    Client& a = signIn(team.a, {.arguments = {"--rtmp", concat("rtmp://127.0.0.1:", channel.port(), "/qb")}});
    Client& b = signIn(team.b);
    call(a, b, "Bob");
    openContacts(b);
    hearsTones(b, {TONES[0]});

    channel.close();
    b.sees("Ann has left the call");
    a.sees("The connection to the server was lost, and the call has ended.");
    a.seesNo(part("has left the call"));
    a.click("OK");
    channel.open();
    a.advanceClock(RECONNECT_DELAY);
    b.sees(icon("USER_ICON_COLOR").near("Ann"));

    // Bob calls, since what reaches Ann comes over her channel once it is up again.
    pick(b, "Ann");
    ring(b, a);
    a.click("Accept");
    hearsTones(b, {TONES[0]});
    hearsTones(a, {TONES[1]});
}

TEST_F(CallsJourney, ACallToAUserWhoseClientDiedAndCameBackJoinsBoth) {
    callBobWhoseClientDied(Noticed::AtOnce);
}

TEST_F(CallsJourney, ACallToAUserWhoseDeadClientIsNoticedOnlyAfterHeCameBackJoinsBoth) {
    callBobWhoseClientDied(Noticed::AfterTheNewSignIn);
}

TEST_F(CallsJourney, ACallToAUserWhoseDeadClientIsNoticedWhileItRingsJoinsBoth) {
    callBobWhoseClientDied(Noticed::WhileItRings);
}

TEST_F(CallsJourney, ACallToAUserWhoseDeadClientIsNoticedOnlyOnceTheyTalkGoesOn) {
    callBobWhoseClientDied(Noticed::OnceTheyTalk);
}

} // namespace

// Bob's client dies without signing out and he signs in again on a new one. A link that went dead elsewhere may be
// noticed long after, which a stopped process stands for: the service then sends the old client "anotherClient", and
// the new arrival is the only word of Bob that Ann hears. Ann's call joins both either way, and Bob is never offline
// for her once his new client is in.
void CallsJourney::callBobWhoseClientDied(Noticed noticed) {
    Client& a = signIn(team.a);
    Client& dead = signIn(team.b);
    openContacts(a);
    if (noticed == Noticed::AtOnce) {
        dead.kill();
        a.sees(icon("USER_ICON_BW").near("Bob"));
    } else {
        ::kill(dead.processId(), SIGSTOP);
    }
    Client& b = signIn(team.b);
    a.sees(icon("USER_ICON_COLOR").near("Bob"));
    if (noticed == Noticed::AfterTheNewSignIn)
        dead.kill();

    pick(a, "Bob");
    a.click(tip("Call"));
    a.sees(part("Calling"));
    b.sees(part("Incoming call from"));
    if (noticed == Noticed::WhileItRings)
        dead.kill();
    accept(b);
    a.seesNo(part("Calling"));
    hearsTones(a, {TONES[2]});
    hearsTones(b, {TONES[0]});
    if (noticed == Noticed::OnceTheyTalk)
        dead.kill();

    // Once the service has seen the dead link go, the log tells whether it took Bob offline.
    if (noticed != Noticed::AtOnce) {
        const std::string log = service.stateFolder() + "/presence.log";
        const std::string left = concat("leave: user ", team.b.id, ", channel ");
        a.waitUntil([&] { return containsText(readFile(log), left); }, "the service to see the dead link go");
        EXPECT_FALSE(containsText(readFile(log), concat("offline: user ", team.b.id))) << readFile(log);
    }
    a.advanceClock(OFFLINE_CHECK);
    a.sees(tip("Hang up"));
    a.sees(icon("USER_ICON_COLOR").near("Bob"));
    a.seesNo(part("is now offline"));
    hearsTones(a, {TONES[2]});
}

} // namespace qb::test
