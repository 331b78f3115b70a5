/*
 * Drives a drawing board with simulated presses, moves, keys and clock steps, then checks the
 * strokes, notes, arrows and pointers it holds and the events it sends. The TEST_F cases share a
 * fixture with a signed-in user and a board shown at half size. Input goes in as stage pixels,
 * mostly through at(), while kept data is compared in board units, so the scaling is tested along
 * the way. Strokes of other users arrive ready-made through from() and drawCurves(). The plain
 * TEST cases need no board and check a value object, the place of the arrow's button or a paint
 * layer by itself.
 */
#include "base/clock.h"
#include "base/text.h"
#include "features/viewers/drawing/arrow_tool.h"
#include "features/viewers/drawing/board_cursors.h"
#include "features/viewers/drawing/drawing_board_laser_item.h"
#include "features/viewers/drawing/higthligther_layer.h"
#include "features/viewers/drawing/marker_layer.h"
#include "features/viewers/drawing/marker_layer_item_vo.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/drawing_board_event.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/cursors.h"
#include "platform/input/keyboard.h"
#include "platform/system/platform.h"
#include "support/stage_fixture.h"
#include "ui/controls/mouse_controller.h"
#include "ui/core/text_field.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace qb {
namespace {

// The pen test spells this id out as 42 in the encoded stroke that it expects, so the two have to
// change together.
constexpr Id OWN = 42;
constexpr Id OTHER = 7;

class DrawingBoardTest : public test::StageFixture {
protected:
    DrawingBoardTest() {
        // The user is static state, so it is set before any press and reset in the destructor. The
        // colour 0xFF0000 is the 16711680 that shows up in the encoded pen stroke.
        UserInfo::setUser(make<User>(Value::record({{"id", OWN}, {"color", 0xFF0000}})));
        // Shown at half its size, so board units and stage pixels differ.
        board = add<DrawingBoard>();
        // The board measures 800 by 600 in its own units, so this size gives a scale of 0.5:
        // at(100, 100) is stage pixel (50, 50).
        board->setSize(400, 300);
        board->on(DrawingBoardEvent::NEW_DRAWING, board.get(), [this] { ++announced; });
    }
    ~DrawingBoardTest() override { UserInfo::setUser({}); }

    /// A point given in board units, on the stage.
    static Spot at(double x, double y) { return Point{x / 2, y / 2}; }

    // Draws one whole line by hand. The first move lands on the press point itself, and the
    // release is at the last point, so neither adds a place of its own. The list must not be
    // empty, as its first and last points are read without a check.
    void stroke(std::initializer_list<Point> points) {
        press(at(points.begin()->x, points.begin()->y));
        for (const Point& point : points)
            moveMouse(at(point.x, point.y));
        release(at(std::prev(points.end())->x, std::prev(points.end())->y));
    }

    // Builds a finished stroke in the encoded form: opacity 1, colour 255, thickness 2, then the
    // creator, the word for the tool and the points as x:y pairs parted by slashes.
    static Ref<DrawingObject> from(Id creator, const char* points) {
        return DrawingUtils::decode(concat("1|255|2|", creator, "|curve|0|", points));
    }

