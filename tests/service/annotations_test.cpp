#include "base/text.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* FIRST = "1|255|2|1|curve|0|1:1/2:2";
constexpr const char* SECOND = "1|255|2|1|curve|0|3:3/4:4";

class ServiceAnnotations : public testing::Test {
protected:
    std::vector<std::string> texts(const Value& list) {
        std::vector<std::string> all;
        for (const Value& text : list.items())
            all.push_back(text.text());
        return all;
    }
    std::vector<std::string> contactHistory(ServiceClient& client, const TestUser& contact) {
        return texts(client.data("Service_Drawing.getBlackboardUserHistory", {contact.id}));
    }
    static std::string drawnBy(const TestUser& creator, const char* points) {
        return concat("1|255|2|", creator.id, "|curve|0|", points);
    }
    /// The push of a stroke, or of a clear, that is the board's change of that number.
    static Value stroke(const TestUser& from, const std::string& data, Id change, bool clear = false) {
        return Value::record({{"notification", "incomingBlackboardDrawing"},
                              {"from", from.id},
                              {"data", data},
                              {"clear", clear},
                              {"change", change}});
    }
    /// The number of the last change that the history of the board with that contact shows.
    static Id historyChange(ServiceClient& client, const TestUser& contact) {
        return client.call("Service_Drawing.getBlackboardUserHistory", {contact.id})["change"].toId();
    }

    // Each lets the other into his call.
    static void joinCall(ServiceClient& one, ServiceClient& other) {
        one.operate("userAddToConf", {std::to_string(one.userId()), other.userId()});
        other.operate("userAddToConf", {std::to_string(other.userId()), one.userId()});
    }

    static Id find(ServiceClient& client, std::vector<Id> others) {
        Value ids = Value::list();
        for (const Id id : others)
            ids.push(id);
        return client.data("Service_Chat.findConference", {ids}).toId();
    }
    std::vector<std::string> board(ServiceClient& client, Id conference) {
        return texts(client.data("Service_Drawing.getBlackboardConferenceHistory", {conference}));
    }
    static bool sendConf(ServiceClient& client, Id conference, std::vector<Id> to, const std::string& text) {
        Value ids = Value::list();
        for (const Id id : to)
            ids.push(id);
        return client
            .operate("sendBlackboardDrawingConf",
                     {std::to_string(client.userId()), std::to_string(conference), ids, text})
            .has_value();
    }

    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    TemporaryFolder folder;
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
};

// Every change is numbered in the order in which it is stored, and a history names the last that it shows: a push
// that the channel brings after the history is known for one that the history holds, or for one that it does not.
TEST_F(ServiceAnnotations, ABoardOfTwoKeepsItsOrderAndAClearTakesOnlyTheSendersStrokes) {
    const std::string first = drawnBy(team.a, "1:1/2:2");
    const std::string second = drawnBy(team.a, "3:3/4:4");
    const std::string hers = drawnBy(team.b, "5:5/6:6");
    // The sender named in the first argument is never believed, nor the creator named in the stroke.
    ann.operate("sendBlackboardDrawing", {std::to_string(team.b.id), std::to_string(team.b.id), first});
    bob.operate("sendBlackboardDrawing",
                {std::to_string(team.b.id), std::to_string(team.a.id), drawnBy(team.a, "5:5/6:6")});
    ann.operate("sendBlackboardDrawing", {std::to_string(team.a.id), std::to_string(team.b.id), second});
    EXPECT_FALSE(
        bob.operate("sendBlackboardDrawing", {std::to_string(team.b.id), std::to_string(team.a.id), "1|255|2|7"}))
        << "no stroke at all";
    EXPECT_THAT(bob.received("incomingBlackboardDrawing"),
                ElementsAre(stroke(team.a, first, 1), stroke(team.a, second, 3)));
    EXPECT_THAT(ann.received("incomingBlackboardDrawing"), ElementsAre(stroke(team.b, hers, 2)));
    EXPECT_THAT(contactHistory(bob, team.a), ElementsAre(first, hers, second));
    EXPECT_EQ(historyChange(bob, team.a), 3u) << "a refused stroke is no change";

    ann.operate("undoBlackboardDrawing", {std::to_string(team.a.id), std::to_string(team.b.id)});
    EXPECT_THAT(contactHistory(ann, team.b), ElementsAre(first, hers));
    EXPECT_EQ(historyChange(ann, team.b), 4u);
    ann.operate("sendBlackboardDrawing", {std::to_string(team.a.id), std::to_string(team.b.id), "", true});
    EXPECT_THAT(contactHistory(bob, team.a), ElementsAre(hers));
    EXPECT_EQ(bob.next("incomingBlackboardDrawingUndo"),
              Value::record({{"notification", "incomingBlackboardDrawingUndo"}, {"from", team.a.id}, {"change", 4}}));
    EXPECT_EQ(bob.next("incomingBlackboardDrawing"), stroke(team.a, "", 5, true));
    EXPECT_EQ(historyChange(bob, team.a), 5u);
}

TEST_F(ServiceAnnotations, StrangersShareNoBoard) {
    ServiceClient stranger(service, eve);
    EXPECT_FALSE(stranger.operate("sendBlackboardDrawing", {std::to_string(eve.id), std::to_string(team.a.id), FIRST}));
    EXPECT_FALSE(ann.operate("undoBlackboardDrawing", {std::to_string(team.a.id), std::to_string(team.a.id)}));
    EXPECT_EQ(stranger.status("Service_Drawing.getBlackboardUserHistory", {team.a.id}), 403);
    EXPECT_THAT(ann.received("incomingBlackboardDrawing"), IsEmpty());
    EXPECT_THAT(contactHistory(ann, team.b), IsEmpty());
}

