/*
 * Runs real journeys through the messenger with several clients against one service, and checks
 * them by what each client shows or sounds and by what the database holds. A test signs in users
 * of a shared team, opens the contacts or a chat, acts in one client and then waits for the effect
 * in another. Those waits also keep the order: what a client sees or hears proves that a step has
 * arrived before the next step or count relies on it. Two tests put a port gate in front of one
 * client's rtmp channel, so that it can be cut while the other client stays connected.
 */
#include "journeys/contact_steps.h"
#include "journeys/navigation_steps.h"
#include "service/store/database.h"
#include "support/journey.h"
#include "support/port_gate.h"

#include <regex>

namespace qb::test {
namespace {

using namespace testing;

// In the unit that advanceClock takes. Moving Bob's clock by this much lets the first test expect
// him back on the channel without waiting that long.
constexpr double CHANNEL_RECONNECTION = 5'000;

struct MessengerJourney : Journey, ContactSteps {
    // Looks for a part, because the board's text also holds the clock times of the messages and
    // not just the line written.
    static void seesOnBoard(Client& client, const std::string& text) { client.sees(part(text).in("chatBoard")); }
    /// Writes a line and sees it on his own board.
    static void says(Client& client, const std::string& text) {
        // Tests call write alone when the line must not reach the writer's board, or when they
        // look for it elsewhere.
        write(client, text);
        seesOnBoard(client, text);
    }
    /// Creates a chat group of those users, which then shows among his users.
    static void createGroup(Client& client, const std::string& name, std::initializer_list<const char*> members) {
        // Needs the contacts on screen, so callers open them or a chat first.
        client.click(tip("Create chat group"));
        client.fill(named("groupName"), name);
        for (const char* member : members)
            pick(client, member, "usersTab");
        client.click("Add users");
        // Waiting for the new row lets the caller go on at once. The group is then also the
        // creator's open chat: a says straight after this lands in the group without a pick.
        client.sees(Target(name).in("usersTab"));
    }

    // Base classes are built before members, so the service can be used here. GoogleTest makes a
    // new fixture for each test, so each one gets its own call of addTeam.
    Team team = service.addTeam();
};

TEST_F(MessengerJourney, AChatComesBackWithItsChannelAndASecondSignInSendsTheFirstAway) {
    Client& a = signIn(team.a);
    // The gate must exist before Bob signs in, since its port goes into his start arguments. Ann
    // connects without it, so closing it cuts Bob alone.
    PortGate channel(service.port("rtmp"));
    Client& b = signIn(team.b, {.arguments = {"--rtmp", concat("rtmp://127.0.0.1:", channel.port(), "/qb")}});
    openChatWith(a, "Bob");
    write(a, "Before the cut");
    b.hears("newMessage");

    channel.close();
    a.advanceClock(FADE);
    // Proves that Bob counts as gone. If Ann wrote earlier, her line might still travel over the
    // old channel and the test would show nothing about coming back.
    a.sees(part("is now offline"));
    channel.open();
    says(a, "Are you there?");

    b.advanceClock(CHANNEL_RECONNECTION);
    b.hears("newMessage");
    b.seesNo("Internet connection temporarily lost");
    openChatWith(b, "Ann");
    seesOnBoard(b, "Before the cut");
    seesOnBoard(b, "Are you there?");
    // The line could reach Bob both as a waiting message and through the chat's history, yet it
    // must be stored once. Here id() fetches the count as a plain number.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM chat_messages WHERE text = 'Are you there?'"), 1);

    // Without a client as first argument this opens a further one for the same user, while b still
    // refers to the first, which has to show the notice.
    signIn(team.b);
    b.sees("User logged in from another location");
}

TEST_F(MessengerJourney, AMessageRingsAndBlinksAndWaitsForAnAbsentPartner) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openChatWith(a, "Bob");
    // Angle brackets, ampersand and quotes must come out as typed on the board and in the history,
    // not be taken as markup.
    says(a, "Lunch at <b>one</b> & \"two\"?");
    b.hears("newMessage");
    b.advanceClock(FADE);
    b.sees(ofClass("IconMessage"));