    Ref<DrawingBoard> board;
    int announced = 0;
};

TEST(MarkerLayerItemVO, TakesOnlyTheFieldsThatItHasFromItsParameters) {
    // The record has a key "size" that the segment has no field for, and it lacks "tag". The first
    // is passed over and the second leaves the tag empty.
    const MarkerLayerItemVO segment(
        {1, 2}, {3, 4}, Value::record({{"color", 0x00FF00}, {"thickness", 6}, {"alpha", 0.5}, {"size", 9}}));
    EXPECT_EQ(segment.color, 0x00FF00u);
    EXPECT_EQ(segment.thickness, 6);
    EXPECT_EQ(segment.alpha, 0.5);
    EXPECT_EQ(segment.tag, "");
    EXPECT_EQ(segment.point2, (Point{3, 4}));
}

TEST_F(DrawingBoardTest, PenStrokeIsKeptInBoardUnitsWithTheUsersLook) {
    stroke({{100, 100}, {200, 120}, {300, 160}});
    ASSERT_EQ(board->drawing().size(), 1u);
    const Ref<DrawingObject> kept = board->drawing()[0];
    // The first 22 characters end just after the word "curve", so the comparison covers opacity,
    // colour, thickness, creator and tool but leaves out the rest of the encoded stroke.
    EXPECT_EQ(DrawingUtils::encode(kept).substr(0, 22), "1|16711680|2|42|curve|");
    EXPECT_EQ(kept->data.front(), (Point{100, 100}));
    EXPECT_EQ(kept->data.back(), (Point{300, 160}));
    EXPECT_EQ(announced, 1);

    // A press without movement keeps nothing, and still tells.
    click(at(50, 50));
    EXPECT_EQ(board->drawing().size(), 1u);
    EXPECT_EQ(announced, 2);
}

TEST_F(DrawingBoardTest, MarkerIsALevelSegmentAtTheHeightOfItsPress) {
    board->setInputType(DrawTool::MARKER);
    stroke({{10, 40}, {50, 60}, {90, 70}});
    ASSERT_EQ(board->drawing().size(), 1u);
    // The three points collapse into two: the x of the press and of the last move, both at y 40.
    // The heights 60 and 70 of the later moves are dropped.
    EXPECT_EQ(board->drawing()[0]->data, (std::vector<Point>{{10, 40}, {90, 40}}));
    EXPECT_EQ(board->drawing()[0]->thickness, 14);
    // NEW_DRAWING goes with the pen: the same gesture made with the marker keeps a stroke without
    // sending it.
    EXPECT_EQ(announced, 0);
}

// The others' boards draw a stroke by the word it travels under, so each tool keeps its strokes under its own.
TEST_F(DrawingBoardTest, EachToolKeepsItsStrokeUnderTheWordThatTheOthersDrawItBy) {
    const std::pair<DrawTool, const char*> cases[] = {{DrawTool::DRAW, "curve"},
                                                      {DrawTool::HIGHLIGHTER, "highlighter"},
                                                      {DrawTool::MARKER, "marker"},
                                                      {DrawTool::LASER, nullptr},
                                                      {DrawTool::NONE, nullptr}};
    for (const auto& [tool, word] : cases) {
        // Emptying the board first makes the count below speak for the current tool alone, not for
        // strokes that an earlier round left.
        board->clear();
        board->setInputType(tool);
        stroke({{10, 40}, {50, 60}, {90, 70}});
        SCOPED_TRACE(word ? word : "nothing kept");
        ASSERT_EQ(board->drawing().size(), word ? 1u : 0u);
        if (word) {
            EXPECT_EQ(split(DrawingUtils::encode(board->drawing()[0]), "|").at(4), word);
        }
    }
}

TEST_F(DrawingBoardTest, SavedPiecesAreUndoneOneByOne) {
    press(at(100, 100));
    for (int piece = 1; piece <= 3; ++piece) {
        // The three saves cut the running line at x 130, 160 and 190. The release closes the last
        // stretch to (300, 200), which makes four strokes out of one press.
        moveMouse(at(100 + piece * 30, 100));
        board->save();
    }
    moveMouse(at(300, 200));
    release(at(300, 200));
    ASSERT_EQ(board->drawing().size(), 4u);
    EXPECT_EQ(board->drawing()[1]->data.front(), board->drawing()[0]->data.back()) << "pieces join without a seam";

    board->drawCurves({from(OTHER, "5:5/9:9")});
    // The other user's stroke is the newest in the list, so undo has to look past it to the newest
    // one by OWN. That takes the four pieces to three and leaves the foreign stroke last.
    board->undoDrawingByCreator(OWN);
    EXPECT_EQ(board->getDrawingByCreator(OWN).size(), 3u);
    EXPECT_EQ(board->drawing().back()->creatorId, OTHER);
}

TEST_F(DrawingBoardTest, ClearByCreatorKeepsOthersAndLeavesTheListAloneWhenNothingGoes) {
    board->drawCurves({from(OTHER, "5:5/9:9"), from(OWN, "1:1/2:2"), from(OTHER, "7:7/8:8")});
    // The address is kept beside a copy of the content, so the check for creator 99, who drew
    // nothing, covers both the list's identity and its strokes.
    const Strokes* before = &board->drawing();
    const Strokes copy = board->drawing();
    board->clearDrawingByCreator(99);
    EXPECT_EQ(board->drawing(), copy);
    EXPECT_EQ(&board->drawing(), before);

    board->clearDrawingByCreator(OWN);
    ASSERT_EQ(board->drawing().size(), 2u);
    EXPECT_EQ(board->getDrawingByCreator(OTHER).size(), 2u);
}

TEST_F(DrawingBoardTest, AStrokeFromElsewhereLeavesTheLineInProgressGoing) {
    press(at(100, 100));
    moveMouse(at(150, 100));
    board->drawCurves({from(OTHER, "5:5/9:9")});
    moveMouse(at(200, 100));
    release(at(200, 100));
    ASSERT_EQ(board->getDrawingByCreator(OWN).size(), 1u);
    // The three points are the press at 100 and the moves to 150 and 200. Had the incoming stroke
    // ended or restarted the line, there would be fewer points or a second stroke.
    EXPECT_EQ(board->getDrawingByCreator(OWN)[0]->data.size(), 3u);
}

// A host clears the board for every new page or seek point, which under a playing video is often.
TEST_F(DrawingBoardTest, ANewPageEndsAPenStrokeButNotTheLaserNorANoteStillToBePlaced) {
    press(at(100, 100));
    moveMouse(at(150, 100));
    board->clear();
    EXPECT_FALSE(board->nowDrawing());
    release(at(150, 100));

    // A note is placed where the press ends, on the page shown by then.
    int placed = 0;
    board->on(DrawingBoardEvent::DISABLE_ACTIVE, board.get(), [&] { ++placed; });
    board->setInputType(DrawTool::TEXT);
    press(at(500, 400));
    board->clear();
    // Clearing in mid-press must neither place the note early nor cancel it. The count becomes 1
    // at the release below, together with the note itself.
    EXPECT_EQ(placed, 0);
    release(at(500, 400));
    EXPECT_EQ(board->notes().size(), 1u);
    EXPECT_EQ(placed, 1);

    board->setInputType(DrawTool::LASER);
    press(at(100, 100));
    board->clear();
    moveMouse(at(180, 120));
    EXPECT_TRUE(board->nowDrawing());
    EXPECT_EQ(board->laserPosition, (Point{180, 120}));
    // Unlike clear(), remove() does end the laser's press, so a board that is taken away is not
    // left in the drawing state.
    board->remove();
    EXPECT_FALSE(board->nowDrawing());
}

TEST_F(DrawingBoardTest, ADisabledBoardTakesNoPressAndDisablingEndsOne) {
    press(at(100, 100));
    moveMouse(at(200, 100));
    // Disabling in mid-press finishes the line and keeps it, so the count is already 1 before any
    // release. The stroke tried afterwards adds nothing.
    board->setEnabled(false);
    EXPECT_FALSE(board->nowDrawing());
    EXPECT_EQ(board->drawing().size(), 1u);
    stroke({{100, 200}, {200, 200}});
    EXPECT_EQ(board->drawing().size(), 1u);
}

TEST_F(DrawingBoardTest, OnATouchScreenThePenDrawsAboveTheFingerAndTheCursorFollows) {
    const Platform::Scope ios("IOS");
    const auto touched = add<DrawingBoard>();
    touched->setSize(400, 300);
    // The pen is shifted by 40 board units up and left, so this press would give (-20, -10). That
    // lies off the board and is brought back to (3, 3), while the move to (100, 100) gives (60,
    // 60).
    press(at(20, 30));
    EXPECT_EQ(MouseController::type(), "spinningArrow");
    moveMouse(at(100, 100));
    release(at(100, 100));
    ASSERT_EQ(touched->drawing().size(), 1u);
    // At half size a finger's 20 pixels are 40 board units.
    EXPECT_EQ(touched->drawing()[0]->data, (std::vector<Point>{{3, 3}, {60, 60}}));
    EXPECT_EQ(MouseController::type(), MouseController::TYPE_NONE);
    // The cursor state is static and would otherwise carry over into the tests that follow.
    MouseController::kill();
}

// Also where the window draws the stage smaller: the window system shows the pointer at the screen's own density.
TEST_F(DrawingBoardTest, TheToolCursorsHaveAsManyPixelsAsTheScreen) {
    // The guard resets the ratio even when an ASSERT below leaves the test early, since the stage
    // is shared with later tests.
    const auto restore = qScopeGuard([] { stage().setPixelRatio(1); });
    // In the last case the stage is drawn at 0.75 of its size on a screen of density 2. The bitmap
    // must still have density 2, not 1.5.
    const struct { double screen, shown; } cases[] = {{2, 1}, {1, 1}, {2, 0.75}};
    for (const auto [ratio, shown] : cases) {
        SCOPED_TRACE(testing::Message() << ratio << " shown at " << shown);
        stage().setPixelRatio(ratio, shown);
        add<DrawingBoard>();
        for (const char* name : {BoardCursors::PENCIL, BoardCursors::MARKER, BoardCursors::LASER}) {
            const Cursors::Picture* picture = Cursors::find(name);
            ASSERT_TRUE(picture) << name;
            EXPECT_EQ(picture->bitmap->density(), ratio) << name;
            EXPECT_EQ(picture->bitmap->width(), 24) << name << " keeps its size on the screen";
        }
    }
}

TEST_F(DrawingBoardTest, AnotherUsersPointerGlidesGoesAfterFourSecondsAndFollowsToTheNextBoard) {
    const double start = Clock::now();
    board->addLaser(100, 100, "Ann", 0x00FF00);
    // The same name in another colour is a second pointer, because items are found by name and
    // colour together.
    board->addLaser(100, 100, "Ann", 0x0000FF);
    ASSERT_EQ(DrawingBoardLaserItem::items().size(), 2u);
    const Ref<DrawingBoardLaserItem> green = DrawingBoardLaserItem::find("Ann", 0x00FF00);
    board->addLaser(300, 200, "Ann", 0x00FF00);
    finishTweens();
    EXPECT_EQ(green->x(), 300);
    EXPECT_EQ(green->scaleX(), 2) << "a pointer keeps its screen size";
    // The tweens have already used up part of the clock, so the step is worked out from the start:
    // it ends 3999 ms after both pointers appeared. One more millisecond removes the blue one,
    // while the green one was renewed by its later position.
    advance(start + 3999 - Clock::now());
    EXPECT_EQ(DrawingBoardLaserItem::items().size(), 2u);
    advance(1);
    EXPECT_FALSE(DrawingBoardLaserItem::find("Ann", 0x0000FF)) << "the blue one had no position for 4 s";
    EXPECT_TRUE(green->stage());

    board->remove();
    board->removeFromParent();
    const Ref<DrawingBoard> next = add<DrawingBoard>();
    next->setSize(800, 600);
    next->addLaser(50, 60, "Ann", 0x00FF00);
    ASSERT_TRUE(green->stage()) << "a pointer goes on showing on the board that is there now";
    // There is no finishTweens() before this check: on a new board the pointer stands at its place
    // at once instead of gliding over from the old one.
    EXPECT_EQ(green->x(), 50);
    EXPECT_EQ(green->scaleX(), 1);
    advance(4000);
    EXPECT_TRUE(DrawingBoardLaserItem::items().empty());
}

TEST_F(DrawingBoardTest, StrokesAndArrowsOfNoFiniteValueAreKeptButNotPainted) {
    // 1e999 is too large for a double and becomes infinity as a thickness. The next two strokes
    // carry a NaN and an infinite coordinate, so both the look and the points are covered.
    board->drawCurves({DrawingUtils::decode("1|255|1e999|7|curve|0|1:1/2:2"),
                       DrawingUtils::decode("0.4|255|5|7|highlighter|0|nan:1/2:2"),
                       DrawingUtils::decode("0.4|255|14|7|marker|0|1:inf/2:2")});
    EXPECT_EQ(board->drawing().size(), 3u);

    const double inf = std::numeric_limits<double>::infinity();
    // Adds an arrow with the given x1 and y2, focuses it and lets frames pass, then tells whether
    // its first child has anything drawn. The finite call comes first and proves that an empty
    // result for the others is not just a missing repaint.
    const auto painted = [this](double x1, double y2) {
        const auto tool = board->addArrow(
            make<ArrowItemVO>(Value::record({{"x1", x1}, {"y1", 10}, {"x2", 200}, {"y2", y2}, {"creator", Value()}})));
        tool->setEditable(true);
        tool->setFocused(true);
        frames();
        const bool drawn = !tool->getChildAt(0).as<Shape>()->graphics().isEmpty();
        tool->setFocused(false);
        return drawn;
    };
    EXPECT_TRUE(painted(100, 50));
    EXPECT_FALSE(painted(std::nan(""), 50));
    EXPECT_FALSE(painted(100, inf));
    EXPECT_FALSE(painted(-inf, 50));
    EXPECT_EQ(board->arrowsTools().size(), 4u);
}

TEST_F(DrawingBoardTest, AnArrowKeepsItsHeadAtThePressAndEndsTheToolsTurn) {
    std::vector<std::string> heard;
    board->on(DrawingBoardEvent::CHANGE_ARROW, board.get(), [&] { heard.push_back("changeArrow"); });
    board->on(DrawingBoardEvent::DISABLE_ACTIVE, board.get(), [&] { heard.push_back("disableActive"); });
    board->setInputType(DrawTool::ARROW);
    stroke({{400, 300}, {300, 250}, {200, 200}});
    ASSERT_EQ(board->arrowsTools().size(), 1u);
    const Ref<ArrowTool> tool = board->arrowsTools()[0];
    const ArrowItemVO& arrow = *tool->arrowItemVO();
    // The end (200, 200) is stored as x1, y1 and the press (400, 300) as x2, y2, so the second
    // pair is the end that stays put during the gesture.
    EXPECT_EQ((std::vector{arrow.x1, arrow.y1, arrow.x2, arrow.y2}), (std::vector<double>{200, 200, 400, 300}));
    EXPECT_EQ(arrow.creator->id, OWN);
    EXPECT_TRUE(tool->focused());
    EXPECT_EQ(heard, (std::vector<std::string>{"changeArrow", "disableActive"}));
    // The tool sits on a board scaled by 0.5, so it scales itself by 2 to come out at 1 on the
    // screen.
    EXPECT_EQ(tool->scaleX(), 2) << "its handles keep their size on the half-sized board";
    EXPECT_TRUE(board->drawing().empty());
}

TEST_F(DrawingBoardTest, ATextPressPlacesAnEmptyNoteThatTakesTheKeys) {
    int placed = 0;
    board->on(DrawingBoardEvent::DISABLE_ACTIVE, board.get(), [&] { ++placed; });
    board->setInputType(DrawTool::TEXT);
    // This point is given in stage pixels and equals (210, 170) in board units. The note lands at
    // (200, 160), 10 units left of and above the press.
    click(Point{105, 85});
    ASSERT_EQ(board->notes().size(), 1u);
    const Ref<Note> note = board->notes()[0]->note();
    EXPECT_EQ(note->id, 0u);
    EXPECT_EQ(note->x, 200);
    EXPECT_EQ(note->y, 160);
    EXPECT_EQ(note->fontSize, 24);
    EXPECT_EQ(placed, 1);
    EXPECT_TRUE(board->notes()[0]->isActive());

    // The tool is switched first, so the click outside ends the edit without placing another text
    // note.
    board->setInputType(DrawTool::DRAW);
    std::vector<Ref<Note>> removed;
    board->on(DrawingBoardEvent::REMOVE_NOTE, board.get(), [&](const Ref<Note>& gone) { removed.push_back(gone); });
    click(Point{390, 290});
    EXPECT_EQ(removed, std::vector{note}) << "a note left empty goes";
    EXPECT_TRUE(board->notes().empty());
}

TEST_F(DrawingBoardTest, ANoteTellsItsTextOnceTheEditEnds) {
    std::vector<std::string> changed;
    board->on(DrawingBoardEvent::CHANGE_NOTE, board.get(),
              [&](const Ref<Note>& note) { changed.push_back(note->name); });
    const auto note = make<Note>(Value::record({{"x", 100}, {"y", 100}, {"name", "Look"}, {"font_size", 14}}));
    note->creator = UserInfo::user();
    const Ref<NoteTool> tool = board->addNote(note);
    tool->setFocus();
    type(" here");
    EXPECT_TRUE(changed.empty()) << "nothing while typing";
    // Shift with Enter puts "\r" into the text and the edit goes on, while Enter alone ends it.
    // CHANGE_NOTE is sent at that end, with the whole text.
    key(Keyboard::ENTER, WITH_SHIFT);
    type("now");
    key(Keyboard::ENTER);
    EXPECT_FALSE(tool->opened());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], "Look here\rnow");
    // The record gave no id, and a note without one is found under 0.
    EXPECT_EQ(board->getNoteById(0), note);

    // Once more without a change: nothing.
    tool->open(false);
    tool->setFocus();
    click(Point{390, 290});
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(DrawingBoardTest, OnATabletAReturnFromItsOwnKeyboardEndsTheNoteButShiftReturnBreaksTheLine) {
    const Platform::Scope tablet("IOS");
    std::vector<std::string> changed;
    board->on(DrawingBoardEvent::CHANGE_NOTE, board.get(),
              [&](const Ref<Note>& note) { changed.push_back(note->name); });
    const auto note = make<Note>(Value::record({{"x", 100}, {"y", 100}, {"name", "Look"}, {"font_size", 14}}));
    note->creator = UserInfo::user();
    const Ref<NoteTool> tool = board->addNote(note);
    tool->setFocus();
    ASSERT_TRUE(tool->isActive());
    advance(100);
    key(Keyboard::ENTER, WITH_SHIFT);
    advance(100);
    EXPECT_TRUE(tool->isActive()) << "Shift keeps the line break";
    // A return from the tablet's own keyboard while Shift is held is a line break too.
    Stage::instance().input().keyDown(Keyboard::SHIFT, {}, WITH_SHIFT);
    // The return is put straight into the text, with no Enter key. Shift is held down through the
    // input itself, because the text has to change between its press and its release.
    tool->setText(tool->text() + "\r");
    advance(100);
    Stage::instance().input().keyUp(Keyboard::SHIFT);
    EXPECT_TRUE(tool->isActive()) << "Shift and the tablet's return keep the line break";
    type("on");
    advance(100);
    EXPECT_TRUE(tool->isActive());
    // The tablet's own keyboard puts a return into the text and sends no key.
    tool->setText(tool->text() + "\r");
    advance(100);
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(tool->opened());
    // Two of the three returns were line breaks and stay. The last one ended the edit and is taken
    // off the text again.
    EXPECT_EQ(changed, std::vector<std::string>{"Look\r\ron"});
}

