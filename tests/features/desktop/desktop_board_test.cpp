/*
 * Plays a remote member's messages into a DesktopBoard and checks what the board keeps of them.
 * The fixture makes the call and activates the board; the tests then send lines, undos and clears
 * through the other client's operations and wait on the event loop until the drawing holds the
 * expected number of strokes. A line that must be ignored is followed by one that must arrive, so
 * that the wait for the second proves the first had its turn.
 */
#include "features/conference/service_conference_fixture.h"
#include "features/desktop/desktop_board.h"
#include "features/desktop/desktop_history.h"
#include "features/viewers/drawing_board_event.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Ann's board over a shared screen, in her conference with Bob; Bob's client is played by hand.
class DesktopBoardTest : public test::ServiceConferenceFixture {
protected:
    DesktopBoardTest() {
        conference = callBobAndCat();
        board = add<DesktopBoard>();
        board->activate();
    }

    // Both points get the height y, which is how the tests tell strokes apart: stroke(7, 5) gives
    // "1|16711680|3|7|curve|0|10:5/20:5".
    static std::string stroke(Id creator, int y) {
        return concat("1|16711680|3|", creator, "|curve|0|10:", y, "/20:", y);
    }

    /// The creator and height of each stroke on the board.
    std::vector<std::string> strokes() const {
        return mapped(board->drawing(), [](const Ref<DrawingObject>& drawn) {
            return concat(drawn->creatorId, "@", drawn->data.at(0).y);
        });
    }

    void bobSends(const std::string& payload) { bobSends(payload, conferenceId); }
    // Addressed to Ann alone. The fifth argument is appended only for a clear, so an ordinary line
    // goes out with four.
    void bobSends(const std::string& payload, Id conference, bool clear = false) {
        std::vector<Value> arguments{concat(team.b.id), concat(conference), Value::list({team.a.id}), payload};
        if (clear)
            arguments.emplace_back(true);
        bob.operate("sendBlackboardDrawingConf", arguments);
    }

    void bobUndoes(Id conference) {
        bob.operate("undoBlackboardDrawingConf", {concat(team.b.id), concat(conference), Value::list({team.a.id})});
    }

    // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
    // expectations.
    void waitFor(std::size_t count) {
        ASSERT_TRUE(EventLoop::runUntil([&] { return board->drawing().size() == count; }))
            << testing::PrintToString(strokes());
    }

    // The one record carries both a box and two end points, so it can build a Note as well as an
    // ArrowItemVO.
    template <class T> Ref<T> bobs(Id id) {
        const auto made = make<T>(Value::record({{"id", id},
                                                 {"name", "his"},
                                                 {"x", 10},
                                                 {"y", 20},
                                                 {"width", 100},
                                                 {"height", 50},
                                                 {"x1", 1},
                                                 {"y1", 2},
                                                 {"x2", 3},
                                                 {"y2", 4}}));
        made->creator = bobUser;
        return made;
    }

    std::string ann(int y) const { return concat(team.a.id, "@", y); }
    std::string his(int y) const { return concat(team.b.id, "@", y); }

    Ref<AbstractConference> conference;
    Ref<DesktopBoard> board;
};

TEST_F(DesktopBoardTest, OnlyTheConferencesMembersAreHeardEachAboutHisOwnStrokes) {
    board->drawCurves({DrawingUtils::decode(stroke(team.a.id, 5))});
    bobSends(stroke(team.b.id, 10), 999);
    // A stroke that names another creator arrives as its sender's.
    bobSends(stroke(team.a.id, 20));
    // An empty payload without the clear flag neither adds nor removes anything; with the flag,
    // further down, it clears his strokes.
    bobSends("");
    bobSends(stroke(team.b.id, 30));
    waitFor(3);
    EXPECT_THAT(strokes(), ElementsAre(ann(5), his(20), his(30)));

    // The undo names a foreign conference. Had it counted, stroke 30 would be gone and stroke 40
    // would bring the count to three, not four.
    bobUndoes(999);
    bobSends(stroke(team.b.id, 40));
    waitFor(4);
    // Takes back the sender's latest stroke, 40, and leaves the others.
    bobUndoes(conferenceId);
    waitFor(3);
    EXPECT_THAT(strokes(), ElementsAre(ann(5), his(20), his(30)));

    bobSends("", conferenceId, true);
    waitFor(1);
    EXPECT_THAT(strokes(), ElementsAre(ann(5)));
}

