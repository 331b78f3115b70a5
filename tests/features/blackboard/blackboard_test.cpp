#include "base/lists.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/channel.h"
#include "connections/rtmp_service.h"
#include "connections/service_manager.h"
#include "features/blackboard/blackboard.h"
#include "features/blackboard/blackboard_partners.h"
#include "features/conference/abstract_conference.h"
#include "features/viewers/drawing_board.h"
#include "model/events/service_status_event.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/deployment.h"
#include "support/port_gate.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr double TICK_MS = 500;

/// A call whose members join when the test says.
class CallInProgress : public AbstractConference {
public:
    using AbstractConference::AbstractConference;

    void joins(const Ref<User>& member) {
        _activeMembers.push_back(member);
        dispatchEvent(ConferenceEvent::USER_JOIN, member);
    }
};

/// Ann's blackboard in this process, on the real service; Bob's client speaks to the service directly.
class BlackboardPage : public test::UiFixture {
protected:
    BlackboardPage() {
        Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        deployment.rtmp = concat("rtmp://127.0.0.1:", channel.port(), "/qb");
        deployment.domain = concat("127.0.0.1:", gateway.port());
        test::signInHere(deployment, team.a, test::UserData::SKIP);
        UserInfo::setUser(make<User>(Value::record({{"id", team.a.id}, {"name", "Ann"}, {"color", 0xFF0000}})));
        ServiceManager::initService(Services::RTMP);
        EXPECT_TRUE(EventLoop::runUntil([] { return Channel::isUp(); }));
        // Pushes reach her only once the service counts her online, which it tells her acquaintances.
        EXPECT_TRUE(bob.next("userStatusChanged")["status"].truthy());

        page = add<Blackboard>(partners);
        page->setSize(1000, 600);
        page->activate();
    }

    void TearDown() override {
        page->close();
        for (const Services connection : {Services::RTMP, Services::AMF})
            ServiceManager::closeService(connection);
        UserInfo::setUser(nullptr);
        UiFixture::TearDown();
    }

    static void finishCalls() { test::finishRemoteCalls(); }

    /// Ann and Bob let each other into their call, as their relays do.
    void letEachOtherIn() {
        Channel::send("userAddToConf", {team.b.id});
        test::finishChannelCalls();
        bob.operate("userAddToConf", {std::to_string(team.b.id), team.a.id});
    }

    /// A call under `conversation` that Bob has joined.
    Ref<CallInProgress> callWithBob(Id conversation) const {
        const auto bobInCall = make<User>(Value::record({{"id", team.b.id}, {"name", "Bob"}}));
        const auto call = make<CallInProgress>(Users{bobInCall}, conversation);
        call->joins(bobInCall);
        return call;
    }

    struct UnnamedCall {
        /// The conversation that Bob keeps with Ann, which the service will name for the call.
        Id stored = 0;
        Ref<CallInProgress> conference;
    };
    /// Ann shows the board of a call with Bob whose conversation the service is yet to name, and has sent one stroke to
    /// the call's own board.
    void drawOnACallNotNamedYet(UnnamedCall& call) {
        letEachOtherIn();
        call.stored = bob.data("Service_Chat.startConference", {Value::list({team.a.id})}).toId();
        amfService().addRequest(AMFServiceMethod::FIND_CONFERENCE, {}, {}, Value::list({team.b.id}));
        finishCalls();
        call.conference = callWithBob(0);
        partners->selectConference(call.conference);
        finishCalls();
        ASSERT_TRUE(WindowManager::windows().empty()) << "a refusal of the history would cover the board";
        draw(100);
        tick();
        EXPECT_EQ(bob.next("incomingBlackboardDrawingConf")["conf"].toId(), 0u);
    }

    void shareWithBob() {
        partners->selectUser(make<User>(Value::record({{"id", team.b.id}, {"name", "Bob"}})));
        finishCalls();
    }

    /// A stroke across the board, at a height of its own.
    void draw(double y) {
        const Ref<DrawingBoard> board = page->board();
        const Point left = board->localToGlobal({100, y});
        press(left);
        moveMouse(Point{left.x + 50, left.y});
        moveMouse(Point{left.x + 100, left.y + 10});
        release(Point{left.x + 100, left.y + 10});
    }

    /// The strokes that Bob has been sent since the last look, by the lowest point of each. Waits for the first
    /// `count`, since they travel to him on a connection of his own, and adds any more that have come.
    std::vector<double> bobsStrokes(std::size_t count) {
        std::vector<Value> pushes;
        for (std::size_t index = 0; index < count; ++index)
            pushes.push_back(bob.next("incomingBlackboardDrawing"));
        append(pushes, bob.received("incomingBlackboardDrawing"));
        std::vector<double> heights;
        for (const Value& push : pushes)
            heights.push_back(push["clear"].truthy() ? -1 : DrawingUtils::decode(push["data"].text())->data[0].y);
        return heights;
    }

