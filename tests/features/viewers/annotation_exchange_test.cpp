#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/channel.h"
#include "connections/service_manager.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/viewers/annotated_viewer.h"
#include "features/viewers/annotation_backlog.h"
#include "features/viewers/annotation_exchange.h"
#include "features/viewers/drawing/arrow_tool.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/drawing_board_event.h"
#include "features/viewers/image/drawable_image.h"
#include "features/viewers/video/drawable_video_player.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/converter.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/file.h"
#include "model/media/note.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/deployment.h"
#include "support/environment.h"
#include "support/file_server.h"
#include "support/port_gate.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/core/text_field.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A viewer of one picture with three pages, whose board lies on the stage.
class PageViewer : public AnnotatedViewer {
public:
    Ref<DrawingBoard> board() const override { return _board; }
    int currentFrame() const override { return frame; }
    const Ref<File>& file() const override { return media; }
    Id taskId() const override { return task; }
    Id projectId() const override { return project; }
    std::string role() const override { return userRole; }
    void annotationsChanged() override { ++changes; }
    void showTransfer(bool waiting) override { transfer = waiting; }
    Value playbackStatus() const override { return Value::record({{"frame", frame}}); }
    void followPlaybackStatus(const Value& status) override { followed.push_back(status["frame"].toNumber()); }
    void reportLeaderView() override { ++viewReports; }
    bool isShown() const override { return shown; }

    /// Saves the page, then shows another as a viewer does.
    void show(int page) {
        exchange->saveFrame();
        frame = page;
        _board->clear();
        if (media->drawing.contains(page))
            _board->drawCurves(media->drawing[page]);
        exchange->frameShown();
    }

    Ref<DrawingBoard> _board;
    Ref<File> media;
    Ref<AnnotationExchange> exchange;
    int frame = 0;
    Id task = 0;
    Id project = 0;
    std::string userRole = "owner";
    int changes = 0;
    bool transfer = false;
    std::vector<double> followed;
    int viewReports = 0;
    bool shown = true;
};

/// Ann's viewer in this process, on the real service; Bob's client speaks to the service directly.
class AnnotationExchangeTest : public test::UiFixture {
protected:
    AnnotationExchangeTest() {
        Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        deployment.rtmp = concat("rtmp://127.0.0.1:", channel.port(), "/qb");
        test::signInHere(deployment, team.a, test::UserData::SKIP);
        UserInfo::setUser(make<User>(Value::record({{"id", team.a.id}, {"name", "Ann"}, {"color", 0xFF0000}})));
        ServiceManager::initService(Services::RTMP);
        EXPECT_TRUE(EventLoop::runUntil([] { return Channel::isUp(); }));
        // Pushes reach her only once the service counts this client as hers, which it tells her acquaintances. Her
        // other client came online first, and until then its channel is the one that gets them.
        EXPECT_TRUE(bob.nextStatusNotFrom(concat("peer", team.a.id))["status"].truthy());

        viewer._board = add<DrawingBoard>(800, 600, 0, 0);
        viewer._board->setSize(800, 600);
        viewer.media = make<File>(Value::record({{"id", file.media}, {"type", "image"}}));
        viewer.task = file.task;
        viewer.project = team.project;
        viewer.exchange = make<AnnotationExchange>(viewer, AnnotationExchange::Kind::IMAGE);
        viewer.exchange->attach(viewer._board);
        viewer.exchange->start();
    }

    void TearDown() override {
        viewer.exchange->stop();
        for (const Services connection : {Services::RTMP, Services::AMF})
            ServiceManager::closeService(connection);
        UserInfo::setUser(nullptr);
        UiFixture::TearDown();
    }

    static void finishCalls() {
        amfService().addRequest(AMFServiceMethod::GET_SERVER_TIME, {}, {});
        test::finishRemoteCalls();
    }

    void draw(double y) {
        press(Point{100, y});
        moveMouse(Point{200, y});
        moveMouse(Point{300, y + 5});
        release(Point{300, y + 5});
    }