TEST_F(DrawingBoardTest, OnATabletATypedNoteIsOneLetterWiderAndTwiceAsHighUntilTheEditEnds) {
    const auto letter = make<TextField>();
    letter->setText("W");
    // The board is shown at half its size.
    const double tabletRoom = (letter->textWidth() + 6) * 2;
    // The desktop case adds no room and keeps the height of one line. The tablet case adds the
    // width of a letter, doubled into board units, and expects twice the height.
    for (const auto& [word, room, twice] : {std::tuple{"LNX", 0.0, 1}, std::tuple{"IOS", tabletRoom, 2}}) {
        const Platform::Scope platform(word);
        const auto note = make<Note>(Value::record({{"x", 100}, {"y", 100}, {"name", "Look"}, {"font_size", 14}}));
        note->creator = UserInfo::user();
        const Ref<NoteTool> tool = board->addNote(note);
        tool->setFocus();
        type(" here");
        const double typingWidth = note->width;
        const auto line = make<TextField>();
        line->setDefaultTextFormat({.size = tool->fontSize()});
        line->setText(note->name);
        // The padding above and below and the bar are not text, so they come off before the height
        // is compared with that of a separate field holding the same text at the same font size.
        const double textArea = tool->height() - 2 * tool->textPadding() - NoteTool::BAR_SIZE;
        EXPECT_NEAR(textArea, twice * line->textHeight(), 1) << word;
        click(Point{390, 290});
        EXPECT_FALSE(tool->isActive()) << word;
        EXPECT_DOUBLE_EQ(note->width, typingWidth - room) << word << ": the edit's end takes the letter away again";
        // The tool is laid out in whole pixels: half of the note's width with the fraction cut
        // off, not rounded.
        EXPECT_EQ(tool->width(), std::trunc(note->width / 2)) << word;
        board->removeNote(note);
    }
}

