/*
 * Drives a video player panel through clicks and view switches, and checks its slide-up menu, the
 * arrangement of its buttons and the bar placed in it. The fixture builds the panel 800 wide and
 * opens the menu, finishing the slide before the menu's state is read. The zoom is hidden until
 * switchView(true), so the test that presses it makes that call first.
 */
#include "features/viewers/controls/video_player_panel.h"
#include "features/viewers/controls/vp_bar.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/text_field.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

class VideoPlayerPanelTest : public test::UiFixture {
protected:
    Ref<VideoPlayerPanel> panel(bool allowSave = true) {
        const auto made = addAt<VideoPlayerPanel>({0, 300}, allowSave);
        made->setSize(800, VideoPlayerPanel::HEIGHT);
        return made;
    }
    // The ASSERT returns from this helper alone, so a menu that fails to open fails the test while
    // its remaining steps still run.
    void openMenu(const Ref<VideoPlayerPanel>& shown) {
        click(shown->btnMenu());
        finishTweens();
        ASSERT_TRUE(shown->menuShown());
    }
};

TEST_F(VideoPlayerPanelTest, ToolsSlideUpAndPressesOutsideTheMenuCloseIt) {
    const Ref<VideoPlayerPanel> shown = panel();
    EXPECT_FALSE(shown->menuShown());
    openMenu(shown);
    click(shown->btnMenu());
    EXPECT_FALSE(shown->menuShown());

    shown->switchView(true);
    openMenu(shown);
    press(shown->btnInfo());
    release(shown->btnInfo());
    EXPECT_FALSE(shown->menuShown()) << "the info opens a window of its own";

    openMenu(shown);
    press(shown->btnFSZoom());
    release(shown->btnFSZoom());
    EXPECT_TRUE(shown->menuShown()) << "the zoom belongs to the menu";
    // The panel's top edge is at y 300, so this point lies 200 px above it, clear of the menu.
    click({700, 100});
    EXPECT_FALSE(shown->menuShown());

    openMenu(shown);
    press(shown->cmbQuality());
    EXPECT_TRUE(shown->menuShown()) << "so does the quality choice";
}

TEST_F(VideoPlayerPanelTest, TheArrangementShowsItsButtonsAndTheBarsPeriod) {
    const Ref<VideoPlayerPanel> shown = panel(false);
    // Without saving, btnSave() is a null reference, whereas the zoom exists and is merely hidden.
    EXPECT_FALSE(shown->btnSave());
    EXPECT_FALSE(shown->btnFSZoom()->visible());
    EXPECT_FALSE(shown->btnPause()->visible());
    EXPECT_EQ(shown->btnPlay()->x(), shown->btnPrevFrame()->x() + shown->btnPrevFrame()->width() + 2);
    EXPECT_EQ(shown->btnNextFrame()->x(), shown->btnPlay()->x() + shown->btnPlay()->width() + 2);
    EXPECT_EQ(shown->btnPause()->x(), shown->btnPlay()->x());
    shown->showPauseButton();
    EXPECT_TRUE(shown->btnPause()->visible());
    EXPECT_FALSE(shown->btnPlay()->visible());

    const auto player = make<VideoPlayer>(VideoPlayerParams{.width = 320, .height = 180});
    const auto controller = make<VideoController>(player);
    const auto bar = make<VPBar>(controller);
    shown->addBar(bar);
    EXPECT_EQ(bar->x(), 40);
    EXPECT_EQ(bar->width(), 800 - 80);
    shown->switchView(true);
    EXPECT_TRUE(shown->btnDrag()->visible());
    EXPECT_TRUE(shown->btnFSZoom()->visible());
    EXPECT_FALSE(bar->getLabelFirstFrame()->visible());
    EXPECT_FALSE(bar->getLabelLastFrame()->visible());
    // The full view insets the bar by 65 on both sides: 800 - 2 * 65 = 670.
    EXPECT_EQ(bar->x(), 65);
    EXPECT_EQ(bar->width(), 800 - 130);
    shown->switchView(false);
    EXPECT_FALSE(shown->btnDrag()->visible());
    EXPECT_TRUE(bar->getLabelFirstFrame()->visible());
    // Going back gives an x of 45, not the 40 that addBar() set.
    EXPECT_EQ(bar->x(), 45);

    shown->addBar(nullptr);
    EXPECT_EQ(bar->parent(), nullptr);
    EXPECT_FALSE(shown->bar());
    // The controller was built on the player, so it is removed before the player is killed.
    controller->remove();
    player->kill();
}

// The hidden zoom keeps its place, so what shows of the menu stands in the middle in either arrangement.
TEST_F(VideoPlayerPanelTest, TheToolIconsThatShowStandInTheMiddle) {
    for (const bool allowSave : {true, false})
        for (const bool fullScreen : {false, true}) {
            const Ref<VideoPlayerPanel> shown = panel(allowSave);
            shown->switchView(fullScreen);
            // left starts at its largest and right at its smallest, so the first visible icon sets
            // both.
            double left = shown->width();
            double right = 0;
            // btnSave() is null in the rounds without saving, hence the null check before
            // visible().
            for (const Ref<IconButton>& icon : {shown->btnFSZoom(), shown->btnSave(), shown->btnInfo()})
                if (icon && icon->visible()) {
                    const Rect bounds = icon->getBounds(shown.get());
                    left = std::min(left, bounds.x);
                    right = std::max(right, bounds.x + bounds.width);
                }
            EXPECT_NEAR((left + right) / 2, shown->width() / 2, 8) << allowSave << fullScreen;
            // The next round adds its panel at the same place, so this one leaves the scene first.
            scene().removeChild(shown);
        }
}

} // namespace
} // namespace qb