    /// The first height of each of the next strokes that Bob is sent, or -1 for a clear.
    std::vector<double> bobsStrokes(int count) {
        std::vector<double> heights;
        for (int i = 0; i < count; ++i) {
            const Value push = bob.next("incomingFrameDrawing");
            heights.push_back(push["clear"].truthy() ? -1 : DrawingUtils::decode(push["data"].text())->data[0].y);
        }
        return heights;
    }

    /// The media record as the file page is given it now.
    Value mediaRecord() { return annOnService.data("Service_Blog.getTask", {file.task})["versions"][0]["media"]; }
    Value stored(const char* kind) { return mediaRecord()[kind]; }

    std::string bobsStroke(int y) const { return concat("1|255|2|", team.b.id, "|curve|0|10:", y, "/20:", y); }

    /// The height at which each stroke of the board begins, in its order.
    static std::vector<double> heights(const DrawingBoard& board) {
        std::vector<double> all;
        for (const Ref<DrawingObject>& stroke : board.drawing())
            all.push_back(stroke->data[0].y);
        return all;
    }

    void sendAsBob(int frame, const std::string& text, bool clear = false) {
        std::vector<Value> arguments{std::to_string(team.b.id),    std::to_string(file.task),
                                     std::to_string(team.project), std::to_string(file.media),
                                     std::to_string(frame),        text};
        if (clear)
            arguments.emplace_back(true);
        bob.operate("sendFrameDrawing", arguments);
    }

    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::TemporaryFolder folder;
    test::TestFile file = service.addFile(team.project, team.a, test::makeImage(folder / "card.png"));
    test::PortGate channel{service.port("rtmp")};
    test::ServiceClient bob{service, team.b};
    test::ServiceClient annOnService{service, team.a};
    PageViewer viewer;
};

TEST_F(AnnotationExchangeTest, StrokesLeaveOneATickAndAllBeforeThePageChanges) {
    draw(100);
    draw(200);
    viewer.exchange->tick();
    EXPECT_TRUE(viewer.transfer) << "one more waits";
    viewer.exchange->tick();
    EXPECT_FALSE(viewer.transfer);
    finishCalls();
    draw(300);
    draw(400);
    draw(500);
    viewer.exchange->undoOwn();
    viewer.show(2);
    finishCalls();
    EXPECT_THAT(bobsStrokes(4), ElementsAre(100, 200, 300, 400));
    EXPECT_EQ(viewer.media->drawing[0].size(), 4u);
    EXPECT_EQ(stored("drawings")["0"].items().size(), 4u);

    // On a page where nothing of hers left, a clear tells nobody; and an emptied page has no entry.
    viewer.exchange->clearOwn();
    EXPECT_FALSE(viewer.media->drawing.contains(2));
    viewer.show(0);
    viewer.exchange->clearOwn();
    finishCalls();
    EXPECT_THAT(bobsStrokes(1), ElementsAre(-1)) << "the only message after the four";
    EXPECT_FALSE(viewer.media->drawing.contains(0));
    EXPECT_TRUE(bob.received("incomingFrameDrawingUndo").empty()) << "what never left is not undone";
}

// A tick while the pen is down sends the line drawn so far; the rest goes on from its end at the next tick, and no
// piece leaves twice, whatever else saves the page meanwhile.
TEST_F(AnnotationExchangeTest, ADragAcrossATickLeavesInPiecesEachOnce) {
    press(Point{100, 50});
    moveMouse(Point{200, 50});
    viewer.exchange->tick();
    moveMouse(Point{300, 50});
    release(Point{300, 50});
    viewer.exchange->tick();
    viewer.exchange->tick();
    viewer.exchange->saveFrame();
    viewer.exchange->clearOwn();
    finishCalls();

    std::vector<std::vector<Point>> pieces;
    for (Value push = bob.next("incomingFrameDrawing"); !push["clear"].truthy();
         push = bob.next("incomingFrameDrawing"))
        pieces.push_back(DrawingUtils::decode(push["data"].text())->data);
    ASSERT_EQ(pieces.size(), 2u) << "the clear comes right after the two pieces";
    EXPECT_EQ(pieces[0].front(), (Point{100, 50}));
    EXPECT_EQ(pieces[1].front(), pieces[0].back());
    EXPECT_EQ(pieces[1].back(), (Point{300, 50}));
}