    /// Lets what the ticks send leave, and the page's calls on the gateway end. What left on the channel may still be
    /// on its way after that: `test::finishChannelCalls` waits for it, where the channel passes bytes.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            advance(TICK_MS);
        amfService().addRequest(AMFServiceMethod::GET_SERVER_TIME, {}, {});
        finishCalls();
    }

    double boardY(double pageY) const { return pageY * page->board()->boardHeight() / page->board()->height(); }

    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::PortGate channel{service.port("rtmp")};
    test::PortGate gateway{service.port("domain")};
    test::ServiceClient bob{service, team.b};
    Ref<BlackboardPartners> partners = make<BlackboardPartners>();
    Ref<Blackboard> page;
};

TEST_F(BlackboardPage, KeepsTheShapeOfItsBoardAndTakesNoStrokeWithoutAPartner) {
    EXPECT_EQ(page->board()->x(), 100);
    EXPECT_EQ(page->board()->width(), 800);
    page->setSize(1000, 1000);
    EXPECT_EQ(page->board()->y(), 125);
    EXPECT_EQ(page->board()->height(), 750);

    const auto cat = make<User>(Value::record({{"id", team.c.id}, {"name", "Cat"}}));
    partners->selectConference(make<AbstractConference>(Users{cat}, 305));
    shareWithBob();
    EXPECT_TRUE(find("Shared with Bob")) << "the contact takes the conference's place";
    const auto herself = make<User>(Value::record({{"id", team.a.id}, {"name", "Ann"}}));
    for (const Ref<User>& partner : {Ref<User>(), herself}) {
        shareWithBob();
        // The conference above is none of hers, and its history was refused.
        WindowManager::removeAllWindows();
        partners->selectUser(partner);
        finishCalls();
        EXPECT_TRUE(find(Blackboard::NO_PARTNER)) << "her own row shares with nobody";
        EXPECT_TRUE(WindowManager::windows().empty()) << "no refusal of a history is shown";
        draw(200);
        EXPECT_THAT(page->board()->drawing(), IsEmpty());
        clickOn("Clear");
        tick();
        EXPECT_THAT(bob.received("incomingBlackboardDrawing"), IsEmpty());
    }
}

// A conference whose members come and go as the test says.
struct GrowingConference : AbstractConference {
    using AbstractConference::AbstractConference;
    void join(const Ref<User>& member) {
        _members.push_back(member);
        dispatchEvent(ConferenceEvent::USER_JOIN, member);
    }
    void leave(const Ref<User>& member) {
        std::erase(_members, member);
        dispatchEvent(ConferenceEvent::USER_LEAVE, member);
    }
};

TEST_F(BlackboardPage, TheCaptionNamesTheConferencesMembersAsTheyComeAndGo) {
    const auto cat = make<User>(Value::record({{"id", team.c.id}, {"name", "Cat"}}));
    const auto dan = make<User>(Value::record({{"id", team.b.id}, {"name", "Dan"}}));
    const auto conference = make<GrowingConference>(Users{cat}, 305);
    partners->selectConference(conference);
    EXPECT_TRUE(find("Shared with Cat"));
    conference->join(dan);
    EXPECT_TRUE(find("Shared with Cat, Dan"));
    conference->leave(cat);
    EXPECT_TRUE(find("Shared with Dan"));
}

TEST_F(BlackboardPage, StrokesLeaveOneATickInOrderAndClearTakesOnlyTheOwn) {
    shareWithBob();
    EXPECT_TRUE(find("Shared with Bob"));
    draw(100);
    draw(200);
    draw(300);
    tick();
    EXPECT_EQ(bobsStrokes(1), (std::vector{boardY(100)}));
    tick(2);
    EXPECT_EQ(bobsStrokes(2), (std::vector{boardY(200), boardY(300)}));

    bob.operate("sendBlackboardDrawing", {std::to_string(team.b.id), std::to_string(team.a.id),
                                          "1|255|2|" + std::to_string(team.b.id) + "|curve|0|10:10/20:20"});
    ASSERT_TRUE(EventLoop::runUntil([&] { return page->board()->drawing().size() == 4; }));
    clickOn("Clear");
    tick();
    ASSERT_EQ(page->board()->drawing().size(), 1u);
    EXPECT_EQ(page->board()->drawing()[0]->creatorId, team.b.id);
    EXPECT_THAT(bobsStrokes(1), ElementsAre(-1));

    // The board lives on the service: Bob's stroke comes back with the page.
    page->deactivate();
    EXPECT_THAT(page->board()->drawing(), IsEmpty());
    page->activate();
    finishCalls();
    ASSERT_EQ(page->board()->drawing().size(), 1u);
    EXPECT_EQ(page->board()->drawing()[0]->creatorId, team.b.id);
}