    b.hover(named("userName"));
    b.click("Sign out");
    b.click("OK");
    // The balloon stays for a few seconds of the wall clock, so Ann looks for it before anything waits on Bob.
    a.advanceClock(FADE);
    a.sees(part("is now offline"));
    b.sees("Sign in with email");
    says(a, "See you tomorrow");
    a.sees(named("chatInput"));
    // An emptied input means that the line was accepted even though Bob is away. A refused line
    // stays in the input, as the chat group test shows.
    EXPECT_EQ(a.textOf(named("chatInput")), "");

    // Signs in again in the same running client, so b keeps meaning the window that signed out.
    signIn(b, team.b);
    openContacts(b);
    b.advanceClock(FADE);
    // Ann, online all along, is told to him by the list that greets him.
    b.sees(icon("USER_ICON_COLOR").near("Ann").in("friendsTab"));
    b.sees(ofClass("IconMessage").near("Ann"));
    pick(b, "Ann");
    seesOnBoard(b, "Lunch at <b>one</b> & \"two\"?");
    seesOnBoard(b, "See you tomorrow");

    b.click(tip("Chat history"));
    b.sees("HISTORY ANN");
    b.sees(part("Lunch at <b>one</b> & \"two\"?").in("historyTranscript"));
    b.sees(part("See you tomorrow").in("historyTranscript"));
}

TEST_F(MessengerJourney, WhatIsWrittenWhileTheChannelIsDownGoesAsAnOfflineMessage) {
    // This time the gate stands before the writer. It stays closed to the end, so her line has to
    // reach Bob by some way other than her channel.
    PortGate channel(service.port("rtmp"));
    Client& a = signIn(team.a, {.arguments = {"--rtmp", concat("rtmp://127.0.0.1:", channel.port(), "/qb")}});
    Client& b = signIn(team.b);
    openChatWith(a, "Bob");
    channel.close();
    b.advanceClock(FADE);
    b.sees(part("is now offline"));

    says(a, "Written without a channel");
    EXPECT_EQ(a.textOf(named("chatInput")), "");
    b.hears("newMessage");
    openChatWith(b, "Ann");
    seesOnBoard(b, "Written without a channel");
    EXPECT_EQ(service.db().id("SELECT count(*) FROM chat_messages WHERE text = 'Written without a channel'"), 1);
}

TEST_F(MessengerJourney, AFriendPickedFromTheUsersStaysAFriend) {
    // Eve joins the workspace after the team was made, which puts her among the users but not
    // among the friends.
    const TestUser eve = service.addUser("Eve");
    service.grant(eve, team.company, "user");
    Client& a = signIn(team.a);
    openContacts(a);
    a.sees(Target("Eve").in("usersTab"));
    a.seesNo(Target("Eve").in("friendsTab"));
    // Alone on the service, Ann sees her own row online.
    a.sees(icon("USER_ICON_COLOR").near("Ann").in("usersTab"));

    a.click(tip("Add/Remove friend"));
    a.click("Add friend");
    a.sees("Select friend from the contacts blade.");
    pick(a, "Eve", "usersTab");
    a.sees(Target("Eve").in("friendsTab"));
    a.seesNo("Choose action");

    // A restarted client has to load its friends afresh, so Eve's row afterwards proves that the
    // choice was stored and not just drawn.
    a.restart();
    signIn(a, team.a);
    openContacts(a);
    a.sees(Target("Eve").in("friendsTab"));
}

// The dialog stays open as a hint after a choice, and its other button changes the choice.
TEST_F(MessengerJourney, TheFriendDialogsLaterChoiceReplacesTheFirst) {
    const TestUser eve = service.addUser("Eve");
    service.grant(eve, team.company, "user");
    Client& a = signIn(team.a);
    openContacts(a);
    a.click(tip("Add/Remove friend"));
    a.click("Add friend");
    a.click("Remove friend");
    pick(a, "Eve", "usersTab");
    a.seesNo("Choose action");
    a.seesNo(Target("Eve").in("friendsTab"));

    // The same in the opposite order: with Remove chosen first and Add last, the pick must now add
    // her.
    a.click(tip("Add/Remove friend"));
    a.click("Remove friend");
    a.click("Add friend");
    pick(a, "Eve", "usersTab");
    a.seesNo("Choose action");
    a.sees(Target("Eve").in("friendsTab"));
    // Bob was a friend before, and changing Eve must leave him one.
    a.sees(Target("Bob").in("friendsTab"));
}

TEST_F(MessengerJourney, TheCallBarOffersTheBlackboardAndTheCallSettingsSideBySide) {
    Client& a = signIn(team.a);
    openContacts(a);
    a.click(tip("Blackboard"));
    a.sees("Undo");
    // Checked before the click, so that the settings seen afterwards can only come from it.
    a.seesNo("MICROPHONE");
    a.click(tip("Call settings"));
    a.sees("MICROPHONE");
    a.sees("CAMERA");
}

TEST_F(MessengerJourney, ANewChatGroupBlinksForItsMemberAndBothChatInIt) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openContacts(a);
    openContacts(b);
    // Goes through the steps of createGroup one by one, to check the prompts and the count of
    // selected users on the way.
    a.click(tip("Create chat group"));
    a.sees("Select users to create group");
    a.fill(named("groupName"), "Crew");
    pick(a, "Bob", "usersTab");
    a.sees("1 user selected for group");
    a.click("Add users");
    a.seesNo("Select users to create group");
    a.sees(Target("Crew").in("usersTab"));