// The video viewer keeps its strokes in its own media record, which the file takes back when the viewer closes.
TEST_F(AnnotationExchangeTest, AVideoKeepsWhatComesWhileItLoadsAndSendsEveryWaitingStrokeBeforeItsSeekPointChanges) {
    test::SyntheticDevices devices;
    test::FileServer server;
    test::makeClip(server.path("count.mp4"), {.seconds = 8});
    const Ref<File> record = make<File>(Value::record({{"id", file.media},
                                                       {"type", "video"},
                                                       {"dimension", "320x180"},
                                                       {"url", server.url("count.mp4")},
                                                       {"fps", 25}}));
    record->duration = 8;
    record->keyframes = 25;
    const Ref<File> filesOwn = make<File>(Value::record({{"id", file.media}, {"type", "video"}}));
    const auto task = make<Task>(Value::record({{"id", file.task}, {"name", "count.mp4"}, {"role", "owner"}}));
    task->media = filesOwn;
    const auto player = add<DrawableVideoPlayer>(record, task);
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    sendAsBob(3, concat("1|255|2|", team.b.id, "|curve|0|10:10/20:20"));
    ASSERT_TRUE(EventLoop::runUntil([&] { return record->drawing.contains(3); })) << "heard before the video loads";
    player->activate();
    ASSERT_TRUE(EventLoop::runUntil([&] { return player->board() != nullptr || player->errorText(); }));
    ASSERT_FALSE(player->errorText()) << player->errorText()->text();
    player->controller()->pause();
    const auto stroke = [](double y) {
        const auto own = make<DrawingObject>(DrawingObjectType::CURVE, 2, 0xFF0000, 1, UserInfo::userId(), 1);
        own->data = {{10, y}, {90, y}};
        return own;
    };
    player->board()->drawCurves({stroke(100), stroke(200), stroke(300)});
    // A step waits while the pause still seeks its seek point.
    const auto seekTo = [&](unsigned frame) {
        return EventLoop::runUntil([&] {
            advance(100);
            if (player->video()->seeking())
                return false;
            if (player->controller()->currentFrame() != frame)
                player->controller()->toFrame(frame);
            return player->currentFrame() == static_cast<int>(frame);
        });
    };
    ASSERT_TRUE(seekTo(2));
    finishCalls();
    EXPECT_THAT(bobsStrokes(3), ElementsAre(100, 200, 300));
    EXPECT_EQ(record->drawing[0].size(), 3u);
    EXPECT_FALSE(record->drawing.contains(2)) << "a seek point without strokes has no entry";
    EXPECT_TRUE(filesOwn->drawing.empty());

    ASSERT_TRUE(seekTo(0));
    EXPECT_EQ(player->exchange()->lastIndex(), 3u) << "what is stored counts as sent";
    player->deactivate();
    EXPECT_EQ(task->media, record);
    const Ref<File> newer = make<File>(Value::record({{"id", file.media + 1000}, {"type", "video"}}));
    task->media = newer;
    player->activate();
    player->deactivate();
    EXPECT_EQ(task->media, newer) << "a version uploaded meanwhile stays the file's";
    player->remove();
}

