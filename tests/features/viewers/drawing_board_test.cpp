#include "base/text.h"
#include "features/viewers/drawing/higthligther_layer.h"
#include "features/viewers/drawing/marker_layer.h"
#include "features/viewers/drawing/marker_layer_item_vo.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/drawing_board_event.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/stage.h"
#include "support/stage_fixture.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

constexpr Id OWN = 42;
constexpr Id OTHER = 7;

class DrawingBoardTest : public test::StageFixture {
protected:
    DrawingBoardTest() {
        UserInfo::setUser(make<User>(Value::record({{"id", OWN}, {"color", 0xFF0000}})));
        // Shown at half its size, so board units and stage pixels differ.
        board = add<DrawingBoard>();
        board->setSize(400, 300);
        board->on(DrawingBoardEvent::NEW_DRAWING, board.get(), [this] { ++announced; });
    }
    ~DrawingBoardTest() override { UserInfo::setUser({}); }

    /// A point given in board units, on the stage.
    static Spot at(double x, double y) { return Point{x / 2, y / 2}; }

    void stroke(std::initializer_list<Point> points) {
        press(at(points.begin()->x, points.begin()->y));
        for (const Point& point : points)
            moveMouse(at(point.x, point.y));
        release(at(std::prev(points.end())->x, std::prev(points.end())->y));
    }

    static Ref<DrawingObject> from(Id creator, const char* points) {
        return DrawingUtils::decode(concat("1|255|2|", creator, "|curve|0|", points));
    }

    Ref<DrawingBoard> board;
    int announced = 0;
};

TEST_F(DrawingBoardTest, PenStrokeIsKeptInBoardUnitsWithTheUsersLook) {
    stroke({{100, 100}, {200, 120}, {300, 160}});
    ASSERT_EQ(board->drawing().size(), 1u);
    const Ref<DrawingObject> kept = board->drawing()[0];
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
    board->setInputType(DrawingBoard::MARKER);
    stroke({{10, 40}, {50, 60}, {90, 70}});
    ASSERT_EQ(board->drawing().size(), 1u);
    EXPECT_EQ(board->drawing()[0]->data, (std::vector<Point>{{10, 40}, {90, 40}}));
    EXPECT_EQ(board->drawing()[0]->thickness, 14);
    EXPECT_EQ(announced, 0);
}

TEST_F(DrawingBoardTest, SavedPiecesAreUndoneOneByOne) {
    press(at(100, 100));
    for (int piece = 1; piece <= 3; ++piece) {
        moveMouse(at(100 + piece * 30, 100));
        board->save();
    }
    moveMouse(at(300, 200));
    release(at(300, 200));
    ASSERT_EQ(board->drawing().size(), 4u);
    EXPECT_EQ(board->drawing()[1]->data.front(), board->drawing()[0]->data.back()) << "pieces join without a seam";

    board->drawCurves({from(OTHER, "5:5/9:9")});
    board->undoDrawingByCreator(OWN);
    EXPECT_EQ(board->getDrawingByCreator(OWN).size(), 3u);
    EXPECT_EQ(board->drawing().back()->creatorId, OTHER);
}

TEST_F(DrawingBoardTest, ClearByCreatorKeepsOthersAndLeavesTheListAloneWhenNothingGoes) {
    board->drawCurves({from(OTHER, "5:5/9:9"), from(OWN, "1:1/2:2"), from(OTHER, "7:7/8:8")});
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
    EXPECT_EQ(board->getDrawingByCreator(OWN)[0]->data.size(), 3u);
}

TEST_F(DrawingBoardTest, ADisabledBoardTakesNoPressAndDisablingEndsOne) {
    press(at(100, 100));
    moveMouse(at(200, 100));
    board->setEnabled(false);
    EXPECT_FALSE(board->nowDrawing());
    EXPECT_EQ(board->drawing().size(), 1u);
    stroke({{100, 200}, {200, 200}});
    EXPECT_EQ(board->drawing().size(), 1u);
}

TEST_F(DrawingBoardTest, StrokesOfNoFiniteValueAreKeptButNotPainted) {
    board->drawCurves({DrawingUtils::decode("1|255|1e999|7|curve|0|1:1/2:2"),
                       DrawingUtils::decode("0.4|255|5|7|highlighter|0|nan:1/2:2"),
                       DrawingUtils::decode("0.4|255|14|7|marker|0|1:inf/2:2")});
    EXPECT_EQ(board->drawing().size(), 3u);
    frames();
}

/// The colour of one pixel of a layer, with its opacity.
Argb pixelOf(const DisplayObject& layer, int x, int y) {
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
    EXPECT_NEAR(alphaOf(pixelOf(*layer, 30, 50)), 102, 2);
    // Blue came after the yellow group began, so it covers even the yellow added later: no yellow beneath.
    const Argb crossing = pixelOf(*layer, 50, 50);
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
    stroke->data.push_back({80, 10});
    layer->extended(stroke);
    EXPECT_NEAR(alphaOf(pixelOf(*layer, 60, 10)), 102, 2);
    layer->removeDrawingObject(stroke);
    EXPECT_EQ(pixelOf(*layer, 15, 10), 0u);
}

} // namespace
} // namespace qb