TEST_F(BlackboardPage, NoStrokeIsLostToAChangeOfPartnerOrACutChannel) {
    shareWithBob();
    draw(100);
    draw(200);
    partners->selectUser(nullptr);
    tick();
    EXPECT_EQ(bobsStrokes(2), (std::vector{boardY(100), boardY(200)}));

    shareWithBob();
    channel.close();
    ASSERT_TRUE(EventLoop::runUntil([] { return !Channel::isUp(); }));
    draw(300);
    tick();
    clickOn("Undo");
    draw(400);
    page->deactivate();
    channel.open();
    advance(5000);
    ASSERT_TRUE(EventLoop::runUntil([] { return Channel::isUp(); }));
    tick();
    EXPECT_EQ(bobsStrokes(2), (std::vector{boardY(300), boardY(400)}));
    bob.next("incomingBlackboardDrawingUndo");
    EXPECT_THAT(bob.received("incomingBlackboardDrawingUndo"), IsEmpty());
    test::ServiceClient ann(service, team.a);
    EXPECT_EQ(ann.data("Service_Drawing.getBlackboardUserHistory", {team.b.id}).items().size(), 3u)
        << "the two first strokes and the last";
}

TEST_F(BlackboardPage, AConferenceBoardShowsEachMembersStrokesButNoAnnotationLines) {
    letEachOtherIn();
    const Id conference = bob.data("Service_Chat.startConference", {Value::list({team.a.id})}).toId();
    const auto call = callWithBob(conference);
    partners->selectConference(call);
    finishCalls();
    EXPECT_TRUE(find("Shared with Bob"));
    ASSERT_TRUE(WindowManager::windows().empty()) << "a refusal of the history would cover the board";

    draw(100);
    tick();
    const Value sent = bob.next("incomingBlackboardDrawingConf");
    EXPECT_EQ(sent["conf"].toId(), conference);
    EXPECT_EQ(DrawingUtils::decode(sent["data"].text())->creatorId, team.a.id);

    const auto relay = [&](const std::string& text) {
        bob.operate("sendBlackboardDrawingConf",
                    {std::to_string(team.b.id), std::to_string(conference), Value::list({team.a.id}), text});
    };
    // A joining member's history for the shared screen holds stroke texts, and is no stroke itself.
    relay("SEND HISTORY:{ id:" + std::to_string(team.a.id) + ", };  DRAWINGS:{[1|255|2|" + std::to_string(team.b.id) +
          "|curve|0|1:1/2:2] };  NOTES:{};");
    relay("1|255|2|" + std::to_string(team.b.id) + "|curve|0|10:10/20:20");
    ASSERT_TRUE(EventLoop::runUntil([&] { return page->board()->drawing().size() == 2; }));
    EXPECT_EQ(page->board()->drawing()[1]->creatorId, team.b.id);
}

// A call that grows goes by 0, and its board is that of those in it together, until the service names the members'
// conversation: the page then shows that conversation's board, and draws on it, while a member who has not heard of
// it yet still reaches the page under the call's id.
TEST_F(BlackboardPage, AConferenceBoardMovesToItsStoredConversationOnceTheServiceNamesIt) {
    letEachOtherIn();
    const Id stored = bob.data("Service_Chat.startConference", {Value::list({team.a.id})}).toId();
    const auto stroke = [&](Id conference, int y) {
        bob.operate("sendBlackboardDrawingConf",
                    {std::to_string(team.b.id), std::to_string(conference), Value::list({team.a.id}),
                     concat("1|255|2|", team.b.id, "|curve|0|10:", y, "/20:", y)});
    };
    const auto conference = callWithBob(0);
    partners->selectConference(conference);
    finishCalls();
    ASSERT_TRUE(WindowManager::windows().empty()) << "a refusal of the history would cover the board";
    // Bob's strokes reach the channel before the page moves, and Ann after its history: the first on the call's
    // board, the second once he has moved.
    channel.hold();
    stroke(0, 5);
    stroke(stored, 10);
    ASSERT_EQ(bob.data("Service_Drawing.getBlackboardConferenceHistory", {stored}).items().size(), 1u);
    conference->setConversationId(stored);
    finishCalls();
    ASSERT_EQ(page->board()->drawing().size(), 1u) << "the stored conversation's board";
    channel.release();
    test::finishChannelCalls();
    EXPECT_EQ(page->board()->drawing().size(), 2u) << "the late push of the second repeats what the history holds";
    draw(100);
    tick();
    EXPECT_EQ(bob.next("incomingBlackboardDrawingConf")["conf"].toId(), stored);
    stroke(0, 30);
    ASSERT_TRUE(EventLoop::runUntil([&] { return page->board()->drawing().size() == 4; }));
}

