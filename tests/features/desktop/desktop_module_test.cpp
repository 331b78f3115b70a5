/*
 * Drives the desktop page through its tools, its full screen and its states, first alone and then
 * within a call. Clicks on the bar set the board's input type and hold or release the automatic
 * turning of the screen. In a call, messages from the leader's client change the facts, and
 * onStateChange, called here by hand, takes one step on them at a time, ending with an address
 * given to the video view. That view is also tested alone, by its address and its player.
 */
#include "base/text.h"
#include "features/conference/conference_manager.h"
#include "features/conference/service_conference_fixture.h"
#include "features/desktop/desktop_board.h"
#include "features/desktop/desktop_message_controller.h"
#include "features/desktop/desktop_module.h"
#include "features/desktop/desktop_stream_address.h"
#include "features/desktop/desktop_up_panel.h"
#include "features/desktop/desktop_video.h"
#include "features/desktop/nick_lable.h"
#include "features/viewers/video/video_player.h"
#include "model/media/drawing_utils.h"
#include "model/settings/stage_settings.h"
#include "platform/display/stage.h"
#include "platform/system/platform.h"
#include "support/ui_fixture.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/text_field.h"
#include "ui/kit/toggle_menu.h"
#include "ui/windows/window_manager.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using DesktopModuleTest = test::UiFixture;

TEST_F(DesktopModuleTest, TheTextTheArrowAndTheMenuExcludeEachOtherAndHoldTheScreenStillWhileOn) {
    const auto page = add<DesktopModule>();
    page->setSize(1000, 700);
    page->activate();
    const Ref<DesktopUpPanel>& bar = page->upPanel();
    // Nothing here makes a call, so the role and the enabled buttons are set by hand.
    bar->setRole("owner");
    bar->buttonsEnabled(true);
    const Ref<DesktopBoard>& board = page->board();

    click(bar->btnText);
    EXPECT_TRUE(bar->btnText->toggled());
    EXPECT_EQ(board->inputType(), DrawTool::TEXT);
    EXPECT_FALSE(StageSettings::isAutoOrientsEnabled());

    click(bar->btnArrow);
    EXPECT_FALSE(bar->btnText->toggled());
    EXPECT_EQ(board->inputType(), DrawTool::ARROW);

    moveMouse(bar->drawMenu);
    // The choice of a tool and the right to draw are separate: the third item makes the laser the
    // input type at once, although the board stays disabled.
    click(bar->drawMenu->items().at(2));
    EXPECT_TRUE(bar->drawMenu->active());
    EXPECT_FALSE(bar->btnArrow->toggled());
    EXPECT_EQ(board->inputType(), DrawTool::LASER);
    EXPECT_FALSE(board->enabled()) << "nothing to draw on before the screen shows";

    // This click turns the text on and the menu off; the next turns the text off as well, which
    // leaves no tool to hold the screen.
    click(bar->btnText);
    EXPECT_FALSE(bar->drawMenu->active());
    click(bar->btnText);
    EXPECT_TRUE(StageSettings::isAutoOrientsEnabled()) << "no tool is on";

    // Turned on once more so that deactivate has a hold to release.
    click(bar->btnText);
    page->deactivate();
    EXPECT_TRUE(StageSettings::isAutoOrientsEnabled()) << "the other tabs turn with the tablet";

    // Shown again where no account is chosen, to a viewer, who has no tools.
    page->activate();
    // The owner role set by hand does not outlive the new activation.
    EXPECT_EQ(bar->role(), DesktopUpPanel::VIEWER);
    EXPECT_FALSE(bar->btnText->toggled());
    EXPECT_FALSE(board->enabled());
}

TEST_F(DesktopModuleTest, FullScreenCoversTheWorkplaceButNotItsWindowsAndGivesItBack) {
    // A holder between scene and page, so that leaving full screen can be seen to return the page
    // to its former parent and not just to the scene.
    const auto holder = add<Sprite>();
    const auto page = holder->add<DesktopModule>();
    page->activate();
    page->switchFullSreenMode();
    // The page has to leave the scene, which is hidden meanwhile and would hide the page with it.
    // It lies below the window layer so that windows stay on top.
    EXPECT_EQ(page->parent(), &stage());
    EXPECT_LT(stage().getChildIndex(page), stage().getChildIndex(WindowManager::layer()));
    EXPECT_FALSE(scene().visible());
    EXPECT_EQ(page->width(), stage().stageWidth());
    EXPECT_TRUE(page->upPanel()->fullscreen());

    page->switchFullSreenMode();
    EXPECT_EQ(page->parent(), holder.get());
    EXPECT_TRUE(scene().visible());
    EXPECT_FALSE(page->upPanel()->fullscreen());
}

/// Ann's page in her call with Bob, who leads; Bob's client is played by hand.
class DesktopPageInACallTest : public test::ServiceConferenceFixture {
protected:
    DesktopPageInACallTest() {
        callBobAndCat();
        page = add<DesktopModule>();
        page->setSize(1000, 700);
        page->activate();
    }

    // The message arrives through the event loop, so a caller has to wait for its effect.
    void bobLeads() {
        bobTellsLeader("conferenceLeaderChanged", Value::record({{"itemID", team.b.id}, {"isConfLeader", true}}));
    }