    // Nothing has been written yet, so the creation of the group alone must mark its row for Bob.
    b.seesFiltered(Target("Crew").in("usersTab"));
    says(a, "Welcome aboard");
    b.hears("newMessage");
    pick(b, "Crew", "usersTab");
    seesOnBoard(b, "Welcome aboard");
    write(b, "Glad to be here");
    seesOnBoard(a, "Glad to be here");
    EXPECT_EQ(service.db().id("SELECT count(*) FROM conversations WHERE is_group AND name = 'Crew'"), 1);

    // Taken out of the group behind his client's back, he may no longer write there.
    service.db().run("DELETE FROM conversation_members WHERE user_id = ? AND conversation_id = "
                     "(SELECT id FROM conversations WHERE name = 'Crew')",
                     team.b.id);
    // Not says, which would wait for the line on his own board, where it must not appear.
    write(b, "Not for the crew");
    // Wait for the refusal first. The checks for absence below would also pass if they ran before
    // the service had answered.
    b.sees("You have no permissions for this action");
    b.seesNo(part("Not for the crew").in("chatBoard"));
    b.sees(Target("Not for the crew").in("chatInput"));
    a.seesNo(part("Not for the crew").in("chatBoard"));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM chat_messages WHERE text = 'Not for the crew'"), 0);
}

TEST_F(MessengerJourney, TheHistoryLeadsToEveryStoredChatAndACallFromThereClosesIt) {
    Client& a = signIn(team.a);
    openChatWith(a, "Bob");
    says(a, "Hello Bob");
    createGroup(a, "Crew", {"Bob", "Cat"});
    says(a, "Welcome aboard");

    // Leaves the group for the chat with Bob, so that the history opens on a single partner before
    // all chats are asked for.
    pick(a, "Bob");
    a.click(tip("Chat history"));
    a.sees("HISTORY BOB");
    a.click("All chats");
    a.seesNo("HISTORY BOB");
    // The latest chat comes first, and is shown.
    a.sees(exactly("Bob, Cat").in("historyChats"));
    a.sees(part("Welcome aboard").in("historyMessages"));
    // An exact match is needed, because "Bob" is also a part of the group's entry "Bob, Cat". The
    // list names a group by its other members, not as "Crew".
    a.click(exactly("Bob").in("historyChats"));
    a.sees(part("Hello Bob").in("historyMessages"));
    a.seesNo(part("Welcome aboard").in("historyMessages"));
    a.screenshot("messenger-all-chats");

    a.click(exactly("Bob, Cat").in("historyChats"));
    a.sees(part("Welcome aboard").in("historyMessages"));
    a.click(ofClass("RendererMenuButton"));
    a.click(icon("CONFERENCE_ICON_BW"));
    a.sees("Calling");
    a.seesNo(named("historyChats"));
}

