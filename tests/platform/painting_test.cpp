/*
 * Checks what the stage paints, both by sampling pixels and by counting how often shapes are
 * painted. Some tests compare the repair of damaged areas with a painting of the whole tree, some
 * show that hidden or unchanged objects are left alone, and the others fix the colours that masks,
 * filters, blend modes, snapshots and underlays give. The tests change a tree, sample it and
 * change it again, so the order of steps within a test matters.
 */
#include "base/lists.h"
#include "platform/display/bitmap.h"
#include "platform/display/device_geometry.h"
#include "support/stage_fixture.h"

#include <QImage>

#include <random>

namespace qb {
namespace {

constexpr Color RED = 0xFF0000;
constexpr Color GREEN = 0x00FF00;
constexpr Color BLUE = 0x0000FF;
constexpr Color BLACK = 0x000000;

// Counts the calls of paint(). Reusing a kept picture of the shape does not pass through here,
// which is what the tests rely on.
class CountingShape : public Shape {
public:
    mutable int paintings = 0;

protected:
    void paint(QPainter& painter) const override {
        ++paintings;
        Shape::paint(painter);
    }
};

class Painting : public test::StageFixture {
protected:
    // Draws from the node's own origin and puts the corner of the area into its position. With an
    // alpha of 0 the box shows nothing but still has its shape, enough for a mask or for the owner
    // of an underlay.
    template <class T = Sprite> static Ref<T> box(Sprite& parent, Rect area, Color color, double alpha = 1) {
        auto box = parent.add<T>();
        box->setPosition(area.x, area.y);
        box->graphics().beginFill(color, alpha).drawRect(0, 0, area.width, area.height).endFill();
        return box;
    }