TEST_F(AnnotationExchangeTest, NothingIsLostWhileTheChannelIsCut) {
    draw(100);
    viewer.exchange->tick();
    finishCalls();
    // What is still on its way when the line is cut is lost with it, as on any network; so the cut waits until the
    // service has the stroke.
    ASSERT_TRUE(EventLoop::runUntil([&] { return stored("drawings")["0"].items().size() == 1; }));
    channel.close();
    ASSERT_TRUE(EventLoop::runUntil([] { return !Channel::isUp(); }));
    draw(200);
    viewer.exchange->tick();
    viewer.exchange->undoOwn();
    draw(300);
    viewer.show(1);
    EXPECT_TRUE(viewer.exchange->hasWaiting());

    channel.open();
    advance(5000);
    ASSERT_TRUE(EventLoop::runUntil([] { return Channel::isUp(); }));
    finishCalls();
    EXPECT_THAT(bobsStrokes(3), ElementsAre(100, 200, 300));
    bob.next("incomingFrameDrawingUndo");
    EXPECT_THAT(stored("drawings")["0"].items().size(), 2u);
}

TEST_F(AnnotationExchangeTest, OthersStrokesLandOnTheirPagesAndTheirClearTakesOnlyTheirs) {
    const std::string his = concat("1|255|2|", team.b.id, "|curve|0|10:10/20:20");
    draw(100);
    sendAsBob(0, his);
    sendAsBob(1, his);
    ASSERT_TRUE(EventLoop::runUntil([&] { return viewer.media->drawing.contains(1); }));
    EXPECT_EQ(viewer._board->getDrawingByCreator(team.b.id).size(), 1u);
    EXPECT_EQ(viewer.media->drawing[0].size(), 2u);

    sendAsBob(0, "", true);
    ASSERT_TRUE(EventLoop::runUntil([&] { return viewer._board->drawing().size() == 1; }));
    EXPECT_EQ(viewer._board->drawing()[0]->creatorId, team.a.id);
    viewer.show(1);
    EXPECT_EQ(viewer._board->getDrawingByCreator(team.b.id).size(), 1u) << "kept for the page that was not shown";
}

TEST_F(AnnotationExchangeTest, NotesAndArrowsAreStoredRelayedAndRemoved) {
    const auto note = make<Note>(Value::record({{"x", 40}, {"y", 50}, {"name", "Look"}}));
    note->creator = UserInfo::user();
    viewer._board->addNote(note);
    viewer._board->dispatchEvent(DrawingBoardEvent::CHANGE_NOTE, note);
    ASSERT_TRUE(EventLoop::runUntil([&] { return note->id != 0; }));
    EXPECT_EQ(viewer.media->notes[0], std::vector{note});
    EXPECT_EQ(bob.next("note")["name"], "Look");
    EXPECT_EQ(viewer._board->getNoteTool(note)->alpha(), 1);

    viewer._board->setInputType(DrawTool::ARROW);
    press(Point{300, 300});
    moveMouse(Point{200, 250});
    release(Point{200, 250});
    const Ref<ArrowItemVO> arrow = viewer._board->arrowsTools().at(0)->arrowItemVO();
    ASSERT_TRUE(EventLoop::runUntil([&] { return arrow->id != 0; }));
    EXPECT_EQ(stored("arrows")["0"][0]["x2"].toNumber(), 300);

    viewer._board->removeNote(note);
    viewer._board->dispatchEvent(DrawingBoardEvent::REMOVE_NOTE, note);
    // This client writes to its channel only while its loop turns.
    finishCalls();
    EXPECT_EQ(bob.next("removeNote")["noteId"].toId(), note->id);
    EXPECT_FALSE(viewer.media->notes.contains(0)) << "the emptied entry goes";
    EXPECT_EQ(viewer.media->arrows[0].size(), 1u) << "while the arrows stay";

    // Bob moves it: the moved arrow follows.
    bob.operate("changeArrow",
                {std::to_string(team.b.id), std::to_string(file.task), std::to_string(file.media),
                 std::to_string(arrow->id), "0", Value::record({{"x1", 10}, {"y1", 20}, {"x2", 30}, {"y2", 40}})});
    EXPECT_FALSE(EventLoop::runUntil([&] { return arrow->x1 == 10; }, 300)) << "Bob is no moderator";
}