// A group's message shows at the author's moment on the clock of the account that the reader owns; what the reader
// writes himself shows on his device's clock.
TEST_F(MessengerJourney, AGroupMessageShowsOnTheClockOfTheReadersOwnAccount) {
    // Minus 300 minutes. Bogota keeps no daylight saving time, so the distance to UTC is the same
    // on whatever day the test runs.
    constexpr int BOGOTA_MINUTES = -5 * 60;
    service.db().run("UPDATE accounts SET timezone = 'America/Bogota' WHERE id = ?", team.b.account);
    const Id crew =
        service.db().insert("INSERT INTO conversations (creator_id, name, is_group) VALUES (?, 'Crew', 1)", team.a.id);
    for (const Id member : {team.a.id, team.b.id})
        service.db().run("INSERT INTO conversation_members (conversation_id, user_id, is_group) VALUES (?, ?, 1)", crew,
                         member);
    Client& a = signIn(team.a);
    // Fixes the device's clock to UTC. Otherwise the distance to the account's clock would depend
    // on the machine that runs the test.
    Client& b = signIn(team.b, {.environment = {{"TZ", "UTC"}}});
    openContacts(a);
    openContacts(b);
    pick(b, "Crew", "usersTab");
    pick(a, "Crew", "usersTab");
    write(a, "From Ann");
    // Ann's line must be on the board before Bob writes, since the first time found is taken as
    // hers and the second as his.
    seesOnBoard(b, "From Ann");
    says(b, "From Bob");

    std::vector<int> minutes;
    const std::string board = b.textOf(ofClass("TextField").in("chatBoard"));
    const std::regex clock(R"((\d{1,2}):(\d{2})(am|pm)?)");
    for (auto match = std::sregex_iterator(board.begin(), board.end(), clock); match != std::sregex_iterator();
         ++match) {
        // Turns a twelve-hour time into hours from midnight: 12:10am gives 0 and 12:10pm gives 12.
        // A time without a suffix, such as 21:05, skips this value on the next line and counts as
        // 21 * 60 + 5 = 1265.
        const int hour = std::stoi((*match)[1]) % 12 + ((*match)[3] == "pm" ? 12 : 0);
        minutes.push_back(((*match)[3].matched ? hour : std::stoi((*match)[1])) * 60 + std::stoi((*match)[2]));
    }
    // Asserts rather than expects, because the lines below read both entries and must not run with
    // fewer.
    ASSERT_EQ(minutes.size(), 2U) << board;
    // Bob writes within a minute or two of Ann.
    const int apart = ((minutes[1] - minutes[0]) % 1440 + 1440) % 1440;
    // The remainder is brought into 0 to 1439, so midnight between the two clocks does no harm. If
    // Ann writes at 02:00 UTC, Bob sees 21:00, which is 1260; his own line at 02:01 is 121. The
    // difference of -1139 becomes 301, within 300 to 302.
    EXPECT_GE(apart, -BOGOTA_MINUTES) << board;
    EXPECT_LE(apart, -BOGOTA_MINUTES + 2) << board;
}

TEST_F(MessengerJourney, TheExpandedWindowChatsAndGivesItsPartsBackToTheColumn) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openChatWith(a, "Bob");
    a.click(tip("Expand messenger"));
    a.sees("Enable camera");
    // The board stands in the window, so the lent contacts show no Chat tab of their own.
    a.seesNo(named("chatTab"));
    a.screenshot("messenger-journey-expanded");
    says(a, "From the window");
    b.hears("newMessage");

    a.click(named("closeExpanded"));
    a.seesNo("Enable camera");
    // The chat that was open in the window must still be the open one when the column takes the
    // board back.
    a.sees(Target("Bob").in("chatTab"));
    seesOnBoard(a, "From the window");
    write(a, "From the column");
    openChatWith(b, "Ann");
    seesOnBoard(b, "From the window");
    seesOnBoard(b, "From the column");
}

// The expanded window shows the call's grid of its own, so the column's Video tab goes while it is open. The column
// hangs up through its call bar, and the window, which has none, through the conference button.
TEST_F(MessengerJourney, ACallShowsOneGridAndOneHangUpInTheColumnOrInTheExpandedWindow) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openChatWith(a, "Bob");
    ring(a, b);
    b.click("Accept");
    a.sees(named("videoTab"));
    a.sees(tip("Hang up"));
    a.seesNo(tip("Leave Conference"));

    a.click(tip("Expand messenger"));
    a.sees(named("closeExpanded"));
    a.seesNo(named("videoTab"));
    a.sees(tip("Leave Conference"));
    a.screenshot("messenger-journey-call-expanded");
    a.click(named("closeExpanded"));
    // Closing the window must not end the call: the tab returns, and only the hang-up below takes
    // it away.
    a.sees(named("videoTab"));
    a.seesNo(tip("Leave Conference"));
    a.click(tip("Hang up"));
    a.seesNo(named("videoTab"));
}