// A member who has not heard of the conversation found for the call still sends under the conversation before, and
// the service keeps his stroke on the board that has taken that over: a push is known by the board that it names.
TEST_F(BlackboardPage, AConferenceBoardDrawsWhatIsKeptOnItUnderWhicheverConferenceItIsNamed) {
    letEachOtherIn();
    const Id before = bob.data("Service_Chat.startConference", {Value::list({team.a.id})}).toId();
    const Id stored = bob.data("Service_Chat.startConference", {Value::list({team.a.id})}).toId();
    const auto conference = callWithBob(0);
    bob.operate("sendBlackboardDrawingConf",
                {std::to_string(team.b.id), std::to_string(stored), Value::list({team.a.id}),
                 concat("1|255|2|", team.b.id, "|curve|0|1:5/2:5")});
    conference->setConversationId(stored);
    partners->selectConference(conference);
    finishCalls();
    ASSERT_TRUE(WindowManager::windows().empty()) << "a refusal of the history would cover the board";
    ASSERT_EQ(page->board()->drawing().size(), 1u);
    const Id shown = bob.call("Service_Drawing.getBlackboardConferenceHistory", {stored})["change"].toId();
    const auto push = [&](Id board, Id change, int y) {
        ServiceManager::rtmpService()->dispatchEvent(
            ServiceStatusEvent::INCOMING_BLACKBOARD_DRAWING_CONF,
            Value::record({{"from", team.b.id},
                           {"conf", before},
                           {"data", concat("1|255|2|", team.b.id, "|curve|0|10:", y, "/20:", y)},
                           {"clear", false},
                           {"change", change},
                           {"board", concat("conference:", board)}}));
    };
    push(before, shown + 1, 10);
    EXPECT_EQ(page->board()->drawing().size(), 1u) << "the board before, which is not shown";
    push(stored, shown, 20);
    EXPECT_EQ(page->board()->drawing().size(), 1u) << "kept on the board shown, and in the history of it";
    push(stored, shown + 1, 30);
    ASSERT_EQ(page->board()->drawing().size(), 2u);
    EXPECT_EQ(page->board()->drawing()[1]->data[0].y, 30);
}

// The history of the conversation's board comes on the gateway, and the strokes that wait to be sent when the page
// moves to it would travel on the channel: they go along with the page and leave to the board shown, after its
// history, so the member's own screen shows them however late the channel is.
TEST_F(BlackboardPage, StrokesNotSentYetGoAlongToTheStoredConversationsBoard) {
    UnnamedCall call;
    ASSERT_NO_FATAL_FAILURE(drawOnACallNotNamedYet(call));
    const auto& [stored, conference] = call;
    draw(200);
    draw(300);

    channel.hold();
    conference->setConversationId(stored);
    finishCalls();
    EXPECT_EQ(page->board()->drawing().size(), 3u) << "the history's stroke and the two that wait";
    channel.release();
    tick(2);
    for (const double y : {200, 300}) {
        const Value sent = bob.next("incomingBlackboardDrawingConf");
        EXPECT_EQ(sent["conf"].toId(), stored);
        EXPECT_EQ(DrawingUtils::decode(sent["data"].text())->data[0].y, boardY(y));
    }
    EXPECT_EQ(page->board()->drawing().size(), 3u);
    test::ServiceClient ann(service, team.a);
    EXPECT_EQ(ann.data("Service_Drawing.getBlackboardConferenceHistory", {stored}).items().size(), 3u);
}

// A stroke that left on the channel just before the page moved to the conversation's board may reach the service after
// the history of that board was read. It stays on the member's screen, once, and the service keeps it on that board.
TEST_F(BlackboardPage, AStrokeStillOnTheChannelWhenThePageMovesStaysOnTheScreen) {
    UnnamedCall call;
    ASSERT_NO_FATAL_FAILURE(drawOnACallNotNamedYet(call));
    const auto& [stored, conference] = call;

    draw(200);
    channel.hold();
    tick();
    conference->setConversationId(stored);
    finishCalls();
    EXPECT_EQ(page->board()->drawing().size(), 2u) << "the history's stroke and the one on its way";
    channel.release();
    const Value late = bob.next("incomingBlackboardDrawingConf");
    EXPECT_EQ(DrawingUtils::decode(late["data"].text())->data[0].y, boardY(200));
    EXPECT_EQ(late["board"].text(), concat("conference:", stored));
    tick(2);
    EXPECT_THAT(bob.received("incomingBlackboardDrawingConf"), IsEmpty()) << "nothing is sent twice";
    EXPECT_EQ(page->board()->drawing().size(), 2u);
    test::ServiceClient ann(service, team.a);
    EXPECT_EQ(ann.data("Service_Drawing.getBlackboardConferenceHistory", {stored}).items().size(), 2u);
}

