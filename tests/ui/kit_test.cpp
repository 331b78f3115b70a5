/*
 * Tests the scroll bars, the stack, the tool menu and the sprites that redraw at a new size
 * instead of being scaled. Block serves as content for most cases, because it can be given a size
 * and paints itself to fill it. The fixture pairs a block with a bar and counts events in one
 * shared counter, while tests act through simulated mouse input and advancing time. Content
 * scrolls by moving to negative positions, so a view of 200 onto 1000 ends at -800.
 */
#include "platform/display/icon_image.h"
#include "support/stage_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/kit/infinity_sprite.h"
#include "ui/kit/items_container.h"
#include "ui/kit/qb_calendar_vertical_scroll_bar.h"
#include "ui/kit/qb_horisontal_scroll_bar.h"
#include "ui/kit/qb_vertical_scroll_bar.h"
#include "ui/kit/toggle_menu.h"
#include "ui/kit/toogle_button.h"

namespace qb {
namespace {

struct Block : NoScaleSprite {
    using NoScaleSprite::NoScaleSprite;
    using NoScaleSprite::useFastUpdate;

    void build() override { update(); }
    void update() override {
        ++redraws;
        const Rect all{0, 0, _width, _height};
        graphics()
            .clear()
            .beginGradientFill(Gradient::vertical(all, {{0x48B7F1, 1, 0}, {0x202040, 1, 255}}))
            .drawRect(all);
    }

    int redraws = 0;
};

class Kit : public test::StageFixture {
protected:
    /// A bar 200 long beside a view of 100 by 200 onto content 1000 high.
    template <class Bar> Ref<Bar> addVerticalBar(double x = 0) {
        // The block is kept in the fixture because tests read its position after moving the bar. A
        // further call replaces it, though the earlier block stays on the stage.
        content = add<Block>(100, 1000);
        content->setX(x);
        const auto bar = add<Bar>(content, Rect{x, 0, 100, 200});
        bar->setX(x + 100);
        bar->setWidth(10);
        bar->setHeight(200);
        return bar;
    }

    void count(const Ref<DisplayObject>& source, EventName<> name) {
        source->on(name, source.get(), [this] { ++events; });
    }

    static Ref<ToggleMenu> addToolMenu() {
        const auto item = [](const Icon& off, const Icon& on) {
            return make<ToggleMenuItem>(make<IconImage>(off), make<IconImage>(on));
        };
        return add<ToggleMenu>(
            ToggleMenu::Items{item(IconAssets::PENCIL_ICON_BW, IconAssets::PENCIL_ICON_COLOR),
                              item(IconAssets::MARKER_ICON_EMBED, IconAssets::MARKER_ICON_BW_EMBED)});
    }

