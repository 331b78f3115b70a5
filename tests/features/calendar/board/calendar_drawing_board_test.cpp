/*
 * Exercises Ann's drawing board for one project bar against a real service process, with Cat's
 * client as the other member who draws and listens. Ann's strokes, notes and arrows go from the
 * board to the service, which pushes them to Cat. Cat's travel back through the push receiver and
 * the hooks into the calendar data manager, which files them by bar and period key, and the board
 * shows those of its current period. The tests therefore check several places: the board, the kept
 * annotations, the service's own data and what Cat was sent. Remote answers arrive while the event
 * loop runs, so they are waited for before being checked.
 */
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/channel.h"
#include "connections/service_manager.h"
#include "features/calendar/board/calendar_drawing_board.h"
#include "features/calendar/board/calendar_period_key.h"
#include "features/calendar/calendar_annotation_pushes.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/sync/push_receiver.h"
#include "features/sync/sync_hooks.h"
#include "features/viewers/drawing/arrow_tool.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing_board_event.h"
#include "model/data_base.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// 17 March 2027, at noon on the device's calendar.
const double MARCH_17 = Date::local(2027, 2, 17, 12, 0).time();
const double MARCH_18 = Date::local(2027, 2, 18, 12, 0).time();
const double APRIL_2 = Date::local(2027, 3, 2, 12, 0).time();

TEST(CalendarPeriodKey, NamesTheMonthAndForWeeksAndDaysTheDayHandedIn) {
    // Months count from zero, so March is m2 and April m3. An agenda shares the month's key. A
    // week is keyed by the day handed in, not by its first day: 17 and 18 March lie in the same
    // week yet give w0d17 and w0d18.
    const struct {
        CalendarType type;
        double date;
        const char* key;
    } cases[] = {{CalendarType::MONTH, MARCH_17, "y2027m2"},     {CalendarType::AGENDA, MARCH_17, "y2027m2"},
                 {CalendarType::WEEK, MARCH_17, "y2027m2w0d17"}, {CalendarType::WEEK, MARCH_18, "y2027m2w0d18"},
                 {CalendarType::DAY, MARCH_17, "y2027m2d17"},    {CalendarType::MONTH, APRIL_2, "y2027m3"}};
    for (const auto& each : cases)
        EXPECT_EQ(CalendarPeriodKey::of(each.type, each.date), each.key) << each.key;
}

/// Ann's board in this process, over a project's bar on the real service; Cat's client speaks to it directly.
class CalendarDrawingBoardTest : public test::UiFixture {
protected:
    CalendarDrawingBoardTest() {
        test::signInHere(service, team.a, test::UserData::SKIP);
        // The user carries team.a's id, by which the tests undo her strokes and tell them from
        // Cat's; the note test also takes its creator from here.
        UserInfo::setUser(make<User>(Value::record({{"id", team.a.id}, {"name", "Ann"}, {"color", 0xFF0000}})));
        ServiceManager::initService(Services::RTMP);
        EXPECT_TRUE(EventLoop::runUntil([] { return Channel::isUp(); }));
        // Pushes reach her only once the service counts this client as hers, which it tells her acquaintances. Her
        // other client came online first, and until then its channel is the one that gets them.
        EXPECT_TRUE(cat.nextStatusNotFrom(concat("peer", team.a.id))["status"].truthy());

        // The hooks are in place before the receiver listens, so that a push finds its handler
        // from the start.
        SyncHooks::installed().calendarAnnotation = &CalendarAnnotationPushes::applyAnnotation;
        SyncHooks::installed().calendarDrawing = &CalendarAnnotationPushes::applyDrawing;
        SyncHooks::installed().calendarAnnotationRemoved = &CalendarAnnotationPushes::applyRemoval;
        receiver->listen();
        // The manager learns of both bars before the board is pointed at one of them.
        CalendarDataManager::setCalendarTasks(Value::list({bar, otherBar}));

        board = add<CalendarDrawingBoard>();
        board->setSize(CalendarDrawingBoard::WIDTH, CalendarDrawingBoard::HEIGHT);
        board->setCalendarDate(MARCH_17);
        board->setCurrentTask(barId());
        board->setMayAnnotate(true);
        board->setInputType(DrawTool::DRAW);
    }

    // The board goes first, while the connections and the data behind it still exist. Hooks,
    // calendar data and user are reached through static calls and outlast the fixture, so each is
    // reset here for the next test.
    void TearDown() override {
        board->remove();
        receiver->stop();
        SyncHooks::installed() = {};
        CalendarDataManager::clear();
        for (const Services connection : {Services::RTMP, Services::AMF})
            ServiceManager::closeService(connection);
        UserInfo::setUser(nullptr);
        UiFixture::TearDown();
    }