// An undo or a clear that left on the channel just before the page moved to the conversation's board may reach the
// service after the history of that board was read, which still shows what it takes back: that goes from the screen
// at once, as it goes from the service's board.
class BlackboardTakingBack : public BlackboardPage, public testing::WithParamInterface<const char*> {};

TEST_P(BlackboardTakingBack, AChangeStillOnTheChannelWhenThePageMovesTakesItsStrokesFromTheScreen) {
    const std::string button = GetParam();
    UnnamedCall call;
    ASSERT_NO_FATAL_FAILURE(drawOnACallNotNamedYet(call));
    const auto& [stored, conference] = call;
    draw(200);
    tick();
    bob.next("incomingBlackboardDrawingConf");

    channel.hold();
    clickOn(button);
    draw(300);
    tick();
    conference->setConversationId(stored);
    finishCalls();
    const auto heights = [&] {
        std::vector<double> all;
        for (const Ref<DrawingObject>& stroke : page->board()->drawing())
            all.push_back(stroke->data[0].y);
        return all;
    };
    const std::vector<double> shown =
        button == "Undo" ? std::vector{boardY(100), boardY(300)} : std::vector{boardY(300)};
    EXPECT_EQ(heights(), shown);
    channel.release();
    test::finishChannelCalls();
    tick(2);
    EXPECT_EQ(heights(), shown);
    test::ServiceClient ann(service, team.a);
    EXPECT_EQ(ann.data("Service_Drawing.getBlackboardConferenceHistory", {stored}).items().size(), shown.size());
}

INSTANTIATE_TEST_SUITE_P(UndoAndClear, BlackboardTakingBack, testing::Values("Undo", "Clear"));

// Ann hides the page while the history of the conversation's board waits behind a call that runs without the busy
// cursor: the stroke that waited on the call's board was drawn before the one drawn since, and leaves before it, so
// that the board keeps them as drawn.
TEST_F(BlackboardPage, StrokesCarriedToTheConversationsBoardLeaveBeforeThoseDrawnWhileItLoads) {
    UnnamedCall call;
    ASSERT_NO_FATAL_FAILURE(drawOnACallNotNamedYet(call));
    const auto& [stored, conference] = call;
    draw(200);
    gateway.hold();
    amfService().newRequest({.method = AMFServiceMethod::GET_SERVER_TIME, .nonBlocking = true});
    conference->setConversationId(stored);
    draw(300);
    page->deactivate();
    gateway.release();
    finishCalls();
    std::vector<double> sent;
    for (int stroke = 0; stroke < 2; ++stroke)
        sent.push_back(DrawingUtils::decode(bob.next("incomingBlackboardDrawingConf")["data"].text())->data[0].y);
    EXPECT_EQ(sent, (std::vector{boardY(200), boardY(300)}));
    const Value kept =
        test::ServiceClient(service, team.a).data("Service_Drawing.getBlackboardConferenceHistory", {stored});
    std::vector<double> heights;
    for (const Ref<DrawingObject>& stroke : DrawingUtils::decodeAndConvert(kept))
        heights.push_back(stroke->data.at(0).y);
    EXPECT_EQ(heights, (std::vector{boardY(100), boardY(200), boardY(300)}));
}

// A clear that reached the service before the page moved took the member's strokes from the call's board alone: what
// she drew on the conversation's board in an earlier call stays there, and on her screen.
TEST_F(BlackboardPage, AClearThatHasArrivedLeavesTheOwnStrokesOfTheBoardThePageMovesTo) {
    letEachOtherIn();
    const Id stored = bob.data("Service_Chat.startConference", {Value::list({team.a.id})}).toId();
    partners->selectConference(callWithBob(stored));
    finishCalls();
    draw(50);
    tick();
    const auto conference = callWithBob(0);
    partners->selectConference(conference);
    finishCalls();
    ASSERT_TRUE(WindowManager::windows().empty()) << "a refusal of the history would cover the board";
    draw(100);
    tick();
    clickOn("Clear");
    draw(300);
    tick();
    test::finishChannelCalls();
    amfService().addRequest(AMFServiceMethod::FIND_CONFERENCE, {}, {}, Value::list({team.b.id}));
    finishCalls();
    conference->setConversationId(stored);
    finishCalls();

    const auto heights = [](const Strokes& strokes) {
        std::vector<double> all;
        for (const Ref<DrawingObject>& stroke : strokes)
            all.push_back(stroke->data.at(0).y);
        return all;
    };
    const Value kept =
        test::ServiceClient(service, team.a).data("Service_Drawing.getBlackboardConferenceHistory", {stored});
    ASSERT_EQ(heights(DrawingUtils::decodeAndConvert(kept)), (std::vector{boardY(50), boardY(300)}));
    EXPECT_EQ(heights(page->board()->drawing()), (std::vector{boardY(50), boardY(300)}));
}

