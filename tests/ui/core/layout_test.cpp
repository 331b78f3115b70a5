/*
 * Checks how containers and boxes size, place and restage their children, mostly by comparing
 * exact rectangles worked out by hand. Small probes stand in for real controls: one logs the calls
 * it gets, another asks for whatever size a test gives it. Box rules are listed in a table that
 * one test runs through, while the other tests follow a sequence of changes. A change of measure
 * only marks a box as due; the new places appear once the stage renders, updates its layout or has
 * to find what lies under the pointer.
 */
#include "platform/display/display_event.h"
#include "platform/input/gesture_event.h"
#include "platform/input/mouse_event.h"
#include "support/stage_fixture.h"
#include "ui/core/canvas.h"
#include "ui/core/data_container.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/observable_sprite.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/separator.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

namespace qb {
namespace {

using Layout = test::StageFixture;

// Logs its hooks in the order they run, so one string comparison checks both which calls came and
// how often.
struct Probe : DataContainer {
    std::string log;

    void build() override {
        on(Event::RESIZE, this, [this] { log += "resize "; });
    }
    void draw() override { log += "draw "; }
    void validateData() override { log += "data "; }
    // Empties the log as it returns it, so each check covers only the calls since the last one.
    std::string take() { return std::exchange(log, {}); }
};

// An EmptySpace with a size set keeps it in a row, where one left without a size stretches over
// the free room.
Ref<Container> block(double width, double height, LayoutTypes hAlign = {}, LayoutTypes vAlign = {}) {
    auto made = make<EmptySpace>(hAlign, vAlign);
    made->setSize(width, height);
    return made;
}

// Reads the logical size that layout assigns, not the drawn extent that getWidth() returns.
Rect placeOf(const Ref<DisplayObject>& object) {
    return {object->x(), object->y(), object->width(), object->height()};
}

/// A child that wants a size of its own, as a label wants that of its text.
struct Wish : Container {
    Size wish;