TEST_F(DrawingBoardTest, ANotesTextShowsUncutWhetherTypedWrappedOrResized) {
    const auto note = make<Note>(Value::record({{"x", 100}, {"y", 100}, {"font_size", 14}}));
    note->creator = UserInfo::user();
    const Ref<NoteTool> tool = board->addNote(note);
    // Finds the field on the stage by its text. It is looked up anew before each check, since the
    // note's name changes as the user types.
    const auto field = [&] {
        for (const auto& shown : findAll<TextField>())
            if (shown->text() == note->name)
                return shown;
        return Ref<TextField>();
    };
    tool->setFocus();
    type("Brighter sky, jagged edges");
    EXPECT_GE(field()->height(), field()->fittingHeight()) << "one line: its descenders show";
    key(Keyboard::ENTER, WITH_SHIFT);
    type("and a quay");
    EXPECT_GE(field()->height(), field()->fittingHeight()) << "two lines";
    // The drag starts 5 pixels outside the lower right corner, where the resize handle lies, and
    // pulls it outward by 55 by 35 pixels.
    drag(tool->localToGlobal(Point{tool->width() + 5, tool->height() + 5}),
         tool->localToGlobal(Point{tool->width() + 60, tool->height() + 40}));
    EXPECT_GE(field()->height(), field()->fittingHeight()) << "a larger font after a resize";
}