// A note or arrow that changes again while its addition waits for the service's answer, as when the board lays it out
// anew, is stored once, and as it now stands.
TEST_F(AnnotationExchangeTest, ANoteOrArrowChangedWhileItsAdditionIsUnansweredIsStoredOnce) {
    const auto note = make<Note>(Value::record({{"x", 40}, {"y", 50}, {"name", "Look"}}));
    note->creator = UserInfo::user();
    viewer._board->addNote(note);
    viewer._board->dispatchEvent(DrawingBoardEvent::CHANGE_NOTE, note);
    note->x = 90;
    viewer._board->dispatchEvent(DrawingBoardEvent::CHANGE_NOTE, note);
    ASSERT_TRUE(EventLoop::runUntil([&] { return note->id != 0; }));
    finishCalls();
    finishCalls();
    EXPECT_EQ(viewer.media->notes[0], std::vector{note});
    const Value notes = stored("notes")[std::size_t{0}];
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[std::size_t{0}]["x"].toNumber(), 90);
    EXPECT_EQ(bob.next("note")["name"], "Look");

    viewer._board->setInputType(DrawTool::ARROW);
    press(Point{300, 300});
    moveMouse(Point{200, 250});
    release(Point{200, 250});
    const Ref<ArrowItemVO> arrow = viewer._board->arrowsTools().at(0)->arrowItemVO();
    arrow->x2 = 350;
    viewer._board->dispatchEvent(DrawingBoardEvent::CHANGE_ARROW, arrow);
    ASSERT_TRUE(EventLoop::runUntil([&] { return arrow->id != 0; }));
    finishCalls();
    finishCalls();
    const Value arrows = stored("arrows")["0"];
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[std::size_t{0}]["x2"].toNumber(), 350);
}

/// A page viewer that lives as long as what holds it, as the file page's viewers do.
class HeldPageViewer : public Object, public PageViewer {};

// Bob changes the first page while Ann opens it, in each of the ways that a stroke's push tells of. His push travels on
// her channel and the media record on the gateway: a change that the record shows may come after it, and one stored
// once the record was read comes after it too. Either way the page ends as the service keeps it.
TEST_F(AnnotationExchangeTest, AStrokePushChangesThePageOnceWhetherTheRecordShowsItOrNot) {
    struct Change {
        const char* operation;
        /// After the sender, the file, its project, the media and the page.
        std::vector<Value> arguments;
        std::vector<double> shown;
    };
    const std::vector<Change> changes = {
        {"sendFrameDrawing", {bobsStroke(30)}, {10, 20, 30}},
        {"undoFrameDrawing", {}, {10}},
        {"sendFrameDrawing", {"", true}, {}},
    };
    const auto change = [&](const Change& made) {
        std::vector<Value> arguments{std::to_string(team.b.id), std::to_string(file.task), std::to_string(team.project),
                                     std::to_string(file.media), "0"};
        arguments.insert(arguments.end(), made.arguments.begin(), made.arguments.end());
        ASSERT_TRUE(bob.operate(made.operation, arguments));
    };
    // Bob leaves two strokes on the page, which have reached Ann before she opens it.
    const auto startOver = [&] {
        sendAsBob(0, "", true);
        sendAsBob(0, bobsStroke(10));
        sendAsBob(0, bobsStroke(20));
        test::finishChannelCalls();
    };
    // A viewer made with the record, which hears the pushes before its board shows the first page, as the viewers do.
    const auto open = [&](const Value& record) {
        const auto opened = make<HeldPageViewer>();
        opened->media = make<File>(record);
        opened->task = file.task;
        opened->project = team.project;
        opened->exchange = make<AnnotationExchange>(*opened, AnnotationExchange::Kind::IMAGE);
        opened->exchange->start();
        opened->_board = add<DrawingBoard>(800, 600, 0, 0);
        opened->exchange->attach(opened->_board);
        opened->_board->drawCurves(opened->media->drawing[0]);
        opened->exchange->frameShown();
        return opened;
    };
    const auto close = [](const Ref<HeldPageViewer>& opened) {
        opened->exchange->stop();
        opened->_board->remove();
    };

    for (const Change& made : changes) {
        SCOPED_TRACE(concat(made.operation, " leaving ", made.shown.size(), " strokes"));
        startOver();
        // Stored before Ann's record is read, and pushed to her after it has come.
        channel.hold();
        change(made);
        Ref<HeldPageViewer> opened = open(mediaRecord());
        channel.release();
        test::finishChannelCalls();
        EXPECT_EQ(heights(*opened->_board), made.shown) << "a record that shows the change, and its push after it";
        close(opened);

        startOver();
        opened = open(mediaRecord());
        change(made);
        test::finishChannelCalls();
        EXPECT_EQ(heights(*opened->_board), made.shown) << "the push of a change that the record lacks";
        close(opened);

        // Stored once the record was read, and pushed to her while its answer is on its way.
        startOver();
        AnnotationBacklog::keep();
        const Value record = mediaRecord();
        change(made);
        test::finishChannelCalls();
        opened = open(record);
        AnnotationBacklog::release();
        EXPECT_EQ(heights(*opened->_board), made.shown) << "a push that comes before the record that lacks it";
        close(opened);
    }
}