    Ref<DesktopModule> page;
};

TEST_F(DesktopPageInACallTest, AMemberWaitsForTheLeadersScreenAndAsksForItAgainAfterEachAnnouncement) {
    // WAIT_VIDEO comes twice because the state repeats itself as long as no video is announced.
    for (const DesktopState state : {DesktopState::WAIT_HISTORY, DesktopState::WAIT_VIDEO, DesktopState::WAIT_VIDEO}) {
        page->onStateChange();
        EXPECT_EQ(page->state(), state);
    }
    bobLeads();
    ASSERT_TRUE(EventLoop::runUntil([&] { return bobUser->isConferenceLeader(); }));
    bobTellsLeader("leaderActivity", Value::record({{"type", "leaderActivityNotifier"}, {"hasIncomingVideo", true}}));
    ASSERT_TRUE(EventLoop::runUntil([&] { return page->hasIncomingVideo(); }));
    // This step only changes the state; the next one, taken in GETTING_VIDEO, gives the view its
    // address and shows the buffering message.
    page->onStateChange();
    EXPECT_EQ(page->state(), DesktopState::GETTING_VIDEO);
    page->onStateChange();
    const std::string bobsScreen = DesktopStreamAddress::of(team.b.id);
    EXPECT_EQ(page->video()->url(), bobsScreen);
    EXPECT_EQ(page->video()->player()->params().type, VideoPlayerParams::RTMP_STREAMING);
    EXPECT_EQ(page->messages()->state(), DesktopMessage::BUFFERING);

    // Someone joins while the screen is still buffering, and the leader announces himself again.
    bobLeads();
    // The repeated announcement empties the address without a step of the page. A single step then
    // sets it again, which shows that the page need not wait through the earlier states.
    ASSERT_TRUE(EventLoop::runUntil([&] { return page->video()->url().empty(); }));
    EXPECT_NE(page->messages()->state(), DesktopMessage::BUFFERING);
    page->onStateChange();
    EXPECT_EQ(page->video()->url(), bobsScreen);
    EXPECT_EQ(page->upPanel()->nickLable->field()->text(), "Bob desktop");
}

// The page keeps its board while the user looks at another tab, but not past the call: the next call would start with
// the old drawing and hand it on to everybody who joins.
TEST_F(DesktopPageInACallTest, ACallThatEndsWhileThePageIsHiddenTakesItsDrawingAlong) {
    const Ref<DesktopBoard> board = page->board();
    board->drawCurves({DrawingUtils::decode(concat("1|16711680|3|", team.b.id, "|curve|0|10:5/20:5"))});
    page->onStateChange();
    page->deactivate();
    EXPECT_EQ(board->drawing().size(), 1u) << "hiding the page keeps the drawing";

    // The page is inactive by now, so the clearing cannot depend on its being shown.
    ConferenceManager::stopConference();

    EXPECT_TRUE(board->drawing().empty());
    // The mark must go with the drawing, since a board takes a history only once.
    EXPECT_FALSE(board->gotHistory());
}

TEST_F(DesktopPageInACallTest, AScreenWhoseSizeDoesNotComeIsPlayedAfreshEvery15Seconds) {
    const auto view = add<DesktopVideo>();
    const std::string bobsScreen = DesktopStreamAddress::of(team.b.id);
    view->setUrl(bobsScreen);
    // Holding a reference keeps the first player alive after it is replaced, so its parent can
    // still be checked.
    const Ref<VideoPlayer> first = view->player();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), view.get());
    EXPECT_EQ(view->videoWidth(), 0);
    // Stops 10 ms short of the wait, where the player must be the same; the next 10 ms complete it
    // and bring a new player for the same address.
    advance(DesktopVideo::METADATA_WAIT_MS - 10);
    EXPECT_EQ(view->player(), first);
    advance(10);
    ASSERT_TRUE(view->player());
    EXPECT_NE(view->player(), first);
    EXPECT_EQ(first->parent(), nullptr) << "the player before is dropped";
    EXPECT_EQ(view->url(), bobsScreen);

    view->setUrl("");
    EXPECT_FALSE(view->player());
    // A whole wait passes without an address, to show that the retry ended with the stream.
    advance(DesktopVideo::METADATA_WAIT_MS);
    EXPECT_FALSE(view->player()) << "nothing to ask for again";
}

TEST_F(DesktopPageInACallTest, AnIPadPlaysTheLeadersScreenFromItsPlaylist) {
    const std::string rtmp = DesktopStreamAddress::of(team.b.id);
    ASSERT_TRUE(rtmp.starts_with("rtmp")) << rtmp;
    // The scope lasts to the end of the test, so the address taken before it is the RTMP one and
    // the address taken after it is the playlist.
    const Platform::Scope ipad("IOS");
    const std::string playlist = DesktopStreamAddress::of(team.b.id);
    EXPECT_EQ(playlist, concat("http", rtmp.substr(4), "/playlist.m3u8"));

    const auto view = add<DesktopVideo>();
    view->setUrl(playlist);
    ASSERT_TRUE(view->player());
    EXPECT_EQ(view->player()->params().type, VideoPlayerParams::STANDARD);
}

} // namespace
} // namespace qb
