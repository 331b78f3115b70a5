#include "base/text.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* FIRST = "1|255|2|1|curve|0|1:1/2:2";
constexpr const char* SECOND = "1|255|2|1|curve|0|3:3/4:4";
constexpr const char* HERS = "1|65280|2|2|curve|0|5:5/6:6";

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
    static Value stroke(const TestUser& from, const std::string& data, bool clear = false) {
        return Value::record(
            {{"notification", "incomingBlackboardDrawing"}, {"from", from.id}, {"data", data}, {"clear", clear}});
    }

    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    TemporaryFolder folder;
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
};

TEST_F(ServiceAnnotations, ABoardOfTwoKeepsItsOrderAndAClearTakesOnlyTheSendersStrokes) {
    // The sender named in the first argument is never believed.
    ann.operate("sendBlackboardDrawing", {std::to_string(team.b.id), std::to_string(team.b.id), FIRST});
    bob.operate("sendBlackboardDrawing", {std::to_string(team.b.id), std::to_string(team.a.id), HERS});
    ann.operate("sendBlackboardDrawing", {std::to_string(team.a.id), std::to_string(team.b.id), SECOND});
    EXPECT_THAT(bob.received("incomingBlackboardDrawing"), ElementsAre(stroke(team.a, FIRST), stroke(team.a, SECOND)));
    EXPECT_THAT(ann.received("incomingBlackboardDrawing"), ElementsAre(stroke(team.b, HERS)));
    EXPECT_THAT(contactHistory(bob, team.a), ElementsAre(FIRST, HERS, SECOND));

    ann.operate("undoBlackboardDrawing", {std::to_string(team.a.id), std::to_string(team.b.id)});
    EXPECT_THAT(contactHistory(ann, team.b), ElementsAre(FIRST, HERS));
    ann.operate("sendBlackboardDrawing", {std::to_string(team.a.id), std::to_string(team.b.id), "", true});
    EXPECT_THAT(contactHistory(bob, team.a), ElementsAre(HERS));
    EXPECT_EQ(bob.next("incomingBlackboardDrawingUndo")["from"].toId(), team.a.id);
    EXPECT_EQ(bob.next("incomingBlackboardDrawing"), stroke(team.a, "", true));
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
    for (auto [client, other] : {std::pair{&ann, team.b.id}, std::pair{&bob, team.a.id}})
        client->operate("userAddToConf", {std::to_string(client == &ann ? team.a.id : team.b.id), other});
    const Value members = Value::list({team.b.id, team.c.id});
    const std::string arrow = "ARROW CHANGE: { x1:1, y1:2, x2:3, y2:4, id:5, color:6, creatorId:1, created:7,}";
    ann.operate("sendBlackboardDrawingConf", {std::to_string(team.a.id), "305", members, FIRST});
    ann.operate("sendBlackboardDrawingConf", {std::to_string(team.a.id), "305", members, arrow});

    EXPECT_THAT(texts(bob.data("Service_Drawing.getBlackboardConferenceHistory", {305})), ElementsAre(FIRST));
    EXPECT_EQ(bob.next("incomingBlackboardDrawingConf")["data"], FIRST);
    EXPECT_EQ(bob.next("incomingBlackboardDrawingConf")["data"], arrow);
    EXPECT_THAT(cat.received("incomingBlackboardDrawingConf"), IsEmpty());
    EXPECT_EQ(cat.status("Service_Drawing.getBlackboardConferenceHistory", {305}), 403);
    // Nobody in the call with him: nothing goes anywhere.
    EXPECT_FALSE(cat.operate("sendBlackboardDrawingConf", {std::to_string(team.c.id), "305", members, SECOND}));
}

TEST_F(ServiceAnnotations, FrameStrokesAreKeptForTheFileAndRefusedToViewers) {
    const TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    ServiceClient dan(service, team.d);
    const auto send = [&](ServiceClient& client, const TestUser& user, const std::string& frame, const char* text) {
        return client.operate("sendFrameDrawing",
                              {std::to_string(user.id), std::to_string(file.task), std::to_string(team.project),
                               std::to_string(file.media), frame, text});
    };
    send(ann, team.a, "0", FIRST);
    send(ann, team.a, "2", SECOND);
    send(bob, team.b, "2", HERS);
    EXPECT_FALSE(send(dan, team.d, "2", FIRST));
    ann.operate("undoFrameDrawing", {std::to_string(team.a.id), std::to_string(file.task), std::to_string(team.project),
                                     std::to_string(file.media), "2"});

    const Value pushed = bob.next("incomingFrameDrawing");
    EXPECT_EQ(pushed["mediaId"].toId(), file.media);
    EXPECT_EQ(pushed["frameId"], "0");
    EXPECT_EQ(pushed["from"].toId(), team.a.id);
    EXPECT_EQ(pushed["data"], FIRST);
    EXPECT_THAT(ann.received("incomingFrameDrawing").size(), 1u) << "only Bob's, never her own";

    const Value drawings = ann.data("Service_Blog.getTask", {file.task})["versions"][0]["media"]["drawings"];
    EXPECT_THAT(texts(drawings["0"]), ElementsAre(FIRST));
    EXPECT_THAT(texts(drawings["2"]), ElementsAre(HERS));
}

} // namespace
} // namespace qb::test