TEST_F(MessengerJourney, TextsShowAsTypedAndKeepTheirOrderAcrossAServiceRestart) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openChatWith(a, "Bob");
    openChatWith(b, "Ann");
    // Markup characters, right-to-left script and emoji outside the basic Unicode plane, each of
    // which can be damaged in its own way between input, storage and display.
    const std::vector<std::string> said = {"<b>not bold</b> & \"quoted\"", "שלום עולם", "party 🎉👍"};
    for (const std::string& text : said)
        write(a, text);
    // Bob must have all three before the service is killed, or a line still on its way could be
    // lost.
    for (const std::string& text : said)
        seesOnBoard(b, text);

    // Both are told that the service went away, and come back to a workplace that the stored history fills again.
    service.kill();
    service.start();
    comeBack({&a, &b});
    openChatWith(a, "Bob");
    openChatWith(b, "Ann");
    write(a, "After the restart");
    seesOnBoard(b, "After the restart");
    b.screenshot("messenger-journey-as-typed");

    std::vector<std::string> shown;
    for (const std::string& text : b.texts())
        for (const std::string& one : {said[0], said[1], said[2], std::string("After the restart")})
            if (text.find(one) != std::string::npos)
                shown.push_back(one);
    // Wants exactly these four, so a line that came back twice from history would be collected
    // twice and fail here.
    EXPECT_THAT(shown, ElementsAre(said[0], said[1], said[2], "After the restart"));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM chat_messages WHERE text = 'After the restart'"), 1);
}

TEST_F(MessengerJourney, AGroupsCreatorAddsAMemberAndTakesHimOutAgain) {
    Client& a = signIn(team.a);
    Client& c = signIn(team.c);
    openContacts(a);
    openContacts(c);
    createGroup(a, "Crew", {"Bob"});

    // With a group picked, the button below changes that group. With none picked, the same button
    // acts on the workspace, as the last test uses it.
    pick(a, "Crew", "usersTab");
    a.click(tip("Add/Remove user"));
    a.click("Add user");
    a.sees("Select users to add to group");
    pick(a, "Cat", "usersTab");
    a.sees("1 user selected for adding");
    a.click("Add users");
    a.seesNo("Select users to add to group");
    c.sees(Target("Crew").in("usersTab"));
    pick(c, "Crew", "usersTab");
    c.sees(exactly("Crew").in("chatTab"));

    a.click(tip("Add/Remove user"));
    a.click("Remove user");
    a.sees("0 users selected from group");
    pick(a, "Cat", "usersTab");
    a.click("Delete users");
    a.sees("Remove Cat from Crew?");
    a.click("OK");
    c.seesNo(Target("Crew").in("usersTab"));
    // His open chat of the group goes with it.
    c.seesNo(exactly("Crew").in("chatTab"));
    c.sees("Select user\nto chat");
    // Ann and Bob remain, as the creator has a membership row of her own.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM conversation_members m JOIN conversations g ON g.id = "
                              "m.conversation_id WHERE g.name = 'Crew'"),
              2);
}

TEST_F(MessengerJourney, AUserPickedInTheContactsLeavesTheWorkspaceOnceConfirmed) {
    Client& a = signIn(team.a);
    Client& d = signIn(team.d);
    for (Client* client : {&a, &d})
        NavigationSteps::toStudio(*client);
    // Dan has to be inside the workspace when he is removed, or his client would have nothing to
    // leave.
    d.click("Launch");
    d.sees(exactly("Launch").in("DataMenu"));
    openContacts(a);
    a.sees(Target("Dan").in("usersTab"));
    a.click(tip("Add/Remove user"));
    a.click("Remove user");
    a.sees("Select user to remove from workspace");
    pick(a, "Dan", "usersTab");
    a.sees("1 user selected for removal");
    // Names the dialog, because the button that opened it was clicked by the same words.
    a.click(Target("Remove user").in("DeleteWorkersDialog"));
    a.sees("Do you want to remove 1 user?");
    a.click("OK");
    a.seesNo(Target("Dan").in("usersTab"));
    EXPECT_EQ(
        service.db().id("SELECT count(*) FROM members WHERE place_id = ? AND user_id = ?", team.company, team.d.id), 0);
    // He was inside it, and is taken out without a click.
    d.seesNo(exactly("Studio").in("DataMenu"));
    d.seesNo(exactly("Launch").in("DataMenu"));
    // He ends up at the account above the workspace and is not signed out.
    d.sees(exactly("Ann's account").in("DataMenu"));
}

} // namespace
} // namespace qb::test