TEST_F(ServiceAnnotations, AConferenceBoardReachesOnlyThoseInTheCallAndKeepsNoAnnotationLines) {
    ServiceClient cat(service, team.c);
    ServiceClient dan(service, team.d);
    const Id conference = ann.data("Service_Chat.startConference", {Value::list({team.b.id, team.c.id})}).toId();
    const std::string conf = std::to_string(conference);
    // Dan is in the call with Ann too, but the conference is not his.
    joinCall(ann, bob);
    joinCall(ann, dan);
    const Value members = Value::list({team.b.id, team.c.id});
    const auto arrow = [](Id creator) {
        return concat("ARROW CHANGE: { x1:1, y1:2, x2:3, y2:4, id:5, color:6, creatorId:", creator, ", created:7,}");
    };
    // A note's text is not escaped, so it may look like the closing fields; only the real ones name the creator.
    const auto note = [](Id creator) {
        return concat("NOTE CHANGE: { x:1, y:2, fontSize:12, name:a, id:9, color:1, width:1, height:1, creatorId:77",
                      ", id:3, color:6, width:90, height:40, creatorId:", creator, ", }");
    };
    const std::string first = drawnBy(team.a, "1:1/2:2");
    const std::string deletion = "NOTE DELETE: { id:3, }";
    for (const std::string& line : {drawnBy(team.b, "1:1/2:2"), arrow(team.b.id), note(team.b.id), deletion})
        EXPECT_TRUE(ann.operate("sendBlackboardDrawingConf", {std::to_string(team.a.id), conf, members, line}));
    for (const char* bad : {"curve", "ARROW CHANGE: { x1:1, y1:2, }", "NOTE CHANGE: { x:1, y:2, name:a, id:3, }"})
        EXPECT_FALSE(ann.operate("sendBlackboardDrawingConf", {std::to_string(team.a.id), conf, members, bad})) << bad;

    EXPECT_THAT(texts(bob.data("Service_Drawing.getBlackboardConferenceHistory", {conference})), ElementsAre(first));
    // As the sender's, whoever they name.
    EXPECT_EQ(bob.next("incomingBlackboardDrawingConf")["data"], first);
    EXPECT_EQ(bob.next("incomingBlackboardDrawingConf")["data"], arrow(team.a.id));
    EXPECT_EQ(bob.next("incomingBlackboardDrawingConf")["data"], note(team.a.id));
    const Value last = bob.next("incomingBlackboardDrawingConf");
    EXPECT_EQ(last["data"], deletion);
    // Cat is a member who is not in the call: she hears nothing live, and finds the board on opening it.
    EXPECT_THAT(cat.received("incomingBlackboardDrawingConf"), IsEmpty());
    const Value history = cat.call("Service_Drawing.getBlackboardConferenceHistory", {conference});
    EXPECT_THAT(texts(history["data"]), ElementsAre(first));
    EXPECT_EQ(history["change"], last["change"]) << "the history shows every change pushed before it";
    EXPECT_FALSE(cat.operate("sendBlackboardDrawingConf", {std::to_string(team.c.id), conf, members, SECOND}));
    // Being in a call with a member opens neither the board nor its undo, and a made-up conference is nobody's.
    const Value toAnn = Value::list({team.a.id});
    EXPECT_EQ(dan.status("Service_Drawing.getBlackboardConferenceHistory", {conference}), 403);
    EXPECT_FALSE(dan.operate("sendBlackboardDrawingConf", {std::to_string(team.d.id), conf, toAnn, SECOND}));
    EXPECT_FALSE(dan.operate("undoBlackboardDrawingConf", {std::to_string(team.d.id), conf, toAnn}));
    EXPECT_FALSE(ann.operate("sendBlackboardDrawingConf", {std::to_string(team.a.id), "987654", members, SECOND}));
    EXPECT_EQ(ann.status("Service_Drawing.getBlackboardConferenceHistory", {987654}), 403);
    EXPECT_THAT(texts(ann.data("Service_Drawing.getBlackboardConferenceHistory", {conference})), ElementsAre(first));
    EXPECT_THAT(ann.received("incomingBlackboardDrawingConf"), IsEmpty());
}