    Size preferredSize() const override { return wish; }
    // The fill gives the pointer something to hit in the hover and gesture tests.
    void draw() override { graphics().clear().beginFill(AppColors::RED).drawRect(0, 0, _width, _height); }
    void want(Size size) {
        wish = size;
        // Tells the boxes above that the wish changed; setting the field alone would leave them at
        // their old layout.
        invalidateMeasure();
    }
};

// Only the wish is required, so a table entry can be as short as {{30, 10}}.
struct Item {
    Size wish;
    LayoutTypes hAlign = LayoutTypes::AUTO;
    LayoutTypes vAlign = LayoutTypes::AUTO;
    // When set, it takes the place of the wish: a child wishing 10 by 10 with a fixed 50 by 20 is
    // laid out at 50 by 20.
    std::optional<Size> fixed = {};
    bool visible = true;
};

// Sets the wish directly instead of through want(), as the child has no parent yet that would need
// to hear of it.
Ref<Wish> wishing(const Item& item) {
    auto made = make<Wish>();
    made->wish = item.wish;
    made->setHAlign(item.hAlign);
    made->setVAlign(item.vAlign);
    if (item.fixed)
        made->setFixedSize(item.fixed->width, item.fixed->height);
    made->setVisible(item.visible);
    return made;
}

// One row of the table: the box's settings, its children, the place expected for each child by
// index, and the size the box should ask for. The two flags come last with defaults so that most
// rows can omit them.
struct BoxCase {
    const char* name;
    bool row;
    Size size;
    int paddingX, paddingY, gap;
    LayoutTypes align;
    std::vector<Item> items;
    std::vector<Rect> places;
    Size preferred;
    bool wholePixels = false;
    bool keepsHiddenRoom = false;
};

constexpr auto J = LayoutTypes::JUSTIFY;
constexpr auto A = LayoutTypes::AUTO;

// Stretching children add nothing to the preferred length, though their gaps count: the padded
// column asks for 10 + 10 + 2 * 3 + 2 * 6 = 38, and at a height of 200 its middle child gets the
// other 162. With whole pixels each start is rounded before the next is derived from it: 10.4 + 3
// gives 13, then 13 + 10 + 3 gives 26, and the preferred width is 26 + 10.5 = 36.5 rather than the
// plain sum of 36.9. Three children sharing 10 end at 3, 7 and 10, so their widths are 3, 4 and 3.
const BoxCase BOX_CASES[] = {
    {"a fixed size wins over the preferred one",
     true,
     {200, 40},
     0,
     0,
     0,
     A,
     {{{30, 10}}, {{10, 10}, A, A, Size{50, 20}}},
     {{0, 0, 30, 10}, {30, 0, 50, 20}},
     {80, 20}},
    {"stretching children share what the others leave",
     true,
     {200, 40},
     0,
     0,
     0,
     A,
     {{{30, 10}}, {{5, 5}, J}, {{5, 5}, J}, {{40, 10}}},
     {{0, 0, 30, 10}, {30, 0, 65, 5}, {95, 0, 65, 5}, {160, 0, 40, 10}},
     {70, 10}},
    {"a column keeps its padding and its gaps",
     false,
     {100, 200},
     4,
     6,
     3,
     A,
     {{{20, 10}}, {{30, 15}, A, J}, {{10, 10}}},
     {{4, 6, 20, 10}, {4, 19, 30, 162}, {4, 184, 10, 10}},
     {38, 38}},
    {"across, a child's own alignment comes before the box's",
     true,
     {120, 50},
     5,
     5,
     0,
     LayoutTypes::CENTER,
     {{{10, 10}}, {{10, 10}, A, LayoutTypes::BOTTOM}, {{10, 10}, A, LayoutTypes::TOP}, {{10, 10}, A, J}},
     {{5, 20, 10, 10}, {15, 35, 10, 10}, {25, 5, 10, 10}, {35, 5, 10, 40}},
     {50, 20}},
    {"hidden children take neither room nor gap",
     true,
     {100, 20},
     0,
     0,
     10,
     A,
     {{{10, 10}}, {{20, 10}, A, A, {}, false}, {{10, 10}}, {{5, 5}, J}},
     {{0, 0, 10, 10}, {0, 0, 0, 0}, {20, 0, 10, 10}, {40, 0, 60, 5}},
     {40, 10}},
    {"a box that keeps hidden children's room gives them their room and their gaps",
     true,
     {100, 20},
     0,
     0,
     10,
     A,
     {{{10, 10}}, {{20, 10}, A, A, {}, false}, {{10, 10}}, {{5, 5}, J}},
     {{0, 0, 10, 10}, {20, 0, 20, 10}, {50, 0, 10, 10}, {70, 0, 30, 5}},
     {70, 10},
     false,
     true},
    // With whole pixels the box places as a screen that writes std::round((W - w) / 2) and rounds its sums.
    {"whole pixels: across, halves round up and fractions to the nearest; along, each start is rounded",
     true,
     {100, 25},
     0,
     0,
     3,
     LayoutTypes::CENTER,
     {{{10.4, 10}}, {{10, 10.4}, A, LayoutTypes::BOTTOM}, {{10.5, 9}}},
     {{0, 8, 10.4, 10}, {13, 15, 10, 10.4}, {26, 8, 10.5, 9}},
     {36.5, 10.4},
     true},
    {"whole pixels: spaces on both sides centre a column as the rounded half, and use all the room",
     false,
     {40, 100},
     0,
     0,
     5,
     A,
     {{{5, 5}, A, J}, {{40, 30}}, {{40, 30}}, {{5, 5}, A, J}},
     {{0, 0, 5, 13}, {0, 18, 40, 30}, {0, 53, 40, 30}, {0, 88, 5, 12}},
     {40, 75},
     true},
    {"whole pixels: what follows a stretching child ends at the far end after a rounded start",
     true,
     {100, 10},
     0,
     0,
     3,
     A,
     {{{20.5, 10}}, {{1, 1}, J}, {{30, 10}}},
     {{0, 0, 20.5, 10}, {24, 0, 43, 1}, {70, 0, 30, 10}},
     {57, 10},
     true},
    {"whole pixels: three that stretch end at the rounded thirds",
     true,
     {10, 5},
     0,
     0,
     0,
     A,
     {{{1, 5}, J}, {{1, 5}, J}, {{1, 5}, J}},
     {{0, 0, 3, 5}, {3, 0, 4, 5}, {7, 0, 3, 5}},
     {0, 5},
     true},
};

Ref<Box> boxOf(bool row) {
    // Both branches are converted because references to the two box types have no common type of
    // their own.
    return row ? Ref<Box>(make<HBox>()) : Ref<Box>(make<VBox>());
}

TEST_F(Layout, AContainerAlwaysDrawsAndAnnouncesOnlyAChangeOfBothDimensions) {
    const auto probe = make<Probe>();
    probe->setSize(30, 20);
    EXPECT_EQ(probe->take(), "draw resize ");
    probe->setSize(30, 20);
    // Width and height change here in separate calls, so each draws but neither announces a
    // resize.
    probe->setWidth(40);
    probe->setHeight(50);
    EXPECT_EQ(probe->take(), "draw draw draw ");
    probe->setData({});
    // Setting the same empty data again still validates it.
    probe->setData({});
    EXPECT_EQ(probe->take(), "data data ");
}

TEST_F(Layout, TheLogicalSizeIsApartFromTheDrawnExtent) {
    const auto container = block(30, 20);
    EXPECT_EQ(container->getWidth(), 0);
    container->add<Canvas>(50, 10);
    container->setSpriteWidth(100);
    // The canvas of 50 is scaled by 2 to fill 100, while the logical width stays at the 30 that
    // was set.
    EXPECT_EQ(container->getWidth(), 100);
    EXPECT_EQ(container->scaleX(), 2);
    EXPECT_EQ(container->width(), 30);
}

TEST_F(Layout, ARowSharesItsFreeSpaceAndAlignsAcross) {
    const auto row = make<HBox>();
    row->setPadding(10);
    row->setGap(5);
    row->setSize(300, 61);
    // This child is there to be replaced: setElements() has to drop it, which leaves three
    // children and not four.
    row->add<Canvas>();
    const Ref<DisplayObject> low = block(100, 20, {}, LayoutTypes::BOTTOM), filler = make<EmptySpace>(),
                             centred = block(40, 20, {}, LayoutTypes::CENTER);
    row->setElements({low, filler, centred});
    EXPECT_EQ(row->numChildren(), 3);
    EXPECT_EQ(placeOf(low), (Rect{10, 31, 100, 20}));
    // The filler takes 300 less 20 of padding, 10 of gaps and 140 for its neighbours, that is 130,
    // and the full inner height of 41.
    EXPECT_EQ(placeOf(filler), (Rect{115, 10, 130, 41}));
    EXPECT_EQ(placeOf(centred), (Rect{250, 20.5, 40, 20}));

    row->setWidth(100);
    // At a width of 100 the neighbours no longer fit. The filler stops at zero instead of going
    // negative, and the last child runs past the edge, at 10 + 100 + 5 + 0 + 5 = 120.
    EXPECT_EQ(filler->width(), 0);
    EXPECT_EQ(centred->x(), 120);
}

TEST_F(Layout, AColumnStretchesLinesAndLeavesPicturesAlone) {
    const auto column = make<VBox>();
    column->setPadding(4, 0);
    const Ref<DisplayObject> picture = make<RectangleShape>(), groove = make<Separator>(false, true),
                             first = make<EmptySpace>(), second = make<EmptySpace>(),
                             right = block(30, 10, LayoutTypes::RIGHT);
    // Laid out while still empty in size, which must not flatten the groove for good.
    column->setElements({picture, groove, EmptySpace::getHSpace(20), first, second, right});
    column->setSize(108, 138);
    EXPECT_EQ(placeOf(picture), (Rect{4, 0, 5, 5}));
    EXPECT_EQ(placeOf(groove), (Rect{4, 5, 100, 2}));
    // 101 pixels remain for the two spaces, yet each gets a whole 50, so the last child ends at
    // 137 of 138.
    EXPECT_EQ(placeOf(first), (Rect{4, 27, 100, 50}));
    EXPECT_EQ(placeOf(second), (Rect{4, 77, 100, 50}));
    EXPECT_EQ(placeOf(right), (Rect{74, 127, 30, 10}));
}

TEST_F(Layout, ABoxLaysOutFromPreferredSizes) {
    for (const BoxCase& example : BOX_CASES) {
        SCOPED_TRACE(example.name);
        const auto box = boxOf(example.row);
        box->setPadding(example.paddingX, example.paddingY);
        box->setGap(example.gap);
        box->setAlign(example.align);
        box->setWholePixels(example.wholePixels);
        box->setKeepsHiddenRoom(example.keepsHiddenRoom);
        std::vector<Ref<DisplayObject>> children;
        for (const Item& item : example.items)
            children.push_back(wishing(item));
        box->setElements(children);
        box->setSize(example.size.width, example.size.height);
        for (size_t index = 0; index < children.size(); ++index)
            EXPECT_EQ(placeOf(children[index]), example.places[index]) << "child " << index;
        // Asked after the box was given its size, which shows that the preferred size follows from
        // the children and not from the room at hand.
        EXPECT_EQ(box->preferredSize(), example.preferred);
    }
}

TEST_F(Layout, NestedBoxesFollowAChangeOfMeasureBeforeTheNextFrame) {
    const auto column = add<VBox>();
    column->setGap(5);
    const auto row = make<HBox>();
    row->setPadding(2);
    row->setGap(4);
    const auto first = wishing({{30, 10}}), second = wishing({{20, 16}}), below = wishing({{50, 10}});
    row->setElements({first, second});
    column->setElements({row, below});
    column->setSize(200, 100);
    // The row asks for 2 + 30 + 4 + 20 + 2 = 58 by 16 + 2 * 2 = 20, and the column places the next
    // child 5 below it.
    EXPECT_EQ(placeOf(row), (Rect{0, 0, 58, 20}));
    EXPECT_EQ(placeOf(below), (Rect{0, 25, 50, 10}));

    // The new wishes add up to the same row width of 58, so only the height, now 34, tells the
    // column that the row changed.
    second->want({40, 30});
    first->want({10, 10});
    EXPECT_EQ(placeOf(second), (Rect{36, 2, 20, 16})) << "laid out once, before drawing";
    stage().render();
    EXPECT_EQ(placeOf(first), (Rect{2, 2, 10, 10}));
    EXPECT_EQ(placeOf(second), (Rect{16, 2, 40, 30}));
    EXPECT_EQ(placeOf(row), (Rect{0, 0, 58, 34}));
    EXPECT_EQ(placeOf(below), (Rect{0, 39, 50, 10}));

    // Hiding, adding and taking away children are changes of measure too.
    row->setVisible(false);
    stage().updateLayout();
    // A hidden row takes its gap with it, so the child below moves right to the top.
    EXPECT_EQ(below->y(), 0);
    row->setVisible(true);
    const auto extra = column->addChild(wishing({{10, 10}}));
    stage().updateLayout();
    EXPECT_EQ(placeOf(extra), (Rect{0, 54, 10, 10}));
    column->removeChild(below);
    stage().updateLayout();
    // With the child between them gone, the last one follows the row at 34 + 5.
    EXPECT_EQ(extra->y(), 39);
}

// A row that is already due must not keep its next change to itself. The column has laid out in
// between and counts as done, so it has to be told again or the child below stays at 10.
TEST_F(Layout, ABoxLaidOutWhileOneInsideIsDueHearsOfItsLaterChanges) {
    const auto column = add<VBox>();
    const auto row = make<HBox>();
    const auto first = wishing({{30, 10}}), below = wishing({{50, 10}});
    row->setElements({first});
    column->setElements({row, below});
    column->setSize(200, 100);

    // The row is due, and the column lays out meanwhile without changing its size.
    first->want({30, 10});
    column->setSize(200, 100);
    first->want({30, 40});
    stage().render();
    EXPECT_EQ(placeOf(row), (Rect{0, 0, 30, 40}));
    EXPECT_EQ(below->y(), 40);
}

// The row is due when its stage goes away. If it went on believing it was already queued, the new
// stage would never lay it out and the second child would stay at 30, the first one's old width.
TEST_F(Layout, ABoxDueWhenTheStageIsResetLaysOutOnTheNextStage) {
    // Whether or not anything inside it changes again on the next stage.
    for (const std::optional<Size> later : {std::optional<Size>{{50, 10}}, std::optional<Size>{}}) {
        const auto row = add<HBox>();
        const auto first = wishing({{30, 10}}), second = wishing({{20, 10}});
        row->setElements({first, second});
        row->setSize(200, 20);
        first->want({40, 10});
        Stage::reset();

        stage().addChild(row);
        if (later)
            first->want(*later);
        stage().updateLayout();
        // Without a later change, the width of 40 asked for before the reset has to take effect.
        EXPECT_EQ(placeOf(second), (Rect{later.value_or(Size{40, 10}).width, 0, 20, 10})) << later.has_value();
    }
}

TEST_F(Layout, ALabelAsksForTheSizeOfItsText) {
    const auto row = add<HBox>();
    row->setGap(6);
    const auto label = make<TextField>();
    label->setText("Name");
    const auto after = wishing({{20, 20}});
    row->setElements({label, after});
    row->setSize(400, 30);
    const double narrow = label->width();
    EXPECT_EQ(after->x(), narrow + 6);

    label->setText("A much longer name");
    stage().render();
    EXPECT_GT(label->width(), narrow);
    // The start after the label is cut to a whole pixel, whatever fraction the width of the text
    // has.
    EXPECT_EQ(after->x(), std::trunc(label->width() + 6));
}

TEST_F(Layout, DeeplyNestedBoxesMeasureInTimeAlongTheirDepth) {
    // Each box asks each child for its measure once, else a measure would cost twice as much with every level.
    Ref<DisplayObject> inner = wishing({{30, 10}});
    // Were the work to double with each of the 28 levels, it would grow about 268 million times.
    // Rows and columns alternate so that both kinds are measured.
    for (int level = 0; level < 28; ++level) {
        const auto box = boxOf(level % 2 == 0);
        box->setPadding(1);
        box->setElements({inner});
        inner = box;
    }
    // Each level adds 1 of padding on every side, 56 in all, to the innermost 30 by 10.
    EXPECT_EQ(inner->preferredSize(), (Size{86, 66}));
}

TEST_F(Layout, ThePointerFindsWhatADueLayoutHasMoved) {
    // A row of two, whose first widens and so pushes the second from under the pointer to its right.
    struct Look {
        const char* name;
        std::function<void(const Ref<Wish>& first, const Ref<Wish>& second)> act;
        const char* heard;
    };
    const Look looks[] = {
        {"the hover after a click that widened a neighbour",
         [](const Ref<Wish>& first, const Ref<Wish>& second) {
             // The click at 20 hits the second child, which spans 10 to 30. Its neighbour then
             // widens to 60 and lies under the resting pointer, so it has to hear the roll over
             // without the mouse moving.
             second->on(MouseEvent::CLICK, second.get(), [first] { first->want({60, 10}); });
             click({20, 5});
         },
         "over first "},
        {"a gesture",
         [](const Ref<Wish>& first, const Ref<Wish>&) {
             first->want({60, 10});
             // Before the layout nothing of the row lies at 70, as it ends at 30; only once it is
             // laid out does the second child span 60 to 80.
             stage().input().pan({70, 5}, {1, 0}, GesturePhase::UPDATE);
         },
         "pan second "},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        const auto row = add<HBox>();
        const auto first = wishing({{10, 10}}), second = wishing({{20, 10}});
        row->setElements({first, second});
        row->setSize(200, 10);
        std::string log;
        first->on(MouseEvent::ROLL_OVER, first.get(), [&log] { log += "over first "; });
        second->on(GestureEvent::GESTURE_PAN, second.get(), [&log] { log += "pan second "; });
        look.act(first, second);
        // The test never asks for a layout itself, so the pointer handling must have brought the
        // new place about.
        EXPECT_EQ(placeOf(second), (Rect{60, 0, 20, 10}));
        EXPECT_EQ(log, look.heard);
        // The next look adds its row at the same spot, and these listeners refer to a log that
        // ends with this pass.
        row->removeFromParent();
    }
}

// New elements for a box take off the stage only what leaves it and put on it only what joins it: what stays keeps the
// focus and the pointer, and hears nothing of the change but its new place.
TEST_F(Layout, NewElementsRestageOnlyWhatLeavesOrJoins) {
    const auto row = add<HBox>();
    const auto kept = wishing({{10, 10}}), leaving = wishing({{20, 10}}), joining = wishing({{30, 10}});
    kept->setTabEnabled(true);
    row->setElements({kept, leaving});
    row->setSize(200, 10);
    // Settles the first layout before any listener is attached, so the log holds only what the new
    // elements cause.
    frames();
    std::string log;
    for (const auto& [child, name] : {std::pair{kept, "kept"}, {leaving, "leaving"}, {joining, "joining"}}) {
        child->on(DisplayEvent::ADDED_TO_STAGE, child.get(), [&log, name] { log += std::string(name) + " on "; });
        child->on(DisplayEvent::REMOVED_FROM_STAGE, child.get(), [&log, name] { log += std::string(name) + " off "; });
        child->on(MouseEvent::ROLL_OUT, child.get(), [&log, name] { log += std::string(name) + " out "; });
    }
    // Rests the pointer on the kept child, so losing it for a moment would be logged as a roll
    // out.
    moveMouse(Point{5, 5});
    stage().setFocus(kept);

    // The first call puts the kept child second and the next puts it back in front. No frame runs
    // in between, so the pointer meets only the final order.
    row->setElements({joining, kept});
    row->setElements({kept, joining});
    frames();
    EXPECT_EQ(log, "leaving off joining on ") << "reordered on the way";
    EXPECT_EQ(stage().focus(), kept);
    EXPECT_EQ(row->children(), (std::vector<Ref<DisplayObject>>{kept, joining}));
    EXPECT_EQ(placeOf(joining), (Rect{10, 0, 30, 10}));
    EXPECT_FALSE(leaving->parent());
    // Two of the children are still on the stage when the test ends, and their listeners refer to
    // the local log.
    for (const auto& child : {kept, leaving, joining})
        child->off(child.get());
}

TEST_F(Layout, AnInvisibleBackgroundCatchesThePointer) {
    const auto box = add<HBox>();
    box->setSize(50, 50);
    // A size alone does not make a box a target; it needs a background, even one with an alpha of
    // 0.
    EXPECT_FALSE(box->hitTestPoint({10, 10}));
    box->showBackground = true;
    box->setBackgroundAlpha(0);
    EXPECT_TRUE(box->hitTestPoint({10, 10}));
}

TEST_F(Layout, AnObservableSpriteReportsEveryWrite) {
    const auto sprite = make<ObservableSprite>();
    const auto probe = make<Probe>();
    // Watches y only, so setting x goes unreported. Writing 0 counts although y already stands
    // there, and setPosition() counts once, which makes two draws.
    sprite->addHandler(probe.get(), &Probe::draw, "y");
    sprite->setX(3);
    sprite->setY(0);
    sprite->setPosition(1, 2);
    EXPECT_EQ(probe->take(), "draw draw ");
}

} // namespace
} // namespace qb