    Value addBar(const std::string& title) {
        const Value fields = Value::record({{"title", title},
                                            {"parentType", "company"},
                                            {"parentId", team.company},
                                            {"targetType", "project"},
                                            {"targetId", team.project}});
        return annOnService.data("Service_Calendar.addTasks", {Value::list({fields})})[std::size_t{0}];
    }

    Id barId() const { return bar["id"].toId(); }

    // Queues one more request behind what the board has asked for and waits for the calls to end.
    // Tests run it before they read the service's data or conclude that Cat was sent nothing more.
    static void finishCalls() {
        amfService().addRequest(AMFServiceMethod::GET_SERVER_TIME, {}, {});
        test::finishRemoteCalls();
    }

    // The first point lies at height y, which serves as the stroke's name: draw(100) is the stroke
    // that catsStrokes reports as 100.
    void draw(double y) {
        press(Point{100, y});
        moveMouse(Point{200, y});
        moveMouse(Point{300, y + 5});
        release(Point{300, y + 5});
    }

    /// The first height of each of the next strokes that Cat is sent, or -1 for a clear.
    std::vector<double> catsStrokes(int count, const std::string& key) {
        std::vector<double> heights;
        for (int i = 0; i < count; ++i) {
            const Value push = cat.next("incomingFrameDrawing");
            EXPECT_EQ(push["frameId"], key);
            EXPECT_EQ(push["media_type"], "calendar");
            // The clear flag is looked at before decoding, because a clear may come with an empty
            // text, as the one from drawAsCat does.
            heights.push_back(push["clear"].truthy() ? -1 : DrawingUtils::decode(push["data"].text())->data[0].y);
        }
        return heights;
    }

    void drawAsCat(const std::string& key, const std::string& text, bool clear = false) {
        cat.operate("sendFrameDrawing",
                    {std::to_string(team.c.id), "0", "0", std::to_string(barId()), key, text, clear, "calendar"});
    }

    // Looks the annotations up anew at each call, so a wait that calls it sees what pushes have
    // added meanwhile. It needs a bar that the manager knows.
    const CalendarAnnotations& kept() { return *CalendarDataManager::annotations(barId()); }

    // Reads the data a fresh sign-in would load, not this client's copy. A bar that is not found
    // also gives 0.
    std::size_t serviceStrokes(const std::string& key) {
        const Value startup = annOnService.data("Service_Auth.getUserData");
        for (const Value& record : startup["calendar"].items())
            if (record["id"].toId() == barId())
                return record["drawings"][key].items().size();
        return 0;
    }

    // Members are built in the order written here: the bars are added through annOnService, which
    // needs the service and the team, so they must stay below all three.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::ServiceClient cat{service, team.c};
    test::ServiceClient annOnService{service, team.a};
    Value bar = addBar("Shoot");
    Value otherBar = addBar("Edit");
    Ref<PushReceiver> receiver = make<PushReceiver>();
    Ref<CalendarDrawingBoard> board;
};

TEST_F(CalendarDrawingBoardTest, OwnStrokesLeaveOneATickAndTheRestBeforeThePeriodTurns) {
    draw(100);
    draw(200);
    // Two strokes are waiting and one tick sends the first, so the index is 1 and the stroke at
    // 200 still waits.
    advance(CalendarDrawingBoard::TICK_MS);
    EXPECT_EQ(board->lastDrawingIndex(), 1u) << "one stroke a tick";
    // The stroke at 300 is undone while it waits, so it is dropped without a word to the service.
    // Turning to the week then sends the one at 200, still under the month's key.
    draw(300);
    board->undoDrawingByCreator(team.a.id);
    board->setCalendarType(CalendarType::WEEK);
    finishCalls();
    EXPECT_THAT(catsStrokes(2, "y2027m2"), ElementsAre(100, 200));
    EXPECT_TRUE(cat.received("incomingFrameDrawingUndo").empty()) << "what never left is not undone";
    EXPECT_EQ(serviceStrokes("y2027m2"), 2u);
    EXPECT_TRUE(board->drawing().empty()) << "the week has nothing yet";

    // Back on the month, both strokes come from the kept annotations and count as sent, hence an
    // index of 2.
    board->setCalendarType(CalendarType::MONTH);
    EXPECT_EQ(board->drawing().size(), 2u);
    EXPECT_EQ(board->lastDrawingIndex(), 2u);
    // This clear has to reach March's key although the board turns to April right after it.
    board->clearClickHandler();
    board->setCalendarDate(APRIL_2);
    board->clearClickHandler();
    finishCalls();
    EXPECT_THAT(catsStrokes(1, "y2027m2"), ElementsAre(-1)) << "April never had a stroke of hers";
    EXPECT_FALSE(kept().drawings.contains("y2027m2"));
    EXPECT_EQ(serviceStrokes("y2027m2"), 0u);
}