// A call that grows past the members of its conversation is found another one, whose board starts with what they
// drew; a stored conversation that is found again, or one asked for from outside the call, carries nothing.
TEST_F(ServiceAnnotations, AConversationMadeForACallThatGrewStartsWithItsBoard) {
    ServiceClient cat(service, team.c);
    ServiceClient dan(service, team.d);
    joinCall(ann, bob);
    joinCall(ann, cat);
    const auto find = [](ServiceClient& client, std::vector<Id> others) {
        Value ids = Value::list();
        for (const Id id : others)
            ids.push(id);
        return client.data("Service_Chat.findConference", {ids}).toId();
    };
    const auto board = [&](ServiceClient& client, Id conference) {
        return texts(client.data("Service_Drawing.getBlackboardConferenceHistory", {conference}));
    };
    const Id three = find(ann, {team.b.id, team.c.id});
    EXPECT_EQ(find(bob, {team.a.id, team.c.id}), three);
    const std::string hers = drawnBy(team.a, "1:1/2:2");
    const std::string his = drawnBy(team.b, "3:3/4:4");
    const Value others = Value::list({team.b.id, team.c.id});
    EXPECT_TRUE(
        ann.operate("sendBlackboardDrawingConf", {std::to_string(team.a.id), std::to_string(three), others, hers}));
    EXPECT_TRUE(bob.operate("sendBlackboardDrawingConf",
                            {std::to_string(team.b.id), std::to_string(three), Value::list({team.a.id}), his}));

    joinCall(ann, dan);
    // The new member may be the first to ask; his own earlier conversation is carried along, empty as it is.
    EXPECT_NE(find(dan, {team.a.id, team.b.id}), three);
    const Id four = find(bob, {team.a.id, team.c.id, team.d.id});
    EXPECT_NE(four, three);
    EXPECT_EQ(find(ann, {team.b.id, team.c.id, team.d.id}), four);
    EXPECT_EQ(find(dan, {team.a.id, team.b.id, team.c.id}), four);
    EXPECT_THAT(board(dan, four), ElementsAre(hers, his));
    EXPECT_THAT(board(cat, three), ElementsAre(hers, his)) << "the conversation before keeps its own board";

    // Out of the call, those who were in it find a conversation for another set of them with an empty board.
    for (ServiceClient* member : {&ann, &bob, &cat, &dan})
        EXPECT_TRUE(member->operate("userLeftConf", {std::to_string(member->userId())}));
    const Id later = find(ann, {team.b.id, team.d.id});
    EXPECT_THAT(board(ann, later), IsEmpty());
}

// Two in a call share the board of the two, which holds what they drew there before. What they draw there in the
// call goes on to the conversation that the call grows into, a new one or one they had before, and nothing of it twice.
TEST_F(ServiceAnnotations, WhatACallOfTwoDrewGoesOnToTheConversationItGrowsInto) {
    ServiceClient cat(service, team.c);
    const std::string before = drawnBy(team.a, "1:1/2:2");
    const std::string hers = drawnBy(team.a, "3:3/4:4");
    const std::string his = drawnBy(team.b, "5:5/6:6");
    const std::string again = drawnBy(team.a, "7:7/8:8");
    const auto draw = [](ServiceClient& client, const TestUser& contact, const std::string& text) {
        EXPECT_TRUE(client.operate("sendBlackboardDrawing",
                                   {std::to_string(client.userId()), std::to_string(contact.id), text}));
    };
    const auto findAll = [&] {
        std::set<Id> found;
        for (ServiceClient* member : {&cat, &ann, &bob}) {
            std::vector<Id> others;
            for (const Id id : {team.a.id, team.b.id, team.c.id})
                if (id != member->userId())
                    others.push_back(id);
            found.insert(find(*member, others));
        }
        EXPECT_EQ(found.size(), 1u);
        return *found.begin();
    };
    const auto leaveAll = [&] {
        for (ServiceClient* member : {&ann, &bob, &cat})
            member->operate("userLeftConf", {std::to_string(member->userId())});
    };
    draw(ann, team.b, before);

    joinCall(ann, bob);
    EXPECT_THAT(contactHistory(bob, team.a), ElementsAre(before));
    draw(ann, team.b, hers);
    draw(bob, team.a, his);
    joinCall(ann, cat);
    joinCall(bob, cat);
    const Id three = findAll();
    EXPECT_THAT(board(cat, three), ElementsAre(hers, his));
    // What two members of the conference draw for themselves stays theirs.
    draw(ann, team.b, again);
    draw(cat, team.a, drawnBy(team.c, "11:11/12:12"));
    EXPECT_EQ(findAll(), three);
    EXPECT_THAT(board(cat, three), ElementsAre(hers, his));
    leaveAll();

    // The three meet again: their stored conversation takes what the call of two drew this time.
    joinCall(ann, bob);
    draw(ann, team.b, drawnBy(team.a, "9:9/10:10"));
    joinCall(ann, cat);
    EXPECT_EQ(findAll(), three);
    EXPECT_THAT(board(cat, three), ElementsAre(hers, his, drawnBy(team.a, "9:9/10:10")));
    EXPECT_THAT(contactHistory(ann, team.b), ElementsAre(before, hers, his, again, drawnBy(team.a, "9:9/10:10")));
}