// Another user moved, resized and retyped the note: the push brings its place, its box and its text, and the tool
// shows the box as sent rather than one grown from the text at its old font.
TEST_F(DrawingBoardTest, ANoteChangedElsewhereShowsTheBoxPlaceAndTextThatCame) {
    const auto note = make<Note>(Value::record({{"x", 100}, {"y", 100}, {"name", "Look"}}));
    note->creator = UserInfo::user();
    const Ref<NoteTool> tool = board->addNote(note);
    const double font = tool->fontSize();
    note->name = "Look at the ridge";
    note->width = 400;
    note->height = 200;
    note->x = 300;
    note->y = 160;
    // The fields are changed on the same note object that the tool was made with, and this call
    // makes the tool take them over.
    board->refreshNote(note);
    EXPECT_EQ(tool->text(), "Look at the ridge");
    EXPECT_EQ(tool->width(), 200) << "board units at half size";
    EXPECT_EQ(tool->height(), 100);
    EXPECT_EQ((Point{tool->x(), tool->y()}), (Point{150, 80}));
    EXPECT_EQ(note->width, 400) << "the size that came is kept";
    EXPECT_GT(tool->fontSize(), font) << "the text is fitted to the larger box";
}

// A picture of the board shows the notes without the handles around them.
TEST_F(DrawingBoardTest, BareNotesShowNoHandlesAndANoteAddedMeanwhileIsBareToo) {
    const auto handlesShown = [](const NoteTool& tool) {
        const double w = tool.width();
        const double h = tool.height();
        int shown = 0;
        // These are the middles of the four corner handles, 15 pixels outside the note's box. A
        // hit there means that the handle shows, so the count runs from 0 to 4.
        for (const Point middle : {Point{-15, -15}, Point{w + 15, -15}, Point{w + 15, h + 15}, Point{-15, h + 15}})
            shown += tool.hitTestPoint(tool.localToGlobal(middle)) ? 1 : 0;
        return shown;
    };
    const auto noteAt = [](double x) { return make<Note>(Value::record({{"x", x}, {"y", 200}, {"name", "Look"}})); };
    const Ref<NoteTool> before = board->addNote(noteAt(100));
    EXPECT_EQ(handlesShown(*before), 4);

    board->setNotesBare(true);
    const Ref<NoteTool> meanwhile = board->addNote(noteAt(500));
    EXPECT_EQ(handlesShown(*before), 0);
    EXPECT_EQ(handlesShown(*meanwhile), 0);
    EXPECT_TRUE(before->hitTestPoint(before->localToGlobal(Point{5, 5}))) << "the note itself shows";
    EXPECT_TRUE(before->enabled());

    board->setNotesBare(false);
    EXPECT_EQ(handlesShown(*before), 4);
    EXPECT_EQ(handlesShown(*meanwhile), 4);
}