// The service pushes a stroke on the channel and answers a history on the gateway, so either may come first: a push
// that comes while the history is asked waits for it, and is drawn unless the history holds its stroke.
TEST_F(BlackboardPage, PushesWaitForTheHistoryAskedAndAnEarlierVisitsHistoryIsDropped) {
    shareWithBob();
    const auto bobsStroke = [&](int y) { return concat("1|255|2|", team.b.id, "|curve|", y, "|10:", y, "/20:", y); };
    bob.operate("sendBlackboardDrawing", {std::to_string(team.b.id), std::to_string(team.a.id), bobsStroke(10)});
    ASSERT_TRUE(EventLoop::runUntil([&] { return page->board()->drawing().size() == 1; }));

    gateway.hold();
    // Shown again before the history came: the first answer is for a visit that is over.
    for (int visit = 0; visit < 2; ++visit) {
        page->deactivate();
        page->activate();
    }
    // Stored before the history is read, and so in it.
    bob.operate("sendBlackboardDrawing", {std::to_string(team.b.id), std::to_string(team.a.id), bobsStroke(20)});
    test::finishChannelCalls();
    // One that the service stores only after it has read the history, and pushes before it has been answered.
    ServiceManager::rtmpService()->dispatchEvent(
        ServiceStatusEvent::INCOMING_BLACKBOARD_DRAWING,
        Value::record({{"from", team.b.id}, {"data", bobsStroke(30)}, {"clear", false}}));
    EXPECT_THAT(page->board()->drawing(), IsEmpty()) << "the history comes first";
    gateway.release();
    finishCalls();

    std::vector<double> heights;
    for (const Ref<DrawingObject>& stroke : page->board()->drawing())
        heights.push_back(stroke->data[0].y);
    EXPECT_THAT(heights, ElementsAre(10, 20, 30));
}

// The history waits behind a call that runs without the busy cursor, and the board takes strokes meanwhile: they leave
// once the history is drawn, after it and in the order drawn, each once, so that Bob is sent what Ann's screen shows.
// The last is still being drawn when the history comes.
TEST_F(BlackboardPage, StrokesDrawnWhileTheHistoryLoadsLeaveAfterItEachOnce) {
    shareWithBob();
    draw(50);
    tick();
    // Stored once Bob has it, so that his stroke comes after it in the history.
    EXPECT_EQ(bobsStrokes(1), (std::vector{boardY(50)}));
    bob.operate("sendBlackboardDrawing", {std::to_string(team.b.id), std::to_string(team.a.id),
                                          concat("1|255|2|", team.b.id, "|curve|0|10:10/20:10")});
    ASSERT_TRUE(EventLoop::runUntil([&] { return page->board()->drawing().size() == 2; }));

    page->deactivate();
    gateway.hold();
    amfService().newRequest({.method = AMFServiceMethod::GET_SERVER_TIME, .nonBlocking = true});
    page->activate();
    draw(100);
    advance(TICK_MS);
    test::finishChannelCalls();
    draw(200);
    const Point left = page->board()->localToGlobal({100, 300});
    press(left);
    moveMouse(Point{left.x + 50, left.y});
    gateway.release();
    finishCalls();
    moveMouse(Point{left.x + 100, left.y + 10});
    release(Point{left.x + 100, left.y + 10});
    tick(5);

    const std::vector<double> drawn = {boardY(100), boardY(200), boardY(300), boardY(300)};
    const auto heights = [](const Strokes& strokes) {
        std::vector<double> all;
        for (const Ref<DrawingObject>& stroke : strokes)
            all.push_back(stroke->data.at(0).y);
        return all;
    };
    std::vector<double> board = {boardY(50), 10};
    append(board, drawn);
    EXPECT_EQ(heights(page->board()->drawing()), board) << "the stroke in progress is cut in two pieces";
    EXPECT_EQ(bobsStrokes(drawn.size()), drawn);
    const Value kept =
        test::ServiceClient(service, team.a).data("Service_Drawing.getBlackboardUserHistory", {team.b.id});
    EXPECT_EQ(heights(DrawingUtils::decodeAndConvert(kept)), board);
}