// Bob moves his note and takes his arrow away while Ann's record of the file is on its way: the viewer made from it
// shows them as the service keeps them, though their pushes came first.
TEST_F(AnnotationExchangeTest, NotesAndArrowsChangedWhileTheRecordIsAskedAreShownAsTheyNowAre) {
    const Id note =
        bob.data("Service_Blog.addNote", {"His", 0x00FF00, 12, 40, 50, file.media, 0, 100, 50, false}).toId();
    const Id arrow = bob.data("Service_Blog.addArrow", {10, 10, 90, 90, file.media, 0, false}).toId();
    test::finishChannelCalls();
    AnnotationBacklog::keep();
    const Value record = mediaRecord();
    const std::vector<Value> head{std::to_string(team.b.id), std::to_string(file.task), std::to_string(file.media)};
    const auto with = [&](Id id, std::vector<Value> rest) {
        std::vector<Value> arguments = head;
        arguments.push_back(std::to_string(id));
        arguments.push_back("0");
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        return arguments;
    };
    ASSERT_TRUE(bob.operate("changeNote", with(note, {Value::record({{"id", note},
                                                                     {"x", 300},
                                                                     {"y", 200},
                                                                     {"name", "His"},
                                                                     {"color", 0x00FF00},
                                                                     {"width", 100},
                                                                     {"height", 50}})})));
    ASSERT_TRUE(bob.operate("removeArrow", with(arrow, {})));
    test::finishChannelCalls();
    // As the remote-call client hands it over.
    viewer.media = Converter::convert(record).as<File>();
    viewer.exchange->stop();
    viewer.exchange = make<AnnotationExchange>(viewer, AnnotationExchange::Kind::IMAGE);
    viewer.exchange->start();
    AnnotationBacklog::release();

    ASSERT_EQ(viewer.media->notes[0].size(), 1u);
    EXPECT_EQ(viewer.media->notes[0][0]->x, 300);
    EXPECT_FALSE(viewer.media->arrows.contains(0)) << "the record showed the arrow";
}

