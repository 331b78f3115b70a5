/*
 * Checks how a video transport panel and an image page panel change their content and width as
 * their state changes. Each test adds a fresh panel to the fixture's scene, drives it through its
 * setters and reads back the button order, the text or the width. Widths are compared with an
 * earlier width of the same panel or with minContentWidth(), so no pixel size is fixed here.
 */
#include "features/viewers/controls/image_navigation_panel.h"
#include "features/viewers/controls/video_navigation_panel.h"
#include "support/ui_fixture.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/text_field.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

using NavigationPanels = UiFixture;

// Goes up to the tool's parent and lists the children there in order, so the tool passed in must
// be standing in a row. Hence the checks ask through btnPause() once playing is set, when
// btnPlay() has no parent.
std::vector<std::string> toolNames(const DisplayObject& tool) {
    std::vector<std::string> names;
    for (const auto& each : tool.parent()->children())
        names.push_back(each->name());
    return names;
}

TEST_F(NavigationPanels, TheTransportShowsFiveButtonsOrSevenInFullScreenWithPauseInPlaysPlaceWhilePlaying) {
    using Names = std::vector<std::string>;
    const auto panel = add<VideoNavigationPanel>();
    const Names normal{"btnPrevDrawing", "btnPrevFrame", "btnPlay", "btnNextFrame", "btnNextDrawing"};
    EXPECT_EQ(toolNames(*panel->btnPlay()), normal);
    const double narrow = panel->width();
    panel->audio = true;
    EXPECT_EQ(toolNames(*panel->btnPlay()), normal) << "a sound has the same buttons";

    panel->setFullscreen(true);
    EXPECT_EQ(toolNames(*panel->btnPlay()), (Names{"btnFirstFrame", "btnPrevDrawing", "btnPrevFrame", "btnPlay",
                                                   "btnNextFrame", "btnNextDrawing", "btnLastFrame"}));
    EXPECT_GT(panel->width(), narrow);
    EXPECT_EQ(panel->width(), panel->minContentWidth());
    panel->setPlaing(true);
    EXPECT_EQ(toolNames(*panel->btnPause()), (Names{"btnFirstFrame", "btnPrevDrawing", "btnPrevFrame", "btnPause",
                                                    "btnNextFrame", "btnNextDrawing", "btnLastFrame"}));
    EXPECT_EQ(panel->btnPlay()->parent(), nullptr);
    panel->setFullscreen(false);
    EXPECT_EQ(toolNames(*panel->btnPause()),
              (Names{"btnPrevDrawing", "btnPrevFrame", "btnPause", "btnNextFrame", "btnNextDrawing"}));
    EXPECT_EQ(panel->width(), narrow);
}

TEST_F(NavigationPanels, ThePageInputTakesThreeDigitsAndThePanelFitsItsCount) {
    const auto panel = add<ImageNavigationPanel>();
    const double one = panel->width();
    panel->setTotalFrames(12);
    EXPECT_EQ(panel->totalFrames()->text(), "/ 12");
    EXPECT_GT(panel->width(), one);
    EXPECT_EQ(panel->width(), panel->minContentWidth());
    panel->setTotalFrames(3);
    EXPECT_EQ(panel->width(), one) << "shrinks to its content";

    panel->inputFrame()->setText("");
    panel->inputFrame()->setFocus();
    // Of these characters the digits 4, 2, 7 and 5 could stay, and the limit of three drops the 5.
    type("4x-2.75");
    EXPECT_EQ(panel->inputFrame()->text(), "427");
}

} // namespace
} // namespace qb::test