// The members of a call hear of the conversation found for it one by one. What one of them still sends on the board
// before goes on to the conversation's, under the conference that he named.
TEST_F(ServiceAnnotations, AStrokeSentOnTheBoardBeforeGoesOnToTheConversationFoundForTheCall) {
    ServiceClient cat(service, team.c);
    ServiceClient dan(service, team.d);
    joinCall(ann, bob);
    joinCall(ann, cat);
    joinCall(bob, cat);
    const std::string first = drawnBy(team.a, "1:1/2:2");
    EXPECT_TRUE(sendConf(ann, 0, {team.b.id, team.c.id}, first));
    const Id three = find(ann, {team.b.id, team.c.id});
    // Bob and Cat have not heard of it yet, and Bob draws on the call's board.
    const std::string late = drawnBy(team.b, "3:3/4:4");
    EXPECT_TRUE(sendConf(bob, 0, {team.a.id, team.c.id}, late));
    const Value pushed = ann.next("incomingBlackboardDrawingConf");
    EXPECT_EQ(pushed["conf"].toId(), 0u);
    EXPECT_EQ(pushed["board"], concat("conference:", three));
    EXPECT_EQ(find(bob, {team.a.id, team.c.id}), three);
    EXPECT_EQ(find(cat, {team.a.id, team.b.id}), three);
    EXPECT_THAT(board(cat, three), ElementsAre(first, late));
    EXPECT_TRUE(bob.operate("undoBlackboardDrawingConf",
                            {std::to_string(team.b.id), "0", Value::list({team.a.id, team.c.id})}));
    EXPECT_THAT(board(cat, three), ElementsAre(first)) << "his undo takes it from where it went";
    EXPECT_EQ(ann.next("incomingBlackboardDrawingConfUndo")["board"], concat("conference:", three));

    // The call grows again, and Cat sends on the conversation that the others have left for another.
    joinCall(ann, dan);
    joinCall(bob, dan);
    joinCall(cat, dan);
    const Id four = find(ann, {team.b.id, team.c.id, team.d.id});
    EXPECT_EQ(find(dan, {team.a.id, team.b.id, team.c.id}), four);
    const std::string hers = drawnBy(team.c, "5:5/6:6");
    EXPECT_TRUE(sendConf(cat, three, {team.a.id, team.b.id, team.d.id}, hers));
    const Value toDan = dan.next("incomingBlackboardDrawingConf");
    EXPECT_EQ(toDan["conf"].toId(), three);
    EXPECT_EQ(toDan["board"], concat("conference:", four));
    EXPECT_THAT(board(dan, four), ElementsAre(first, hers));
    EXPECT_THAT(board(cat, three), ElementsAre(first)) << "the conversation before keeps its own board";
}

// A member who leaves takes nothing of the call's board with him: when another joins, the conversation found for the
// new set of members goes on with what the call drew, his strokes too, but not with what the conversation before held
// from a meeting of its own.
TEST_F(ServiceAnnotations, TheCallsBoardGoesOnWhenOneMemberLeavesAndAnotherJoins) {
    ServiceClient cat(service, team.c);
    ServiceClient dan(service, team.d);
    const auto meet = [&] {
        joinCall(ann, bob);
        joinCall(ann, cat);
        joinCall(bob, cat);
        const Id three = find(ann, {team.b.id, team.c.id});
        EXPECT_EQ(find(bob, {team.a.id, team.c.id}), three);
        EXPECT_EQ(find(cat, {team.a.id, team.b.id}), three);
        return three;
    };
    const std::string earlier = drawnBy(team.a, "1:1/2:2");
    const Id three = meet();
    EXPECT_TRUE(sendConf(ann, three, {team.b.id, team.c.id}, earlier));
    for (ServiceClient* member : {&ann, &bob, &cat})
        member->operate("userLeftConf", {std::to_string(member->userId())});

    EXPECT_EQ(meet(), three);
    const std::string hers = drawnBy(team.a, "3:3/4:4");
    const std::string cats = drawnBy(team.c, "5:5/6:6");
    EXPECT_TRUE(sendConf(ann, three, {team.b.id, team.c.id}, hers));
    EXPECT_TRUE(sendConf(cat, three, {team.a.id, team.b.id}, cats));
    cat.operate("userLeftConf", {std::to_string(team.c.id)});
    const std::string his = drawnBy(team.b, "7:7/8:8");
    EXPECT_TRUE(sendConf(bob, three, {team.a.id}, his));
    joinCall(ann, dan);
    joinCall(bob, dan);
    const Id next = find(dan, {team.a.id, team.b.id});
    // Ann has not heard of it yet, and draws on the board before.
    const std::string late = drawnBy(team.a, "9:9/10:10");
    EXPECT_TRUE(sendConf(ann, three, {team.b.id, team.d.id}, late));
    EXPECT_EQ(find(ann, {team.b.id, team.d.id}), next);
    EXPECT_EQ(find(bob, {team.a.id, team.d.id}), next);
    EXPECT_THAT(board(dan, next), ElementsAre(hers, cats, his, late));
    EXPECT_THAT(board(cat, three), ElementsAre(earlier, hers, cats, his)) << "the conversation before keeps its own";
}

// Every call that grew from two users goes by the conference id 0: each such call keeps a board of its own.
TEST_F(ServiceAnnotations, CallsThatAllGoByZeroShareNoBoard) {
    ServiceClient cat(service, team.c);
    ServiceClient dan(service, team.d);
    joinCall(ann, bob);
    joinCall(cat, dan);
    const std::string hers = drawnBy(team.a, "1:1/2:2");
    const std::string his = drawnBy(team.d, "3:3/4:4");
    EXPECT_TRUE(
        ann.operate("sendBlackboardDrawingConf", {std::to_string(team.a.id), "0", Value::list({team.b.id}), hers}));
    EXPECT_TRUE(
        dan.operate("sendBlackboardDrawingConf", {std::to_string(team.d.id), "0", Value::list({team.c.id}), his}));
    EXPECT_THAT(texts(bob.data("Service_Drawing.getBlackboardConferenceHistory", {0})), ElementsAre(hers));
    EXPECT_THAT(texts(cat.data("Service_Drawing.getBlackboardConferenceHistory", {0})), ElementsAre(his));
    EXPECT_TRUE(dan.operate("undoBlackboardDrawingConf", {std::to_string(team.d.id), "0", Value::list({team.c.id})}));
    EXPECT_THAT(texts(cat.data("Service_Drawing.getBlackboardConferenceHistory", {0})), IsEmpty());
    EXPECT_THAT(texts(ann.data("Service_Drawing.getBlackboardConferenceHistory", {0})), ElementsAre(hers));

    ServiceClient stranger(service, eve);
    EXPECT_EQ(stranger.status("Service_Drawing.getBlackboardConferenceHistory", {0}), 403);
}