// Bob moves his note and arrow twice while Ann's record of the file is asked. The pushes of the first moves reach her
// before the answer, and those of the second after it: the record shows the second, and neither push moves them back.
TEST_F(AnnotationExchangeTest, APushOfAMoveThatTheRecordShowsLeavesTheNoteAndArrowWhereTheRecordHasThem) {
    const Id note =
        bob.data("Service_Blog.addNote", {"His", 0x00FF00, 12, 40, 50, file.media, 0, 100, 50, false}).toId();
    const Id arrow = bob.data("Service_Blog.addArrow", {10, 10, 90, 90, file.media, 0, false}).toId();
    const auto move = [&](double x) {
        const std::vector<Value> head{std::to_string(team.b.id), std::to_string(file.task), std::to_string(file.media)};
        std::vector<Value> toNote = head, toArrow = head;
        toNote.insert(toNote.end(), {std::to_string(note), "0",
                                     Value::record({{"id", note},
                                                    {"x", x},
                                                    {"y", 50},
                                                    {"name", "His"},
                                                    {"color", 0x00FF00},
                                                    {"width", 100},
                                                    {"height", 50}})});
        toArrow.insert(toArrow.end(), {std::to_string(arrow), "0",
                                       Value::record({{"id", arrow}, {"x1", x}, {"y1", 10}, {"x2", 90}, {"y2", 90}})});
        ASSERT_TRUE(bob.operate("changeNote", toNote));
        ASSERT_TRUE(bob.operate("changeArrow", toArrow));
    };
    test::finishChannelCalls();
    AnnotationBacklog::keep();
    move(300);
    test::finishChannelCalls();
    channel.hold();
    move(500);
    viewer.media = Converter::convert(mediaRecord()).as<File>();
    viewer.exchange->stop();
    viewer.exchange = make<AnnotationExchange>(viewer, AnnotationExchange::Kind::IMAGE);
    viewer.exchange->start();
    AnnotationBacklog::release();
    const auto places = [&] {
        return std::pair{viewer.media->notes.at(0).at(0)->x, viewer.media->arrows.at(0).at(0)->x1};
    };
    EXPECT_EQ(places(), std::pair(500.0, 500.0)) << "the kept pushes of the first moves are older than the record";
    channel.release();
    test::finishChannelCalls();
    EXPECT_EQ(places(), std::pair(500.0, 500.0));
}

// The picture viewer hears what others send from its making: what Bob draws while the picture is still on its way is on
// its page once it has come, and a stroke that the record already shows is there once.
TEST_F(AnnotationExchangeTest, APictureShowsOnceWhatWasDrawnWhileItLoaded) {
    test::FileServer server;
    test::makeImage(server.path("card.png"));
    server.sendOnly(0.5);
    channel.hold();
    sendAsBob(0, bobsStroke(10));
    Value record = mediaRecord();
    record.set("url", server.url("card.png"));
    const auto task = make<Task>(Value::record({{"id", file.task}, {"name", "card.png"}, {"role", "owner"}}));
    const auto picture = add<DrawableImage>(make<File>(record), task);
    picture->setSize(800, 600);
    picture->setVisibleHeight(600);
    ASSERT_TRUE(EventLoop::runUntil([&] { return server.answers() == 1; }));
    sendAsBob(0, bobsStroke(20));
    channel.release();
    test::finishChannelCalls();
    EXPECT_FALSE(picture->board()) << "the picture is still on its way";

    server.sendOnly(1);
    ASSERT_TRUE(EventLoop::runUntil([&] { return picture->board() != nullptr; }));
    EXPECT_EQ(heights(*picture->board()), (std::vector<double>{10, 20}));
    picture->remove();
}

// The file page closes before the service has stored a note: the answer still lands on the closed viewer, which lasts
// until then and no longer.
TEST_F(AnnotationExchangeTest, AViewerClosedBeforeItsNoteIsStoredLastsUntilTheAnswer) {
    auto closing = make<HeldPageViewer>();
    closing->_board = add<DrawingBoard>(800, 600, 0, 0);
    closing->media = viewer.media;
    closing->task = file.task;
    closing->project = team.project;
    closing->exchange = make<AnnotationExchange>(*closing, AnnotationExchange::Kind::IMAGE);
    closing->exchange->attach(closing->_board);
    const auto note = make<Note>(Value::record({{"x", 40}, {"y", 50}, {"name", "Late"}}));
    note->creator = UserInfo::user();
    closing->_board->addNote(note);
    closing->_board->dispatchEvent(DrawingBoardEvent::CHANGE_NOTE, note);

    const Weak<HeldPageViewer> closed = closing;
    closing->_board->remove();
    closing = nullptr;
    EXPECT_TRUE(closed) << "the unanswered call holds it";
    ASSERT_TRUE(EventLoop::runUntil([&] { return note->id != 0; }));
    finishCalls();
    EXPECT_EQ(viewer.media->notes[0], std::vector{note});
    EXPECT_FALSE(closed) << "the answer lets it go";
}