    Ref<Block> content;
    int events = 0;
};

TEST_F(Kit, ANoScaleSpriteRedrawsInsteadOfStretchingAndCanFoldWrites) {
    const auto block = add<Block>(100, 40);
    count(block, Event::RESIZE);
    block->setWidth(200);
    block->setWidth(200);
    block->setScaleX(0.5);
    // The basic width is taken before scaling: 300 at a scale of 0.5 gives bounds of 150. The
    // matrix stays the identity, because the scale goes into the drawn size. Of the four calls,
    // the repeated width adds no event.
    block->setBasicWidth(300);
    EXPECT_EQ(block->getBounds(nullptr).width, 150);
    EXPECT_EQ(block->matrix(), Matrix());
    EXPECT_EQ(events, 3);

    // Without fast updates, both writes wait for the next advance() and share one event.
    block->useFastUpdate = false;
    block->setWidth(10);
    block->setHeight(10);
    EXPECT_EQ(events, 3);
    advance(1);
    EXPECT_EQ(events, 4);
}

TEST_F(Kit, APlainBarMapsItsThumbToTheContentAndClipsIt) {
    const auto bar = addVerticalBar<VerticalScrollBar>();
    const auto thumb = bar->getChildAt(0);
    content->setY(-400);
    bar->update();
    // The view shows 200 of 1000, a fifth, and the thumb is a fifth of a track of 162. Content at
    // -400 is halfway to -800, so the thumb has covered half of the free 129.6, which is 64.8,
    // from a start at 19: 83.8.
    EXPECT_DOUBLE_EQ(thumb->height(), 32.4);
    EXPECT_DOUBLE_EQ(thumb->y(), 83.8);
    EXPECT_EQ(pixel({50, 250}), stage().color());

    wheel({50, 50}, 1);
    EXPECT_EQ(content->y(), -380);
    // The drag goes far past the bar, yet the content stops at its end, 200 - 1000.
    drag(thumb, {105, 700});
    EXPECT_DOUBLE_EQ(content->y(), -800);

    bar->setAutoVisible(true);
    // Content shorter than the view has nothing to scroll, so it returns to 0 and the bar hides.
    // No update() call is needed for this.
    content->setHeight(150);
    EXPECT_EQ(content->y(), 0);
    EXPECT_FALSE(bar->visible() || bar->enabled());
    bar->kill();
    EXPECT_FALSE(content->mask());
    EXPECT_EQ(stage().numChildren(), 2);
}

TEST_F(Kit, ASkinnedBarIgnoresSmallMovesButReachesBothEnds) {
    const auto bar = addVerticalBar<QbVerticalScrollBar>();
    // A drag of 5 pixels asks for less than this step, so the content stays where it is.
    bar->minStep = 100;
    drag({105, 25}, {105, 30});
    EXPECT_EQ(content->y(), 0);

    press({105, 195});
    // Holding the button keeps the content scrolling from frame to frame until it reaches the end.
    frames(60);
    release({500, 500});
    EXPECT_EQ(content->y(), -800);
    click({105, 185});
    frames(60);
    EXPECT_EQ(bar->getChildAt(0)->y(), 125);
}

TEST_F(Kit, TheCalendarBarAnnouncesOnlyWheelTurnsAndTheEndOfADrag) {
    const auto bar = addVerticalBar<QbCalendarVerticalScrollBar>();
    count(bar, CalendarVerticalScrollBar::SCROLL_BAR_EVENT);
    drag({105, 25}, {105, 90});
    EXPECT_EQ(content->y(), -400);
    click({105, 195});
    wheel({50, 50}, 1);
    EXPECT_EQ(content->y(), -375);
    // The drag and the wheel turn give one event each, and the click between them gives none.
    EXPECT_EQ(events, 2);
}

TEST_F(Kit, OnlyElementsInViewExistAndABarScrollsThemThroughTheOffset) {
    const auto view = add<InfinitySprite>(Rect{20, 0, 100, 100});
    int made = 0;
    InfinitySprite::Elements cells;
    for (int column = 0; column < 1000; ++column)
        cells.push_back(
            make<InfinitySprite::Element>(Rect{column * 50.0, 0, 50, 50}, [&] { return ++made, make<Block>(); }));
    view->addElements(cells);
    // Cells are 50 wide and the view 100, so two are built, although the width covers all 1000.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(view->width(), 50'000);

    const auto bar = add<QbHorisontalScrollBar>(view, Rect{0, 0, 100, 100});
    bar->moveTarget(-1e9);
    EXPECT_FALSE(cells.front()->createdTarget);
    // At the far end the last cell touches the view's right edge: 20 + 100 - 50 = 70.
    EXPECT_EQ(cells.back()->createdTarget->getBounds(nullptr), (Rect{70, 0, 50, 50}));
    bar->moveTarget(1e9);
    // Cells that leave the view are dropped and built anew on return: two at the start, two at the
    // end, two again.
    EXPECT_EQ(made, 6);
}

TEST_F(Kit, AStackFollowsItsItemsAndSizesEachOnce) {
    const auto stack = add<ItemsContainer>();
    const auto first = make<Block>(1, 40), second = make<Block>(1, 60);
    stack->addItems({first, second});
    stack->setWidth(300);
    // Counting starts after the width is set, so the one event belongs to the height change alone.
    count(stack, Event::RESIZE);
    first->setHeight(60);
    EXPECT_EQ(second->getBounds(nullptr), (Rect{0, 60, 300, 60}));
    EXPECT_EQ(stack->height(), 120);
    EXPECT_EQ(events, 1);
    stack->removeAllItems();
    // A removed item no longer affects the stack.
    first->setHeight(10);
    EXPECT_EQ(stack->height(), 0);
}

TEST_F(Kit, TheToolMenuOpensOnHoverSwitchesOneToolAndClosesASecondAfterThePointerLeft) {
    const auto menu = addToolMenu();
    const auto marker = menu->items().at(1);
    count(menu, Event::CHANGE);
    moveMouse({10, 10});
    // The open list does not add to the height that the menu reports.
    EXPECT_EQ(menu->height(), marker->height());
    click(marker);
    EXPECT_TRUE(menu->active() && menu->selectedItem() == marker);
    EXPECT_FALSE(menu->items().at(0)->visible());

    // Choosing a tool closed the list, so the pointer has to leave and come back to open it again.
    moveMouse({500, 500});
    moveMouse({10, 10});
    click(marker);
    EXPECT_FALSE(menu->active());
    EXPECT_EQ(events, 2);
    moveMouse({500, 500});
    advance(999);
    EXPECT_TRUE(menu->items().at(0)->visible());
    advance(1);
    EXPECT_FALSE(menu->items().at(0)->visible());
}

TEST_F(Kit, EveryPieceShows) {
    stage().setColor(0x393C41);
    stage().setStageSize(640, 240);
    addVerticalBar<VerticalScrollBar>(60);
    addVerticalBar<QbVerticalScrollBar>(200);
    addVerticalBar<QbCalendarVerticalScrollBar>(340);
    const auto across = add<QbHorisontalScrollBar>(add<Block>(1000, 20), Rect{470, 0, 160, 20});
    across->setPosition(470, 20);
    across->setWidth(160);
    across->setHeight(10);
    const auto toggle = add<ToogleButton>(make<Block>(32, 32), make<IconImage>(IconAssets::PENCIL_ICON_BW));
    toggle->setPosition(470, 60);
    // Copying the vertical scale keeps the button square: 24 of 32 is 0.75 both ways.
    toggle->setHeight(24);
    toggle->setScaleX(toggle->scaleY());
    EXPECT_EQ(toggle->getBounds(nullptr).size(), (Size{24, 24}));
    addToolMenu();
    moveMouse({10, 10});
    screenshot("kit");
}

} // namespace
} // namespace qb