TEST_F(ServiceAnnotations, FrameStrokesAreKeptForTheFileAndRefusedToViewers) {
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    ServiceClient dan(service, team.d);
    const auto send = [&](ServiceClient& client, const TestUser& user, const std::string& frame, const char* text) {
        return client.operate("sendFrameDrawing",
                              {std::to_string(user.id), std::to_string(file.task), std::to_string(team.project),
                               std::to_string(file.media), frame, text});
    };
    send(ann, team.a, "0", drawnBy(team.a, "1:1/2:2").c_str());
    send(ann, team.a, "2", drawnBy(team.a, "3:3/4:4").c_str());
    // A stroke's text that names another creator is stored as the sender's.
    send(bob, team.b, "2", drawnBy(team.a, "5:5/6:6").c_str());
    EXPECT_FALSE(send(dan, team.d, "2", FIRST));
    EXPECT_FALSE(send(bob, team.b, "2", "1|255|2|7")) << "no stroke at all";
    ann.operate("undoFrameDrawing", {std::to_string(team.a.id), std::to_string(file.task), std::to_string(team.project),
                                     std::to_string(file.media), "2"});

    const Value pushed = bob.next("incomingFrameDrawing");
    EXPECT_EQ(pushed["mediaId"].toId(), file.media);
    EXPECT_EQ(pushed["taskId"].toId(), file.task) << "the file item from the store, for those who do not show it";
    EXPECT_EQ(pushed["frameId"], "0");
    EXPECT_EQ(pushed["from"].toId(), team.a.id);
    EXPECT_EQ(pushed["data"], drawnBy(team.a, "1:1/2:2"));
    const std::vector<Value> toAnn = ann.received("incomingFrameDrawing");
    ASSERT_EQ(toAnn.size(), 1u) << "only Bob's, never her own";
    EXPECT_EQ(toAnn[0]["data"], drawnBy(team.b, "5:5/6:6"));

    const Value media = ann.data("Service_Blog.getTask", {file.task})["versions"][0]["media"];
    const Value& drawings = media["drawings"];
    EXPECT_THAT(texts(drawings["0"]), ElementsAre(drawnBy(team.a, "1:1/2:2")));
    EXPECT_THAT(texts(drawings["2"]), ElementsAre(drawnBy(team.b, "5:5/6:6")));
    // Each stroke and undo is numbered as it is stored, and the record names the last that it shows.
    EXPECT_EQ(pushed["change"], 1);
    const Value undone = bob.next("incomingFrameDrawingUndo");
    EXPECT_EQ(undone["change"], 4) << "after Ann's second stroke and Bob's; a refused stroke is no change";
    EXPECT_EQ(media["change"], undone["change"]);
}

// A file's drawings are built once for all the openings that read the same strokes of its media, and grown by the
// strokes added since, so that every kind of change of them reaches the next opening of that file, and no other
// file's; the file's own media and its first version's hold them as records of their own.
TEST_F(ServiceAnnotations, EveryChangeOfAFilesStrokesReachesItsNextOpeningAndNoOther) {
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    const TestFile other = service.addFile(team.project, team.a, makeImage(folder / "other.png"));
    const auto operate = [&](const char* operation, const TestFile& on, const std::string& frame,
                             std::vector<Value> more) {
        std::vector<Value> arguments{std::to_string(team.a.id), std::to_string(on.task), std::to_string(team.project),
                                     std::to_string(on.media), frame};
        arguments.insert(arguments.end(), more.begin(), more.end());
        ASSERT_TRUE(ann.operate(operation, arguments)) << operation;
    };
    // Each frame's strokes by their points, frames in brackets.
    const auto textOf = [](const Value& drawings) {
        std::string text;
        for (const auto& [frame, strokes] : drawings.fields()) {
            text += concat("[", frame, "]");
            for (const Value& stroke : strokes.items())
                text += concat(" ", stroke.text().substr(stroke.text().rfind('|') + 1));
        }
        return text;
    };
    const auto drawn = [&](const TestFile& of) {
        const Value opened = bob.data("Service_Blog.getTask", {of.task});
        const Value drawings = opened["versions"][0]["media"]["drawings"];
        EXPECT_EQ(textOf(opened["media"]["drawings"]), textOf(drawings));
        EXPECT_NE(opened["media"]["drawings"].identity(), drawings.identity()) << "a client converts in place";
        return textOf(drawings);
    };
    operate("sendFrameDrawing", other, "0", {drawnBy(team.a, "9:9")});
    ASSERT_EQ(drawn(file), "");
    ASSERT_EQ(drawn(other), "[0] 9:9");

    const std::vector<std::tuple<std::string, std::function<void()>, std::string>> steps{
        {"a stroke", [&] { operate("sendFrameDrawing", file, "0", {drawnBy(team.a, "1:1")}); }, "[0] 1:1"},
        {"a stroke on another frame", [&] { operate("sendFrameDrawing", file, "2", {drawnBy(team.a, "2:2")}); },
         "[0] 1:1[2] 2:2"},
        {"a second stroke", [&] { operate("sendFrameDrawing", file, "2", {drawnBy(team.a, "3:3")}); },
         "[0] 1:1[2] 2:2 3:3"},
        {"an undo", [&] { operate("undoFrameDrawing", file, "2", {}); }, "[0] 1:1[2] 2:2"},
        {"a clear",
         [&] {
             operate("sendFrameDrawing", file, "0", {"", true});
         },
         "[2] 2:2"},
        {"a stroke on the cleared frame", [&] { operate("sendFrameDrawing", file, "0", {drawnBy(team.a, "4:4")}); },
         "[2] 2:2[0] 4:4"},
        {"two strokes between openings",
         [&] {
             operate("sendFrameDrawing", file, "2", {drawnBy(team.a, "5:5")});
             operate("sendFrameDrawing", file, "0", {drawnBy(team.a, "6:6")});
         },
         "[2] 2:2 5:5[0] 4:4 6:6"},
        {"an undo after strokes added",
         [&] {
             operate("sendFrameDrawing", file, "2", {drawnBy(team.a, "7:7")});
             operate("undoFrameDrawing", file, "2", {});
         },
         "[2] 2:2 5:5[0] 4:4 6:6"},
    };
    for (const auto& [change, make, strokes] : steps) {
        make();
        EXPECT_EQ(drawn(file), strokes) << change;
        EXPECT_EQ(drawn(other), "[0] 9:9") << change;
    }
    operate("sendFrameDrawing", other, "1", {drawnBy(team.a, "8:8")});
    EXPECT_EQ(drawn(other), "[0] 9:9[1] 8:8");
    EXPECT_EQ(drawn(file), "[2] 2:2 5:5[0] 4:4 6:6");
}