TEST_F(CalendarDrawingBoardTest, OthersStrokesShowOnlyOnTheirPeriodAndTheirClearTakesOnlyTheirs) {
    const std::string his = concat("1|255|2|", team.c.id, "|curve|0|10:10/20:20");
    draw(100);
    drawAsCat("y2027m2", his);
    drawAsCat("y2027m3", his);
    // April's stroke was sent second, so once it is kept, March's has been handled as well and the
    // board can be checked.
    ASSERT_TRUE(EventLoop::runUntil([&] { return kept().drawings.contains("y2027m3"); }));
    EXPECT_EQ(board->getDrawingByCreator(team.c.id).size(), 1u);
    EXPECT_EQ(board->drawing().size(), 2u);

    drawAsCat("y2027m2", "", true);
    ASSERT_TRUE(EventLoop::runUntil([&] { return board->drawing().size() == 1; }));
    EXPECT_EQ(board->drawing()[0]->creatorId, team.a.id);
    board->setCalendarDate(APRIL_2);
    EXPECT_EQ(board->getDrawingByCreator(team.c.id).size(), 1u) << "kept for the period that was not shown";
}

TEST_F(CalendarDrawingBoardTest, NotesAreStoredOnceFiledUnderTheirPeriodAndOthersArriveLive) {
    board->setInputType(DrawTool::TEXT);
    const auto note = make<Note>(Value::record({{"x", 40}, {"y", 50}, {"name", "Call Ann"}}));
    note->creator = UserInfo::user();
    board->addNote(note);
    // The change is announced twice before the service has answered, while the note's id is still
    // 0. The second must not store another note.
    board->dispatchEvent(DrawingBoardEvent::CHANGE_NOTE, note);
    board->dispatchEvent(DrawingBoardEvent::CHANGE_NOTE, note);
    ASSERT_TRUE(EventLoop::runUntil([&] { return note->id != 0; }));
    EXPECT_EQ(kept().notes.at("y2027m2"), std::vector{note});
    const Value told = cat.next("note");
    EXPECT_EQ(told["frame_str"], "y2027m2");
    EXPECT_EQ(told["name"], "Call Ann");
    finishCalls();
    EXPECT_THAT(cat.received("note"), IsEmpty()) << "added once";

    // Cat's note names April while Ann's board shows March, so it is kept but not shown until the
    // date turns.
    const Id hers =
        cat.data("Service_Calendar.addNote", {barId(), "From Cat", 0xFF00, 12, 10, 20, "y2027m3", 100, 50, 0}).toId();
    ASSERT_TRUE(EventLoop::runUntil([&] { return kept().notes.contains("y2027m3"); }));
    EXPECT_EQ(board->notes().size(), 1u) << "April's note waits for April";
    board->setCalendarDate(APRIL_2);
    ASSERT_EQ(board->notes().size(), 1u);
    EXPECT_EQ(board->notes()[0]->note()->id, hers);
    EXPECT_EQ(board->notes()[0]->note()->name, "From Cat");
    EXPECT_TRUE(board->notes()[0]->enabled());
    board->setMayAnnotate(false);
    EXPECT_FALSE(board->notes()[0]->enabled()) << "without the right to draw, nobody's note moves";
}

TEST_F(CalendarDrawingBoardTest, AnArrowStoredAfterTheBoardMovedOnIsFiledWhereItWasDrawn) {
    board->setInputType(DrawTool::ARROW);
    press(Point{300, 300});
    moveMouse(Point{200, 250});
    release(Point{200, 250});
    ASSERT_EQ(board->arrowsTools().size(), 1u);
    // The reference is held here because the board drops its arrow tools once it moves to the
    // other bar.
    const Ref<ArrowItemVO> arrow = board->arrowsTools()[0]->arrowItemVO();
    // The board leaves before the service has given the arrow its id. The answer must still file
    // it under the bar and period it was drawn on, not under those shown by then.
    board->setCurrentTask(otherBar["id"].toId());
    ASSERT_TRUE(EventLoop::runUntil([&] { return arrow->id != 0; }));
    EXPECT_EQ(kept().arrows.at("y2027m2"), std::vector{arrow});
    EXPECT_TRUE(board->arrowsTools().empty()) << "the other bar's board shows nothing of it";
    EXPECT_EQ(cat.next("arrow")["mediaId"].toId(), barId());
}

} // namespace
} // namespace qb