TEST_F(DrawingBoardTest, NotesOfAnyFontSizeShowAtTheirBoundsAndStayInsideTheBoard) {
    // Font sizes are held between 2 and 200: 0 and NaN both become 2, and 500 becomes 200. NaN
    // needs its own case because every ordering comparison with it is false.
    for (const double size : {0.0, 500.0, NOT_A_NUMBER}) {
        // The note starts 10 units from the right edge, close to the top and 1 unit wide, so it
        // has to be widened to the minimum and then moved inward on both axes.
        const auto note = make<Note>(Value::record({{"x", 790}, {"y", 5}, {"width", 1}}));
        note->fontSize = size;
        const Ref<NoteTool> tool = board->addNote(note);
        EXPECT_EQ(note->fontSize, size == 500 ? 200 : 2) << size;
        EXPECT_GE(note->width, tool->minWidth());
        EXPECT_EQ(tool->y(), NoteTool::TOOL_BORDER);
        EXPECT_LE(tool->x() + tool->width(), board->width() - NoteTool::TOOL_BORDER) << size;
        board->removeNote(note);
    }
    EXPECT_TRUE(board->notes().empty());
}

TEST(ArrowToolPlaces, TheRemoveButtonStepsAsideFromTheHandles) {
    const auto arrow = [](double x1, double y1, double x2, double y2) {
        return make<ArrowItemVO>(Value::record({{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}}));
    };
    // Measured from the upper right corner of the arrow's box, the level arrow gets its button 3
    // right and 10 below. The one falling to the right has no end at that corner and gets it 3
    // right and 10 above.
    EXPECT_EQ(ArrowTool::removeButtonPlace(*arrow(100, 100, 200, 100), 1, 1), (Point{203, 110}));
    EXPECT_EQ(ArrowTool::removeButtonPlace(*arrow(100, 100, 200, 200), 1, 1), (Point{203, 90}));
    // Here the corner (100, 100) is the arrow's first end, so the button goes 3 to the left
    // instead, to x 97.
    EXPECT_EQ(ArrowTool::removeButtonPlace(*arrow(100, 100, 80, 200), 1, 1), (Point{97, 90}));
}