TEST_F(ServiceAnnotations, AStrokeNoteOrArrowMarksTheFileChangedForTheOthersAndAClearOrUndoDoesNot) {
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    const auto args = [&](std::initializer_list<Value> rest) {
        std::vector<Value> all{std::to_string(team.a.id), std::to_string(file.task), std::to_string(team.project),
                               std::to_string(file.media)};
        all.insert(all.end(), rest);
        return all;
    };
    const auto changed = [&](ServiceClient& client) {
        return client.data("Service_Blog.getTask", {file.task})["is_changed"] == Value(true);
    };
    bob.operate("feedDelete", {team.b.id, file.task, "task"});
    ann.operate("sendFrameDrawing", args({"0", "", true}));
    ann.operate("undoFrameDrawing", args({"0"}));
    EXPECT_FALSE(changed(bob)) << "a clear or an undo adds nothing to look at";

    const std::vector<std::pair<const char*, std::function<void()>>> additions{
        {"a stroke",
         [&] {
             ann.operate("sendFrameDrawing", args({"0", FIRST}));
         }},
        {"a note",
         [&] {
             ann.data("Service_Blog.addNote", {"Look", 0xFF0000, 14, 10, 20, file.media, 0, 120, 60});
         }},
        {"an arrow",
         [&] {
             ann.data("Service_Blog.addArrow", {10, 20, 30, 40, file.media, 0});
         }},
    };
    for (const auto& [what, add] : additions) {
        SCOPED_TRACE(what);
        bob.operate("feedDelete", {team.b.id, file.task, "task"});
        add();
        EXPECT_TRUE(changed(bob));
        EXPECT_FALSE(changed(ann)) << "never for the one who drew";
    }
    ServiceClient cat(service, team.c);
    EXPECT_TRUE(changed(cat)) << "Cat signs in after they came";
}

TEST_F(ServiceAnnotations, OnlyModeratorsChangeOthersNotesAndNeverTheirText) {
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    ServiceClient cat(service, team.c), dan(service, team.d);
    const auto noteCall = [&](ServiceClient& client, const char* method, std::vector<Value> head, const char* text,
                              double width = 120) {
        head.insert(head.end(), {text, 0xFF0000, 14, 10, 20, file.media, 3, width, 60, true});
        return client.call(method, head);
    };
    const Value added = noteCall(cat, "Service_Blog.addNote", {}, "Mine");
    ASSERT_EQ(added["statusCode"].toInt(), 200);
    const Id note = added["data"].toId();
    const Value told = bob.next("note");
    EXPECT_EQ(told["action"], "add");
    EXPECT_EQ(told["name"], "Mine");
    EXPECT_EQ(told["taskId"].toId(), file.task) << "by which the file is found";
    EXPECT_EQ(told["mediaId"].toId(), file.media);
    EXPECT_EQ(told["frame"].toInt(), 3);
    EXPECT_EQ(told["creatorId"].toId(), team.c.id);
    EXPECT_THAT(cat.received("note"), IsEmpty()) << "the answer tells her";
    EXPECT_EQ(noteCall(dan, "Service_Blog.addNote", {}, "Viewer's")["statusCode"].toInt(), 403);

    // Ann owns the account: she moves it, and its text stays Cat's. Bob is no moderator.
    EXPECT_EQ(noteCall(ann, "Service_Blog.updateNote", {note}, "Hers now", 150)["statusCode"].toInt(), 200);
    EXPECT_EQ(noteCall(bob, "Service_Blog.updateNote", {note}, "His")["statusCode"].toInt(), 403);
    const TestFile other = service.addFile(team.project, team.a, makeImage(folder / "other.png"));
    EXPECT_EQ(
        ann.status("Service_Blog.updateNote", {note, "Hers now", 0xFF0000, 14, 10, 20, other.media, 3, 150, 60, 0}),
        403)
        << "named on another media";
    const Value object = Value::record({{"id", note}, {"x", 50}, {"name", "Hers now"}});
    ann.operate("changeNote", {std::to_string(team.a.id), std::to_string(file.task), std::to_string(file.media),
                               std::to_string(note), "3", object});
    EXPECT_EQ(bob.next("changeNote")["object"]["name"], "Mine");
    EXPECT_FALSE(bob.operate("removeNote", {std::to_string(team.b.id), std::to_string(file.task),
                                            std::to_string(file.media), std::to_string(note), "3"}));

    // A media's notes are a list by frame, unlike its drawings and arrows.
    const Value notes = ann.data("Service_Blog.getTask", {file.task})["versions"][0]["media"]["notes"];
    ASSERT_TRUE(notes.isList());
    const Value stored = notes["3"][0];
    EXPECT_EQ(stored["name"], "Mine");
    EXPECT_EQ(stored["x"].toNumber(), 50) << "the channel's move is stored too";
    EXPECT_EQ(stored["font_size"].toNumber(), 14);
    EXPECT_EQ(stored["width"].toNumber(), 150);
    EXPECT_EQ(stored["height"].toNumber(), 60);
    EXPECT_EQ(stored["creator"]["id"].toId(), team.c.id);

    cat.operate("removeNote", {std::to_string(team.c.id), std::to_string(file.task), std::to_string(file.media),
                               std::to_string(note), "3"});
    EXPECT_EQ(bob.next("removeNote")["noteId"].toId(), note);
    EXPECT_TRUE(ann.data("Service_Blog.getTask", {file.task})["versions"][0]["media"]["notes"]["3"].isUndefined());
}

