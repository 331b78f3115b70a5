#include "support/stage_fixture.h"
#include "ui/core/canvas.h"
#include "ui/core/data_container.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/observable_sprite.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/separator.h"
#include "ui/core/v_box.h"

namespace qb {
namespace {

using Layout = test::StageFixture;

struct Probe : DataContainer {
    std::string log;

    void build() override {
        on(Event::RESIZE, this, [this] { log += "resize "; });
    }
    void draw() override { log += "draw "; }
    void validateData() override { log += "data "; }
    std::string take() { return std::exchange(log, {}); }
};

Ref<Container> block(double width, double height, LayoutTypes hAlign = {}, LayoutTypes vAlign = {}) {
    auto made = make<EmptySpace>(hAlign, vAlign);
    made->setSize(width, height);
    return made;
}

Rect placeOf(const Ref<DisplayObject>& object) {
    return {object->x(), object->y(), object->width(), object->height()};
}

TEST_F(Layout, AContainerAlwaysDrawsAndAnnouncesOnlyAChangeOfBothDimensions) {
    const auto probe = make<Probe>();
    probe->setSize(30, 20);
    EXPECT_EQ(probe->take(), "draw resize ");
    probe->setSize(30, 20);
    probe->setWidth(40);
    probe->setHeight(50);
    EXPECT_EQ(probe->take(), "draw draw draw ");
    probe->setData({});
    probe->setData({});
    EXPECT_EQ(probe->take(), "data data ");
}

TEST_F(Layout, TheLogicalSizeIsApartFromTheDrawnExtent) {
    const auto container = block(30, 20);
    EXPECT_EQ(container->getWidth(), 0);
    container->add<Canvas>(50, 10);
    container->setSpriteWidth(100);
    EXPECT_EQ(container->getWidth(), 100);
    EXPECT_EQ(container->scaleX(), 2);
    EXPECT_EQ(container->width(), 30);
}

TEST_F(Layout, ARowSharesItsFreeSpaceAndAlignsAcross) {
    const auto row = make<HBox>();
    row->paddingX = row->paddingY = 10;
    row->gap = 5;
    row->setSize(300, 61);
    row->add<Canvas>();
    const Ref<DisplayObject> low = block(100, 20, {}, LayoutTypes::BOTTOM), filler = make<EmptySpace>(),
                             centred = block(40, 20, {}, LayoutTypes::CENTER);
    row->setElements({low, filler, centred});
    EXPECT_EQ(row->numChildren(), 3);
    EXPECT_EQ(placeOf(low), (Rect{10, 31, 100, 20}));
    EXPECT_EQ(placeOf(filler), (Rect{115, 10, 130, 41}));
    EXPECT_EQ(placeOf(centred), (Rect{250, 20.5, 40, 20}));

    row->setWidth(100);
    EXPECT_EQ(filler->width(), 0);
    EXPECT_EQ(centred->x(), 120);
}

TEST_F(Layout, AColumnStretchesLinesAndLeavesPicturesAlone) {
    const auto column = make<VBox>();
    column->paddingX = 4;
    const Ref<DisplayObject> picture = make<RectangleShape>(), groove = make<Separator>(false, true),
                             first = make<EmptySpace>(), second = make<EmptySpace>(),
                             right = block(30, 10, LayoutTypes::RIGHT);
    // Laid out while still empty in size, which must not flatten the groove for good.
    column->setElements({picture, groove, EmptySpace::getHSpace(20), first, second, right});
    column->setSize(108, 138);
    EXPECT_EQ(placeOf(picture), (Rect{4, 0, 5, 5}));
    EXPECT_EQ(placeOf(groove), (Rect{4, 5, 100, 2}));
    EXPECT_EQ(placeOf(first), (Rect{4, 27, 100, 50}));
    EXPECT_EQ(placeOf(second), (Rect{4, 77, 100, 50}));
    EXPECT_EQ(placeOf(right), (Rect{74, 127, 30, 10}));
}

TEST_F(Layout, AnInvisibleBackgroundCatchesThePointer) {
    const auto box = add<HBox>();
    box->setSize(50, 50);
    EXPECT_FALSE(box->hitTestPoint({10, 10}));
    box->showBackground = true;
    box->setBackgroundAlpha(0);
    EXPECT_TRUE(box->hitTestPoint({10, 10}));
}

TEST_F(Layout, AnObservableSpriteReportsEveryWrite) {
    const auto sprite = make<ObservableSprite>();
    const auto probe = make<Probe>();
    sprite->addHandler(probe.get(), &Probe::draw, "y");
    sprite->setX(3);
    sprite->setY(0);
    sprite->setPosition(1, 2);
    EXPECT_EQ(probe->take(), "draw draw ");
}

} // namespace
} // namespace qb