TEST_F(DrawingBoardTest, AnArrowIsDraggedWithinTheBoardAndTellsOnlyRealChanges) {
    std::vector<std::string> heard;
    board->on(DrawingBoardEvent::CHANGE_ARROW, board.get(), [&] { heard.push_back("change"); });
    board->on(DrawingBoardEvent::REMOVE_ARROW, board.get(), [&] { heard.push_back("remove"); });
    const auto arrow = make<ArrowItemVO>(Value::record({{"x1", 100}, {"y1", 100}, {"x2", 200}, {"y2", 100}}));
    arrow->creator = UserInfo::user();
    const Ref<ArrowTool> tool = board->addArrow(arrow);

    click(at(150, 100));
    EXPECT_TRUE(tool->focused());
    EXPECT_TRUE(heard.empty()) << "a press without movement changes nothing";
    // Past the left edge, only the vertical part of the drag is taken.
    drag(at(150, 100), at(0, 160), 1);
    // The drag asks for 150 to the left, which would put x1 at -50. The horizontal part is refused
    // as a whole, so the arrow is neither shortened nor pushed up to the edge.
    EXPECT_EQ((std::vector{arrow->x1, arrow->x2}), (std::vector<double>{100, 200}));
    EXPECT_NEAR(arrow->y1, 160, 2);
    EXPECT_EQ(heard, std::vector<std::string>{"change"});

    tool->setEditable(false);
    drag(at(150, arrow->y1), at(300, 300));
    EXPECT_EQ(arrow->x1, 100);
    tool->setEditable(true);
    tool->setFocused(true);
    // The scale of 2 matches the tool on the half-sized board. The extra 5 pixels move the click
    // off the button's corner and into it.
    click(Point(tool->localToGlobal(ArrowTool::removeButtonPlace(*arrow, 2, 2)) + Point{5, 5}));
    EXPECT_EQ(heard, (std::vector<std::string>{"change", "remove"}));
    EXPECT_TRUE(board->arrowsTools().empty());
}