// Covers ids that collide between users and between kinds, and what goes when a member is removed.
TEST_F(DesktopBoardTest, NotesAndArrowsTakeIdsOfTheirOwnAndALeaverTakesHisAway) {
    // Made without an id, so the one read below was given by the board.
    const auto mine = make<Note>(Value::record({{"name", "mine"}, {"x", 1}, {"y", 2}, {"width", 100}, {"height", 50}}));
    board->addNote(mine);
    board->dispatchEvent(DrawingBoardEvent::CHANGE_NOTE, mine);
    const Id first = mine->id;
    EXPECT_GT(first, DesktopBoard::IDS_PER_USER) << "a range of her own";
    EXPECT_THAT(await(bob, "incomingBlackboardDrawingConf")["data"].text(), HasSubstr(concat("id:", first, ",")));

    // His own note of an id that hers has does not take its place.
    bobSends(bobs<Note>(first)->toGoodString());
    bobSends(bobs<Note>(7)->toGoodString());
    bobSends(bobs<ArrowItemVO>(7)->toGoodString());
    // The stroke comes last, so once it is drawn the two notes and the arrow sent before it have
    // been handled.
    bobSends(stroke(team.b.id, 30));
    waitFor(1);
    EXPECT_EQ(board->getNoteById(first), mine);
    ASSERT_TRUE(board->getNoteById(7));
    EXPECT_EQ(board->getNoteById(7)->creator->id, team.b.id);
    ASSERT_TRUE(board->getArrowById(7));
    // Notes and arrows are counted apart: her note holds the first number, so the next note gets
    // first + 1, while she has no arrow yet and gets first itself. Bob's 7 shifts neither count.
    EXPECT_EQ(board->newId(true), first + 1);
    EXPECT_EQ(board->newId(false), first);

    conference->removeUser(bobUser);
    EXPECT_TRUE(board->drawing().empty());
    EXPECT_FALSE(board->getNoteById(7));
    EXPECT_FALSE(board->getArrowById(7));
    EXPECT_EQ(board->getNoteById(first), mine);
}

TEST_F(DesktopBoardTest, AHistoryIsTakenOnceOnlyByItsAddresseeAndDrawsNothingTwice) {
    board->drawCurves({DrawingUtils::decode(stroke(team.a.id, 5))});
    const auto mine = make<Note>(Value::record({{"id", 8}, {"name", "mine"}}));
    mine->creator = UserInfo::user();
    board->addNote(mine);
    // Each history carries notes 7 and 8 and a copy of Ann's stroke 5; only the addressee and
    // Bob's strokes vary.
    const auto history = [&](Id addressee, const std::vector<int>& his) {
        DesktopHistory line{.addressee = addressee, .notes = {bobs<Note>(7), bobs<Note>(8)}};
        line.strokes.push_back(DrawingUtils::decode(stroke(team.a.id, 5)));
        for (const int y : his)
            line.strokes.push_back(DrawingUtils::decode(stroke(team.b.id, y)));
        return line.write();
    };
    int announced = 0;
    board->on(DesktopBoard::GOT_HISTORY, &scene(), [&] { ++announced; });
    bobSends(history(team.c.id, {10}));
    bobSends(history(team.a.id, {20}));
    // Two strokes and not three: the one for Cat is passed over, and the copy of stroke 5 is
    // already on the board.
    waitFor(2);
    EXPECT_THAT(strokes(), ElementsAre(ann(5), his(20)));
    EXPECT_TRUE(board->getNoteById(7));
    EXPECT_EQ(board->getNoteById(8), mine) << "his note of her note's id does not take its place";
    EXPECT_EQ(announced, 1);

    // A second history for Ann is ignored whole, so stroke 30 stays out and the count goes from
    // two to three with stroke 40.
    bobSends(history(team.a.id, {30}));
    bobSends(stroke(team.b.id, 40));
    waitFor(3);
    EXPECT_THAT(strokes(), ElementsAre(ann(5), his(20), his(40)));
}

} // namespace
} // namespace qb