TEST_F(AnnotationExchangeTest, ARefusedArrowIsReportedAndCanBeChangedAgain) {
    viewer.media = make<File>(Value::record({{"id", 999999}, {"type", "image"}}));
    viewer._board->setInputType(DrawTool::ARROW);
    press(Point{300, 300});
    moveMouse(Point{200, 250});
    release(Point{200, 250});
    const Ref<ArrowTool> tool = viewer._board->arrowsTools().at(0);
    EXPECT_FALSE(tool->editable());
    ASSERT_TRUE(EventLoop::runUntil([&] { return tool->editable(); }));
    EXPECT_EQ(tool->alpha(), 1);
    EXPECT_EQ(tool->arrowItemVO()->id, 0u);
    EXPECT_FALSE(WindowManager::windows().empty()) << "the refusal is shown";
}

TEST_F(AnnotationExchangeTest, AMemberFollowsOnlyTheLeadersStatusOfThisMedia) {
    Channel::send("userAddToConf", {team.b.id});
    bob.operate("userAddToConf", {std::to_string(team.b.id), team.a.id});
    test::ServiceClient cat(service, team.c);
    Channel::send("userAddToConf", {team.c.id});
    cat.operate("userAddToConf", {std::to_string(team.c.id), team.a.id});
    // Her channel's messages are handled in order: once Bob has this one, she has let both into her call.
    Channel::send("sendBlackboardDrawing", {std::to_string(team.b.id), "1|0|2|1|curve|0|1:1/2:2"});
    finishCalls();
    bob.next("incomingBlackboardDrawing");
    ConferenceLeaderActivityManager::initialize();
    ConferenceLeaderActivityManager::setConferenceLeader(make<User>(Value::record({{"id", team.b.id}})));
    const auto status = [&](test::ServiceClient& from, const test::TestUser& sender, Id media, int frame) {
        from.operate("playbackStatusChange", {std::to_string(sender.id), Value::list({team.a.id}),
                                              Value::record({{"frame", frame}, {"mediaId", media}})});
    };
    status(cat, team.c, file.media, 1);
    status(bob, team.b, file.media + 1, 2);
    status(bob, team.b, file.media, 3);
    ASSERT_TRUE(EventLoop::runUntil([&] { return !viewer.followed.empty(); }));
    EXPECT_THAT(viewer.followed, ElementsAre(3));

    // A member's notice of a loaded media is answered by the leader alone.
    cat.operate("playbackStatusChange",
                {std::to_string(team.c.id), Value::list({team.a.id}), Value::record({{"ready", true}})});
    finishCalls();
    EXPECT_FALSE(EventLoop::runUntil([&] { return viewer.viewReports > 0; }, 300));
    UserInfo::user()->setIsConferenceLeader(true);
    // The notice names no media: of the viewers of a file's versions, the one that his page shows answers for it.
    viewer.shown = false;
    cat.operate("playbackStatusChange",
                {std::to_string(team.c.id), Value::list({team.a.id}), Value::record({{"ready", true}})});
    finishCalls();
    EXPECT_FALSE(EventLoop::runUntil([&] { return viewer.viewReports > 0; }, 300));
    viewer.shown = true;
    cat.operate("playbackStatusChange",
                {std::to_string(team.c.id), Value::list({team.a.id}), Value::record({{"ready", true}})});
    ASSERT_TRUE(EventLoop::runUntil([&] { return viewer.viewReports == 1; }));
    ConferenceLeaderActivityManager::dispose();
}

} // namespace
} // namespace qb