/// The colour of one pixel of a layer, with its opacity.
Argb pixelOf(const DisplayObject& layer, int x, int y) {
    // The layer is painted into a 100 by 100 bitmap without being on a stage, so x and y have to
    // lie between 0 and 99.
    return BitmapData::snapshot(layer, {0, 0, 100, 100})->getPixel32(x, y);
}

int alphaOf(Argb pixel) {
    return int(pixel >> 24);
}

TEST(TintedLayers, OneColourIsOneTintAndALaterColourCoversAnEarlierOne) {
    const auto layer = make<MarkerLayer>();
    const auto yellow = [](Point a, Point b) { return make<MarkerLayerItemVO>(a, b, 0xFFFF00, 14, 0.4); };
    layer->addMarker(yellow({10, 20}, {90, 20}));
    layer->addMarker(make<MarkerLayerItemVO>(Point{50, 10}, Point{50, 90}, 0x0000FF, 14, 0.4));
    layer->addMarker(yellow({10, 50}, {90, 50}));
    layer->addMarker(yellow({30, 10}, {30, 90}));

    // Two yellows crossing show the tint of one.
    EXPECT_EQ(pixelOf(*layer, 30, 20), pixelOf(*layer, 70, 20));
    // Opacity 0.4 of 255 is 102. Two yellows laid over each other one by one would give about 163
    // here.
    EXPECT_NEAR(alphaOf(pixelOf(*layer, 30, 50)), 102, 2);
    // Blue came after the yellow group began, so it covers even the yellow added later: no yellow beneath.
    const Argb crossing = pixelOf(*layer, 50, 50);
    // The mask picks out red and green, the two parts of yellow, so zero means that the blue
    // replaced the yellow instead of mixing with it.
    EXPECT_EQ(crossing & 0xFFFF00, 0u);
    EXPECT_NEAR(alphaOf(crossing), 102, 2);
    // A segment of no length paints nothing.
    layer->clear();
    layer->addMarker(yellow({40, 40}, {40, 40}));
    EXPECT_EQ(pixelOf(*layer, 40, 40), 0u);
}

TEST(TintedLayers, AHighlighterStrokeGrowsAndGoesWithItsPoints) {
    const auto layer = make<HigthligtherLayer>();
    const auto stroke = DrawingUtils::decode("0.4|16711680|5|7|highlighter|0|10:10/20:10");
    layer->addDrawingObject(stroke);
    EXPECT_EQ(pixelOf(*layer, 60, 10), 0u);
    // The point is added to the stroke object that the layer was given, and extended() then has
    // the layer paint the longer line. Pixel 60 lies beyond the old end at 20 and inside the new
    // one at 80.
    stroke->data.push_back({80, 10});
    layer->extended(stroke);
    EXPECT_NEAR(alphaOf(pixelOf(*layer, 60, 10)), 102, 2);
    layer->removeDrawingObject(stroke);
    EXPECT_EQ(pixelOf(*layer, 15, 10), 0u);
}

} // namespace
} // namespace qb