// The channel's object comes from a peer: a field that is missing or not a finite number stays as stored, as the remote
// call would refuse it, and the rest of the object is stored all the same.
TEST_F(ServiceAnnotations, AChannelObjectKeepsTheStoredFieldsItGivesNoFiniteNumberFor) {
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    const Id note =
        ann.data("Service_Blog.addNote", {"Look", 0xFF0000, 14, 10, 20, file.media, 2, 120, 60, true}).toId();
    const Id arrow = ann.data("Service_Blog.addArrow", {10, 20, 30, 40, file.media, 2, true}).toId();
    const auto channel = [&](const char* operation, Id id, const Value& object) {
        ASSERT_TRUE(ann.operate(operation, {std::to_string(team.a.id), std::to_string(file.task),
                                            std::to_string(file.media), std::to_string(id), "2", object}));
    };
    const double endless = std::numeric_limits<double>::infinity();
    channel("changeNote", note,
            Value::record({{"id", note},
                           {"x", 77},
                           {"y", endless},
                           {"width", "300"},
                           {"height", true},
                           {"fontSize", -endless},
                           {"name", 5}}));
    channel("changeArrow", arrow, Value::record({{"id", arrow}, {"x1", endless}, {"y1", "5"}, {"x2", 99}}));

    const Value moved = bob.next("changeNote")["object"];
    const Value media = bob.data("Service_Blog.getTask", {file.task})["versions"][0]["media"];
    const Value storedNote = media["notes"]["2"][0];
    const Value storedArrow = media["arrows"]["2"][0];
    EXPECT_EQ(moved["x"].toNumber(), 77);
    const std::vector<std::pair<Value, std::vector<std::pair<const char*, double>>>> expected{
        {moved, {{"x", 77}, {"y", 20}, {"width", 120}, {"height", 60}, {"fontSize", 14}}},
        {storedNote, {{"x", 77}, {"y", 20}, {"width", 120}, {"height", 60}, {"font_size", 14}}},
        {bob.next("changeArrow")["object"], {{"x1", 10}, {"y1", 20}, {"x2", 99}, {"y2", 40}}},
        {storedArrow, {{"x1", 10}, {"y1", 20}, {"x2", 99}, {"y2", 40}}},
    };
    for (const auto& [record, fields] : expected)
        for (const auto& [key, value] : fields)
            EXPECT_EQ(record[key].toNumber(), value) << key;
    EXPECT_EQ(moved["name"], "Look");
    EXPECT_EQ(storedNote["name"], "Look");
}

