/*
 * Tests the toolbar panels: how they lay out tools and spacers, what lies over what when a menu
 * opens, which tools a lock blocks, and how the arrow hides and restores the tools. Tests hand
 * elements to createElements(), which can be called again to replace the layout, then set a width
 * and read positions or click. Refused clicks are observed through the global Messenger, not
 * through the panel.
 */
#include "base/messenger.h"
#include "model/events/conference_event.h"
#include "platform/display/icon_image.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/kit/toggle_menu.h"
#include "ui/panels/down_panel.h"
#include "ui/panels/up_panel.h"

namespace qb {
namespace {

using Toolbars = test::UiFixture;

Ref<Button> tool(double height = 40) {
    const auto button = make<Button>();
    button->setSize(40, height);
    return button;
}

TEST_F(Toolbars, SpacersShareTheFreeWidthOrReplaceAGap) {
    const auto a = tool(31), b = tool(), c = tool();
    const auto panel = add<Panel>();
    panel->setWidth(500);
    panel->createElements({a, make<Spacer>(), b, make<Spacer>(50)});
    EXPECT_EQ(a->x(), 10);
    EXPECT_EQ(a->y(), 15);
    // The elastic spacer takes what is left: 500 less the fixed 50, b's 40 and a margin of 10 puts
    // b at 400.
    EXPECT_EQ(b->x(), 400);
    EXPECT_EQ(panel->minContentWidth(), 178);

    panel->createElements({a, make<Spacer>(0, -3), b, make<Spacer>(), c});
    panel->setWidth(400);
    // A spacer of -3 stands in for the usual gap, so b overlaps a by 3: 10 + 40 - 3 = 47.
    EXPECT_EQ(b->x(), 47);
    EXPECT_EQ(c->x() + c->width(), 376);

    const auto narrow = add<UpPanel>();
    narrow->setWidth(100);
    narrow->createElements({a, make<Spacer>(), b, make<Spacer>(50)});
    // A width below what the elements need is raised, here from 100 to 192.
    EXPECT_EQ(narrow->width(), 192);
}

// A tool menu drops its list over the toolbar's groove; the groove lies under the tools, not across the list.
TEST_F(Toolbars, AnOpenToolMenuCoversTheGroove) {
    const auto item = [](const Icon& off, const Icon& on) {
        return make<ToggleMenuItem>(make<IconImage>(off), make<IconImage>(on));
    };
    const auto menu =
        make<ToggleMenu>(ToggleMenu::Items{item(IconAssets::PENCIL_ICON_BW, IconAssets::PENCIL_ICON_COLOR),
                                           item(IconAssets::MARKER_ICON_EMBED, IconAssets::MARKER_ICON_BW_EMBED),
                                           item(IconAssets::LASER_ICON_EMBED, IconAssets::LASER_ICON_BW_EMBED)});
    menu->backgroundColor = AppColors::RED;
    const auto bar = add<UpPanel>();
    bar->setWidth(300);
    bar->createElements({menu});
    const Rect shown = menu->getBounds(nullptr);
    // The sample point is one pixel inside the menu's left edge and on the bar's lowest row, where
    // an open list will pass.
    const Spot groove{shown.x + 1, bar->height() - 1};
    // The closed menu must end above the point, or the colour read next would be the menu's own
    // and not the groove's.
    ASSERT_LT(shown.bottom(), groove.y);
    const Color bare = pixel(groove);
    EXPECT_NE(bare, AppColors::RED);

    moveMouse(menu);
    ASSERT_TRUE(menu->items().back()->visible());
    // The list must reach past the point, otherwise the last check would say nothing about which
    // is drawn on top.
    ASSERT_GT(menu->getBounds(nullptr).bottom(), groove.y);
    EXPECT_EQ(pixel(groove), AppColors::RED);
}

TEST_F(Toolbars, ALockCoversTheToolsThatAFollowerMayNotUse) {
    const auto up = add<UpPanel>();
    // The second panel sits 200 lower, so clicks meant for one do not land on the other.
    const std::vector<Ref<EdgePanel>> bars{up, addAt<DownPanel>({0, 200})};
    for (const auto& bar : bars) {
        const auto locked = make<ToggleIconButton>(IconAssets::PLAY_BW, IconAssets::PLAY_COLOR);
        const auto allowed = make<ToggleIconButton>(IconAssets::PLAY_BW, IconAssets::PLAY_COLOR);
        const auto unflagged = tool();
        // This flag exempts a tool from the lock, and the plain button is left without it.
        allowed->enableForConference = true;
        bar->createElements({allowed, unflagged, make<Spacer>(), locked});
        bar->setLockContent(true);
        bar->setWidth(600);
        int refusals = 0;
        Messenger::addEventListener(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW, bar.get(), [&] { ++refusals; });

        click(locked);
        click(allowed);
        click(unflagged);
        EXPECT_FALSE(locked->toggled());
        EXPECT_TRUE(allowed->toggled());
        // The panels differ: the upper one refuses the unflagged button as well as the locked one,
        // while the lower one sends a single refusal.
        EXPECT_EQ(refusals, bar == up ? 2 : 1);
        // The listener holds a reference to this pass's counter, so it has to go before the pass
        // ends.
        Messenger::removeEventListeners(bar.get());
    }
}

TEST_F(Toolbars, TheArrowHidesTheToolsAndMovesToTheScreensEdge) {
    const auto bar = add<UpPanel>();
    const auto only = tool();
    bar->createElements({only});
    bar->setWidth(400);
    bar->setShowHideButton(true);

    click(bar->showButton());
    // Resizing while the tools are hidden must not bring them back.
    bar->setWidth(500);
    EXPECT_FALSE(only->isShowing());
    EXPECT_EQ(bar->showButton()->y(), 10);

    click(bar->showButton());
    EXPECT_TRUE(only->isShowing());
    // With the tools shown again, the arrow hangs lower, its bottom edge at 52.
    EXPECT_EQ(bar->showButton()->y() + bar->showButton()->height(), 52);
}

} // namespace
} // namespace qb