// Bob changes the board of the two while Ann opens it, in each of the ways that a push tells of. His push travels on
// Ann's channel and the history on the gateway: a change stored before the history was read may come after it, and
// one stored after it may come before the answer. Either way the board ends as the service keeps it.
TEST_F(BlackboardPage, APushChangesTheBoardOnceWhetherItComesBeforeOrAfterAHistoryThatShowsIt) {
    const std::string bobsId = std::to_string(team.b.id);
    const std::string annsId = std::to_string(team.a.id);
    const auto bobsStroke = [&](int y) { return concat("1|255|2|", team.b.id, "|curve|", y, "|10:", y, "/20:", y); };
    struct Change {
        const char* name;
        const char* operation;
        std::vector<Value> arguments;
        /// What the channel brings Ann of it.
        EventName<Value> push;
        Value fields;
        std::vector<double> shown;
    };
    const std::string stroke30 = bobsStroke(30);
    const std::vector<Change> changes = {
        {"undo",
         "undoBlackboardDrawing",
         {bobsId, annsId},
         ServiceStatusEvent::INCOMING_BLACKBOARD_DRAWING_UNDO,
         Value::record(),
         {10}},
        {"stroke",
         "sendBlackboardDrawing",
         {bobsId, annsId, stroke30},
         ServiceStatusEvent::INCOMING_BLACKBOARD_DRAWING,
         Value::record({{"data", stroke30}, {"clear", false}}),
         {10, 20, 30}},
        {"clear",
         "sendBlackboardDrawing",
         {bobsId, annsId, "", true},
         ServiceStatusEvent::INCOMING_BLACKBOARD_DRAWING,
         Value::record({{"data", ""}, {"clear", true}}),
         {}},
    };
    const auto heights = [&] {
        std::vector<double> all;
        for (const Ref<DrawingObject>& stroke : page->board()->drawing())
            all.push_back(stroke->data[0].y);
        return all;
    };
    // Ann is away while Bob leaves two strokes on the board, and their pushes have reached her.
    const auto startOver = [&] {
        page->deactivate();
        bob.operate("sendBlackboardDrawing", {bobsId, annsId, "", true});
        for (const int y : {10, 20})
            bob.operate("sendBlackboardDrawing", {bobsId, annsId, bobsStroke(y)});
        test::finishChannelCalls();
    };
    shareWithBob();

    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        startOver();
        // Stored before Ann asks, and pushed to her after the history has come.
        channel.hold();
        bob.operate(change.operation, change.arguments);
        page->activate();
        finishCalls();
        channel.release();
        test::finishChannelCalls();
        EXPECT_EQ(heights(), change.shown) << "a history that shows the change, and its push after it";

        startOver();
        gateway.hold();
        page->activate();
        // Stored once the service has read the history, whose answer is still on its way when the push comes.
        const Id read = bob.call("Service_Drawing.getBlackboardUserHistory", {team.a.id})["change"].toId();
        Value push = change.fields.clone();
        push.set("from", team.b.id);
        push.set("change", read + 1);
        ServiceManager::rtmpService()->dispatchEvent(change.push, push);
        gateway.release();
        finishCalls();
        EXPECT_EQ(heights(), change.shown) << "a push that comes before the history that lacks its change";
    }
}

// Ann's board shows a call before anybody has joined her, when the service keeps no board of it yet: the page asks for
// nothing then, and what she draws waits until Bob is in and the board's history has come.
TEST_F(BlackboardPage, ACallBoardShownBeforeAnybodyJoinedWaitsForTheFirstMember) {
    const auto bobInCall = make<User>(Value::record({{"id", team.b.id}, {"name", "Bob"}}));
    const auto call = make<CallInProgress>(Users{bobInCall}, 0);
    partners->selectConference(call);
    finishCalls();
    ASSERT_TRUE(WindowManager::windows().empty()) << "a history asked for too early is refused, over the board";
    draw(100);
    tick(2);
    test::finishChannelCalls();

    // Bob answers: each lets the other in, as their relays do, and he joins.
    letEachOtherIn();
    call->joins(bobInCall);
    finishCalls();
    ASSERT_TRUE(WindowManager::windows().empty());
    test::finishChannelCalls();
    const Value sent = bob.next("incomingBlackboardDrawingConf");
    EXPECT_EQ(sent["conf"].toId(), 0u);
    EXPECT_EQ(DrawingUtils::decode(sent["data"].text())->creatorId, team.a.id);
    EXPECT_EQ(page->board()->drawing().size(), 1u) << "the history comes before the stroke, and holds it not";
}