// A viewer moves a note or an arrow over the channel and then stores it with a remote call, on two connections. A
// record read between the two shows the move already, one read before it names a lower change than the push that tells
// of it, and the second of the two, whichever it is, stores and tells nothing more; a call alone, from a client without
// the channel, is told as a change all the same.
TEST_F(ServiceAnnotations, AMovedNoteOrArrowIsStoredAndToldOnceByWhicheverOfItsTwoMessagesComesFirst) {
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    const Id note =
        ann.data("Service_Blog.addNote", {"Look", 0xFF0000, 14, 10, 20, file.media, 2, 120, 60, true}).toId();
    const Id arrow = ann.data("Service_Blog.addArrow", {10, 20, 30, 40, file.media, 2, true}).toId();
    const auto media = [&] { return bob.data("Service_Blog.getTask", {file.task})["versions"][0]["media"]; };
    const auto channel = [&](const char* operation, Id id, const Value& object) {
        ASSERT_TRUE(ann.operate(operation, {std::to_string(team.a.id), std::to_string(file.task),
                                            std::to_string(file.media), std::to_string(id), "2", object}));
    };
    struct Kind {
        const char* push;
        Id id;
        const char* field;
        std::function<void(double)> overChannel;
        std::function<void(double)> byCall;
        std::function<double(const Value&)> storedField;
    };
    const std::vector<Kind> kinds{
        {"changeNote", note, "x",
         [&](double x) {
             channel("changeNote", note,
                     Value::record({{"id", note},
                                    {"x", x},
                                    {"y", 20},
                                    {"name", "Look"},
                                    {"color", 0xFF0000},
                                    {"fontSize", 14},
                                    {"width", 120},
                                    {"height", 60}}));
         },
         [&](double x) {
             EXPECT_EQ(
                 ann.status("Service_Blog.updateNote", {note, "Look", 0xFF0000, 14, x, 20, file.media, 2, 120, 60, 0}),
                 200);
         },
         [&](const Value& record) { return record["notes"]["2"][0]["x"].toNumber(); }},
        {"changeArrow", arrow, "x1",
         [&](double x) {
             channel("changeArrow", arrow,
                     Value::record({{"id", arrow}, {"x1", x}, {"y1", 20}, {"x2", 30}, {"y2", 40}}));
         },
         [&](double x) {
             EXPECT_EQ(ann.status("Service_Blog.updateArrow", {arrow, x, 20, 30, 40, file.media, 2, 0}), 200);
         },
         [&](const Value& record) { return record["arrows"]["2"][0]["x1"].toNumber(); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.push);
        const Value before = media();
        kind.overChannel(300);
        const Value between = media();
        EXPECT_EQ(kind.storedField(between), 300) << "stored by the channel, before the call";
        const Value moved = bob.next(kind.push);
        EXPECT_EQ(moved["object"][kind.field].toNumber(), 300);
        EXPECT_TRUE(moved["object"]["color"].isNumber()) << "the note's, or the arrow's creator's";
        EXPECT_GT(moved["change"].toId(), before["change"].toId());
        EXPECT_EQ(moved["change"], between["change"]);
        kind.byCall(300);
        EXPECT_THAT(bob.received(kind.push), IsEmpty()) << "the call finds nothing more to change";

        // The call first, then the channel.
        kind.byCall(500);
        const Value stored = bob.next(kind.push);
        EXPECT_EQ(stored["object"][kind.field].toNumber(), 500);
        EXPECT_EQ(stored["object"]["id"].toId(), kind.id);
        EXPECT_GT(stored["change"].toId(), moved["change"].toId());
        kind.overChannel(500);
        EXPECT_THAT(bob.received(kind.push), IsEmpty());
        EXPECT_EQ(kind.storedField(media()), 500);
    }
}

TEST_F(ServiceAnnotations, ArrowsAreStoredMovedAndRemovedByTheirCreatorsAndModerators) {
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    ServiceClient cat(service, team.c);
    const Id arrow = cat.data("Service_Blog.addArrow", {10, 20, 30, 40, file.media, 1, true}).toId();
    ASSERT_NE(arrow, 0u);
    const Value told = bob.next("arrow");
    EXPECT_EQ(told["x2"].toNumber(), 30);
    EXPECT_EQ(told["taskId"].toId(), file.task);
    EXPECT_EQ(told["creatorId"].toId(), team.c.id);
    EXPECT_EQ(bob.status("Service_Blog.updateArrow", {arrow, 1, 2, 3, 4, file.media, 1, 0}), 403);
    EXPECT_EQ(ann.status("Service_Blog.updateArrow", {arrow, 11, 21, 31, 41, file.media, 1, 0}), 200);
    const auto stored = [&] { return ann.data("Service_Blog.getTask", {file.task})["versions"][0]["media"]["arrows"]; };
    EXPECT_EQ(stored()["1"][0]["x1"].toNumber(), 11);

    ann.operate("removeArrow", {std::to_string(team.a.id), std::to_string(file.task), std::to_string(file.media),
                                std::to_string(arrow), "1"});
    EXPECT_EQ(cat.next("removeArrow")["arrowId"].toId(), arrow);
    EXPECT_TRUE(stored()["1"].isUndefined());
}

TEST_F(ServiceAnnotations, ALaserAndAPlaybackStatusReachOnlyThoseInTheCall) {
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    const Value position = Value::record({{"taskId", file.task}, {"userName", "Ann"}, {"x", 5}, {"y", 6}});
    const auto point = [&] {
        ann.operate("notifyOthers", {team.a.id, "laserPosition", Value::list({team.b.id}), position});
    };
    point();
    EXPECT_THAT(bob.received("relay"), IsEmpty());
    ann.operate("userAddToConf", {std::to_string(team.a.id), team.b.id});
    bob.operate("userAddToConf", {std::to_string(team.b.id), team.a.id});
    point();
    EXPECT_EQ(bob.next("relay")["data"], position);

    const Value status = Value::record({{"frame", 2}, {"mediaId", file.media}});
    ServiceClient cat(service, team.c);
    ann.operate("playbackStatusChange", {std::to_string(team.b.id), Value::list({team.b.id, team.c.id}), status});
    const Value followed = bob.next("playbackStatusChangeNotifier");
    EXPECT_EQ(followed["data"], status);
    EXPECT_EQ(followed["from"].toId(), team.a.id) << "the sender as the session says";
    EXPECT_THAT(cat.received("playbackStatusChangeNotifier"), IsEmpty());
}

} // namespace
} // namespace qb::test