    /// The largest difference in any channel between what is shown and the same tree painted from nothing.
    static int staleness() {
        const QImage shown = stage().screenshot()->image();
        // Uses the stage's own rectangle and pixel ratio, because the loop below compares byte by
        // byte with the size of the first image and needs the second to have the same layout.
        const QImage fresh =
            BitmapData::snapshot(stage(), stage().stageRect(), 0xFF000000, stage().pixelRatio())->image();
        int largest = 0;
        const uchar* const a = shown.constBits();
        const uchar* const b = fresh.constBits();
        for (qsizetype i = 0, size = shown.sizeInBytes(); i < size; ++i)
            if (a[i] != b[i])
                largest = std::max(largest, std::abs(a[i] - b[i]));
        return largest;
    }
};

TEST_F(Painting, RepaintingTheDamageGivesTheSamePictureAsRepaintingAll) {
    stage().setStageSize(200, 150);
    // The fixed seed lets a failing step be repeated with the same build. Another compiler may
    // evaluate the arguments of a call in another order and so walk a different sequence.
    std::mt19937 random(7);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    // The corner runs from -20 to 69 across and from -20 to 49 down, so areas may stick out of the
    // stage; the sides are 1 to 60 and so never empty.
    const auto area = [&] { return Rect(below(90) - 20, below(70) - 20, below(60) + 1, below(60) + 1); };
    std::vector<Ref<Sprite>> nodes;
    const auto any = [&] { return nodes[below(countOf(nodes))]; };
    const std::vector<std::function<void(Sprite&)>> changes{
        [&](Sprite& node) { node.setPosition(below(80), below(60)); },
        [&](Sprite& node) { node.setAlpha(below(4) / 2.0); },
        [&](Sprite& node) { node.setVisible(below(4) > 0); },
        [&](Sprite& node) { node.setScaleX(below(3) ? 1 : -1); },
        [&](Sprite& node) { node.setRotation(below(3) ? 0 : 90); },
        [&](Sprite& node) { node.setCacheAsBitmap(below(2)); },
        [&](Sprite& node) { node.setClipRect(below(3) ? std::nullopt : std::optional(area())); },
        [&](Sprite& node) { node.setColorTransform(ColorTransform::tint(random(), below(2) / 2.0)); },
        [&](Sprite& node) {
            node.setFilters(below(2) ? Filters{} : Filters{DropShadowFilter{.color = GREEN, .quality = 2}});
        },
        [&](Sprite& node) { node.graphics().clear().beginFill(random()).drawRect(area()).endFill(); },
        [&](Sprite& node) {
            node.graphics().lineStyle({6, RED, 0.5, false}).moveTo(0, 9).lineTo(below(90), 9).noLine();
        },
        [&](Sprite& node) { node.setMask(node.mask() || node.numChildren() == 0 ? nullptr : node.getChildAt(0)); },
        [&](Sprite& node) {
            const auto parent = any();
            // The node may be serving as its parent's mask, so that mask is cleared before the
            // node moves away.
            if (node.parent())
                node.parent()->setMask(nullptr);
            (node.contains(parent) || below(3) == 0 ? stage() : *parent).addChildAt(&node, below(3));
        },
    };
    // The first four nodes go straight onto the stage, since any() divides by the number of nodes
    // and cannot run while there are none.
    for (int i = 0; i < 12; ++i)
        nodes.push_back(box(i < 4 ? stage() : *any(), area(), random()));

    for (int step = 0; step < 600; ++step) {
        // Switching from 1 to 2 at step 400 makes the tree, with all its changes so far, go
        // through a change of pixel ratio as well.
        stage().setPixelRatio(step < 400 ? 1 : 2);
        // Makes one to three changes before each comparison, so damaged areas can overlap: a draw
        // of 2 counts 2, 1, 0.
        for (int count = below(3); count >= 0; --count)
            changes[below(countOf(changes))](*any());
        // Allows a channel to differ by 4 of 255. It stops at the first bad step, because a stale
        // area could stay on screen and blur the cause of later ones.
        ASSERT_LE(staleness(), 4) << "at step " << step;
    }
}

TEST_F(Painting, OnlyWhatChangedAndShowsIsPainted) {
    const auto list = add<Sprite>();
    std::vector<Ref<CountingShape>> rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back(box<CountingShape>(*list, {0, i * 20.0, 5e6, 10}, i % 2 ? RED : BLUE));
    // The mask is a child of the stage and not of the list, so it stays in place when the list is
    // moved.
    list->setMask(box(stage(), {0, 0, 300, 400}, GREEN, 0));
    const auto painted = [&] {
        stage().render();
        // Counts rows and not paintings, and sets each counter back to 0 so that the next call
        // sees only its own frame.
        return std::ranges::count_if(rows, [](const auto& row) { return std::exchange(row->paintings, 0) > 0; });
    };
    // Rows lie 20 apart and the mask is 400 high: rows 0 to 19 show, and row 20 starts right at
    // the edge.
    EXPECT_LE(painted(), 21);

    // 20020 is 1001 rows of 20, so row 1001, an odd and therefore red one, now lies at the top.
    // The rows are long enough to cover the mask after the shift of 4 million.
    list->setPosition(-4e6, -20020);
    EXPECT_LE(painted(), 22);
    EXPECT_EQ(pixel({299, 5}), RED);
    EXPECT_EQ(pixel({300, 5}), BLACK);

    rows[1005]->setAlpha(0.5);
    EXPECT_EQ(painted(), 1);
    // Row 3 is now far above the mask, and setting x to its present value changes nothing, so
    // there must be no area to paint.
    rows[3]->setAlpha(0.5);
    list->setX(list->x());
    EXPECT_TRUE(stage().render().empty());
}

TEST_F(Painting, AFilteredObjectIsNotPaintedAgainForMovingOrFading) {
    const auto glowing = box<CountingShape>(stage(), {50, 50, 40, 40}, RED);
    glowing->setFilters({GlowFilter{.color = GREEN, .blurX = 10, .blurY = 10, .strength = 4}});
    EXPECT_EQ(pixel({49, 70}), GREEN);
    // The move to a fractional position, the box on top and the fade each need the area drawn
    // again, yet the shape itself may be painted just once, for the first picture.
    glowing->setX(300.25);
    box(stage(), {310, 60, 5, 5}, BLUE);
    EXPECT_EQ(pixel({299, 70}), GREEN);
    glowing->setAlpha(0.5);
    stage().render();
    EXPECT_EQ(glowing->paintings, 1);
}

TEST_F(Painting, AGrowingLineDamagesOnlyItsEndAndKeepsAnEvenTint) {
    const auto line = add<Shape>();
    line->setCacheAsBitmap(true);
    line->graphics().lineStyle(6, RED, 0.5).moveTo(10, 100);
    for (int i = 1; i <= 300; ++i) {
        line->graphics().lineTo(10 + i * 3, 100 + i % 7);
        const auto areas = stage().render();
        // The first frame has no earlier line to build on and is left out. Later steps add 3
        // across, so the damage stays below 30 although the line grows to 900.
        if (i > 1) {
            ASSERT_LT(areas.at(0).width, 30);
        }
    }
    // At half opacity, a new piece painted over the old end would give a darker joint than the
    // line painted in one go.
    EXPECT_LE(staleness(), 4);
}

TEST_F(Painting, ThinLinesAreSharpAtAnyPixelRatio) {
    add<Shape>()->graphics().lineStyle(1, RED).moveTo(10, 10).lineTo(50, 10).drawRoundRect(10, 20, 40, 40, 8);
    for (const int ratio : {1, 2}) {
        stage().setPixelRatio(ratio);
        const QImage shown = stage().screenshot()->image();
        int lit = 0;
        for (int y = 0; y < 70 * ratio; ++y) {
            const int red = qRed(shown.pixel(30 * ratio, y));
            // A line lying across two rows would give each about half its red, which this rules
            // out.
            EXPECT_TRUE(red < 8 || red > 247) << "a blurred row at " << y;
            lit += red > 247;
        }
        // Column 30 crosses the line and the top and bottom edges of the round rectangle: 3 rows
        // at ratio 1, 6 at ratio 2.
        EXPECT_EQ(lit, 3 * ratio);
    }
}

// A picture drawn smaller is reduced to the very pixels that it covers, so that fine detail keeps its tone: one-pixel
// stripes show as the grey of a straight reduction at any scale and pixel ratio, not blurred by a second step.
TEST_F(Painting, AReducedPictureKeepsItsFineDetail) {
    const auto stripes = make<BitmapData>(240, 180, 0xFF000000);
    for (int x = 0; x < 240; x += 2)
        stripes->fillRect({double(x), 0, 1, 180}, BitmapData::WHITE);
    const auto shown = add<Bitmap>(stripes);
    for (const int ratio : {1, 2}) {
        stage().setPixelRatio(ratio);
        for (const double scale : {0.3, 0.37, 0.45, 0.8}) {
            shown->setScaleX(scale);
            shown->setScaleY(scale);
            const QImage screen = stage().screenshot()->image();
            // The covered pixels are rarely a whole multiple: 240 * 0.37 is 88.8. The straight
            // reduction must have the same whole size, or its stripes would not line up with those
            // on screen.
            const QRect pixels = snappedPixels({0, 0, 240 * scale * ratio, 180 * scale * ratio});
            const QImage straight =
                stripes->image().scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            int largest = 0;
            for (int y = 0; y < pixels.height(); ++y)
                for (int x = 0; x < pixels.width(); ++x)
                    largest = std::max(largest, std::abs(qGreen(screen.pixel(x, y)) - qGreen(straight.pixel(x, y))));
            EXPECT_LE(largest, 1) << "scale " << scale << " at pixel ratio " << ratio;
        }
    }
}

TEST_F(Painting, EffectsGiveTheirColours) {
    box(stage(), {0, 0, 900, 130}, 0x404040);
    double x = -90;
    // Moves x on by 110 with each call, so x in the checks below means the left edge of the latest
    // tile; the first lies at 20.
    const auto next = [&](Color color) { return box(stage(), {x += 110, 20, 80, 80}, color); };

    const auto masked = next(RED);
    const auto disc = masked->add<Shape>();
    // The fill is fully transparent, yet the mask works: its shape counts and not its opacity.
    disc->graphics().beginFill(0, 0).drawCircle(40, 40, 40);
    masked->setMask(disc);
    EXPECT_EQ(pixel(masked), RED);
    EXPECT_EQ(pixel({x + 3, 23}), 0x404040u);

    const auto faded = next(GREEN);
    // Gives the tile a layer of its own, so that the ALPHA and ERASE children cut into the tile
    // and not into the grey behind it.
    faded->setBlendMode(BlendMode::LAYER);
    const auto fade = faded->add<Shape>();
    fade->graphics()
        .beginGradientFill(Gradient::horizontal({0, 0, 80, 80}, {{0, 1, 20}, {0, 0, 223}}))
        .drawRect(0, 0, 80, 80);
    fade->setBlendMode(BlendMode::ALPHA);
    box(*faded, {0, 0, 9, 9}, RED)->setBlendMode(BlendMode::ERASE);
    EXPECT_EQ(pixel({x + 2, 60}), GREEN);
    EXPECT_EQ(pixel({x + 78, 60}), 0x404040u);
    EXPECT_EQ(pixel({x + 2, 22}), 0x404040u);

    const auto brighter = next(0x6464F0);
    brighter->setColorTransform(ColorTransform::multiply(1.3));
    // 0x64 is 100, and 100 * 1.3 is 130 or 0x82; 240 * 1.3 is 312 and stops at 255.
    EXPECT_EQ(pixel(brighter), 0x8282FFu);

    const auto grey = next(RED);
    grey->setFilters({ColorMatrixFilter::grey(), DropShadowFilter{.distance = 8, .quality = 2}});
    EXPECT_EQ(pixel(grey), 0x4F4F4Fu);
    EXPECT_EQ(pixel({x + 81, 90}), BLACK);

    const auto inner = next(BLUE);
    inner->setFilters(
        {GlowFilter{.color = GREEN, .blurX = 10, .blurY = 10, .strength = 4, .quality = 3, .inner = true}});
    EXPECT_EQ(pixel({x, 60}), GREEN);
    EXPECT_EQ(pixel({x - 1, 60}), 0x404040u);
    EXPECT_EQ(pixel(inner), BLUE);

    const auto frame = box(stage(), {x += 110, 20, 20, 20}, RED);
    frame->graphics().beginFill(BLUE).drawRoundRect(2, 2, 16, 16, 8);
    // Keeps corners of 7 unscaled and stretches the middle 6 to 66. The red border thus stays 2
    // wide, where plain scaling by 4 would make it 8.
    frame->setScale9Grid(Rect{7, 7, 6, 6});
    frame->setWidth(80);
    frame->setHeight(80);
    EXPECT_EQ(pixel({x + 1, 60}), RED);
    EXPECT_EQ(pixel({x + 2, 60}), BLUE);

    next(GREEN)->setFilters({BlurFilter{12, 12, 2}});
    // Picks out the green channel. At the edge the blur mixes about half of 255 with half of the
    // 64 behind it, near 160.
    EXPECT_NEAR(pixel({x, 60}) >> 8 & 0xFF, 165, 10);
    screenshot("display_effects");
}

TEST_F(Painting, SnapshotsAndBitmaps) {
    const auto offStage = make<Sprite>();
    box(*offStage, {3000, 0, 10, 10}, RED);
    offStage->setPosition(77, 77);
    // The area is in the sprite's own coordinates, so its position of 77 does not count. Pixels
    // are read in units, with red starting at 3000 - 2990 = 10, while the encoded picture has 20 *
    // 2 = 40 pixels across.
    const auto taken = BitmapData::snapshot(*offStage, {2990, 0, 20, 10}, BitmapData::WHITE, 2);
    EXPECT_EQ(taken->getPixel32(9, 5), BitmapData::WHITE);
    EXPECT_EQ(taken->getPixel(10, 5), RED);
    EXPECT_EQ(BitmapData::decode(taken->encodePng())->width(), 40);
    EXPECT_EQ(BitmapData::decode(taken->encodeJpeg())->height(), 20);
    EXPECT_FALSE(BitmapData::decode(std::vector<std::uint8_t>(50, 1)));

    add<Bitmap>(taken);
    EXPECT_EQ(pixel({15, 5}), RED);
    // The data is already on screen through the Bitmap, so changing the data alone must repaint
    // the stage.
    taken->draw(*offStage, Matrix::translation(-2990, 0), BlendMode::ERASE);
    taken->fillRect({0, 0, 4, 4}, 0xFF000000 | BLUE);
    EXPECT_EQ(pixel({15, 5}), BLACK);
    EXPECT_EQ(pixel({1, 1}), BLUE);
}

// A tablet's video surface lies beneath the stage, and an erasing mask cuts the hole that it shows through: only over
// what the mask holds, under what is painted later, and also from inside an ancestor that is painted apart.
TEST_F(Painting, APictureBeneathTheStageShowsThroughTheHoleThatAnErasingMaskCuts) {
    constexpr Color PAGE = 0x404040;
    const auto ancestor = add<Sprite>();
    box(*ancestor, {0, 0, 400, 300}, PAGE);
    const auto content = ancestor->add<Sprite>();
    const auto owner = box(*content, {50, 50, 100, 100}, BLACK, 0);
    const auto mask = box(*ancestor, {0, 0, 300, 300}, BLACK);
    mask->setBlendMode(BlendMode::ERASE);
    content->setMask(mask);
    // Added after the mask, so the hole must not cut into it.
    box(*ancestor, {120, 120, 60, 60}, RED);
    const auto picture = make<Shape>();
    picture->setPosition(50, 50);
    picture->graphics().beginFill(GREEN).drawRect(0, 0, 100, 100);
    stage().addUnderlay(picture, *owner);
    const auto disc = make<Shape>();
    // The circle holds all sampled points, the farthest about 206 from its centre. As a mask it
    // therefore changes how the ancestor is painted but not the expected colours.
    disc->graphics().beginFill(BLACK).drawCircle(150, 150, 240);

    // Reads a point both from the screen and from a snapshot, which must agree.
    const auto shown = [&](Point spot) {
        const Color onScreen = pixel(spot);
        EXPECT_EQ(stage().snapshot(stage().stageRect())->getPixel(spot.x, spot.y), onScreen) << "the snapshot";
        return onScreen;
    };
    const std::pair<const char*, std::function<void(bool)>> ancestors[] = {
        {"plain", [](bool) {}},
        {"cached", [&](bool on) { ancestor->setCacheAsBitmap(on); }},
        {"filtered", [&](bool on) { ancestor->setFilters(on ? Filters{DropShadowFilter{.distance = 4}} : Filters{}); }},
        {"stencilled", [&](bool on) { ancestor->setMask(on ? disc : nullptr); }},
    };
    for (const auto& [kind, paintApart] : ancestors) {
        paintApart(true);
        picture->graphics().clear().beginFill(GREEN).drawRect(0, 0, 100, 100);
        // The picture is an underlay and not a child in the tree, so the test itself damages the
        // area that it changed.
        stage().damage({50, 50, 100, 100});
        EXPECT_EQ(shown({100, 70}), GREEN) << kind;
        EXPECT_EQ(shown({140, 140}), RED) << kind << ": what lies above stays";
        EXPECT_EQ(shown({220, 100}), PAGE) << kind << ": beside what the mask holds";
        EXPECT_EQ(shown({350, 100}), PAGE) << kind;
        picture->graphics().clear().beginFill(BLUE).drawRect(0, 0, 100, 100);
        stage().damage({50, 50, 100, 100});
        EXPECT_EQ(shown({100, 70}), BLUE) << kind << ": a new picture beneath";
        content->setAlpha(0);
        EXPECT_EQ(shown({100, 70}), PAGE) << kind << ": no hole without the content";
        content->setAlpha(1);
        // The content still shows, so the hole stays open, but without its owner the picture is
        // gone and the stage's colour appears.
        owner->setAlpha(0);
        EXPECT_EQ(shown({100, 70}), stage().color()) << kind << ": the picture goes with its owner";
        owner->setAlpha(1);
        paintApart(false);
    }
    // The point at 100, 70 is 30 from the centre and inside the hole; 55, 55 is about 64 away,
    // outside it though still over the picture.
    mask->graphics().clear().beginFill(BLACK).drawCircle(100, 100, 45);
    EXPECT_EQ(shown({100, 70}), BLUE) << "a round hole";
    EXPECT_EQ(shown({140, 140}), RED);
    EXPECT_EQ(shown({55, 55}), PAGE) << "beside a round hole";
    stage().removeUnderlay(picture);
    EXPECT_EQ(shown({100, 70}), stage().color());
}

} // namespace
} // namespace qb