// Cat joins the call of Ann and Bob, who lets her in before Ann does: for a moment Bob counts her in the call and Ann
// does not, and their board of the call, which goes by 0, is another for each. Bob's stroke is on his board, which
// Ann's history does not show although it was read after the stroke was stored, so she draws it when its push comes.
TEST_F(BlackboardPage, AStrokeOnACallBoardThatAMemberCountsAnotherInIsDrawnByThoseWhoDoNotYet) {
    test::ServiceClient cat(service, team.c);
    letEachOtherIn();
    bob.operate("userAddToConf", {std::to_string(team.b.id), team.c.id});
    cat.operate("userAddToConf", {std::to_string(team.c.id), team.b.id});
    const auto bobInCall = make<User>(Value::record({{"id", team.b.id}, {"name", "Bob"}}));
    const auto catInCall = make<User>(Value::record({{"id", team.c.id}, {"name", "Cat"}}));
    const auto call = make<CallInProgress>(Users{bobInCall, catInCall}, 0);
    call->joins(bobInCall);

    channel.hold();
    ASSERT_TRUE(
        bob.operate("sendBlackboardDrawingConf", {std::to_string(team.b.id), "0", Value::list({team.a.id, team.c.id}),
                                                  concat("1|255|2|", team.b.id, "|curve|0|10:10/20:20")}));
    partners->selectConference(call);
    finishCalls();
    ASSERT_TRUE(WindowManager::windows().empty()) << "a refusal of the history would cover the board";
    EXPECT_THAT(page->board()->drawing(), IsEmpty()) << "Ann's board of the call holds nothing yet";
    channel.release();
    test::finishChannelCalls();
    ASSERT_EQ(page->board()->drawing().size(), 1u);
    EXPECT_EQ(page->board()->drawing()[0]->creatorId, team.b.id);
}

// What Ann draws in a call that nobody has joined is shared with nobody: hidden before anybody came, it is gone from
// her screen, and is sent to nobody once Bob joins and she shows the page again. What waited for a cut channel to go
// to the contact before is still sent.
TEST_F(BlackboardPage, StrokesDrawnInACallThatNobodyJoinedGoWithThePage) {
    shareWithBob();
    channel.close();
    ASSERT_TRUE(EventLoop::runUntil([] { return !Channel::isUp(); }));
    draw(50);
    tick();
    const auto bobInCall = make<User>(Value::record({{"id", team.b.id}, {"name", "Bob"}}));
    const auto call = make<CallInProgress>(Users{bobInCall}, 0);
    partners->selectConference(call);
    draw(100);
    tick(2);
    channel.open();
    advance(5000);
    ASSERT_TRUE(EventLoop::runUntil([] { return Channel::isUp(); }));
    tick();
    EXPECT_EQ(bobsStrokes(1), (std::vector{boardY(50)})) << "the contact's stroke waits for no call";
    page->deactivate();

    letEachOtherIn();
    call->joins(bobInCall);
    page->activate();
    finishCalls();
    ASSERT_TRUE(WindowManager::windows().empty());
    tick(2);
    test::finishChannelCalls();
    EXPECT_THAT(page->board()->drawing(), IsEmpty());
    EXPECT_THAT(bob.received("incomingBlackboardDrawingConf"), IsEmpty());
}

// Bob has joined Ann's call, and she hides the page while the board's history is still on its way: what she drew before
// he came, and since, is shared with him now, and is on the board when she comes back.
TEST_F(BlackboardPage, StrokesHeldForACallLeaveWithThePageOnceSomebodyHasJoined) {
    const auto bobInCall = make<User>(Value::record({{"id", team.b.id}, {"name", "Bob"}}));
    const auto call = make<CallInProgress>(Users{bobInCall}, 0);
    partners->selectConference(call);
    finishCalls();
    draw(100);
    tick();

    letEachOtherIn();
    gateway.hold();
    amfService().newRequest({.method = AMFServiceMethod::GET_SERVER_TIME, .nonBlocking = true});
    call->joins(bobInCall);
    draw(200);
    page->deactivate();
    gateway.release();
    finishCalls();
    test::finishChannelCalls();
    std::vector<double> sent;
    for (int stroke = 0; stroke < 2; ++stroke)
        sent.push_back(DrawingUtils::decode(bob.next("incomingBlackboardDrawingConf")["data"].text())->data[0].y);
    EXPECT_EQ(sent, (std::vector{boardY(100), boardY(200)}));

    page->activate();
    finishCalls();
    ASSERT_TRUE(WindowManager::windows().empty());
    std::vector<double> shown;
    for (const Ref<DrawingObject>& stroke : page->board()->drawing())
        shown.push_back(stroke->data.at(0).y);
    EXPECT_EQ(shown, (std::vector{boardY(100), boardY(200)}));
}

} // namespace
} // namespace qb
