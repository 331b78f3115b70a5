/*
 * Drives the video player's controls with clicks, keys, wheel turns, pinches and drags, and checks
 * the tool rows, the view, the playback and what a conference is told. The first fixture works
 * with a clip record alone, VideoClipTest generates a clip and waits for it to load, and
 * VideoLeaderControlsTest adds a call in which a second member receives statuses. Time moves in
 * two ways: EventLoop::runUntil() waits for loading and network work, while advance() moves the
 * clock that the player's poll and its delayed sends follow. Listeners on Messenger write into
 * locals of a test, so they are removed before the test ends.
 */
#include "features/conference/service_conference_fixture.h"

#include "base/event_loop.h"
#include "base/messenger.h"
#include "base/text.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/files/file_page_events.h"
#include "features/viewers/controls/annotation_tools.h"
#include "features/viewers/controls/video_navigation_panel.h"
#include "features/viewers/controls/video_player_controls.h"
#include "features/viewers/controls/video_player_down_panel.h"
#include "features/viewers/controls/vp_bar_drawing.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/video/drawable_video_player.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/events/conference_event.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/drawing_object.h"
#include "model/media/file.h"
#include "model/media/note.h"
#include "model/places/task.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/stage_input.h"
#include "platform/system/platform.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/scroller.h"
#include "ui/controls/sliders/progress_bar.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/zoom/zoom_control.h"
#include "ui/core/text_field.h"
#include "ui/kit/toggle_menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

using testing::ElementsAre;

/// The names of what stands in a panel's row, spacers left out.
std::vector<std::string> rowOf(const Panel& panel) {
    std::vector<std::string> names;
    // A tool without a name is listed under its class name, which is how the nested transport
    // comes to appear as "VideoNavigationPanel" in the expected rows.
    for (const Ref<DisplayObject>& tool : panel.row()->children())
        if (!tool.is<Spacer>())
            names.push_back(tool->name().empty() ? std::string(tool->className()) : tool->name());
    return names;
}

// Makes a button of the wanted type for the VideoPlayerControls constructor and gives it the name
// that rowOf() will report.
template <class T> Ref<T> named(const char* name) {
    const auto made = make<T>(IconAssets::FULLSCREEN_BW, IconAssets::FULLSCREEN_COLOR);
    made->setName(name);
    return made;
}

class VideoPlayerControlsTest : public UiFixture {
protected:
    // A record for tests that need no loaded stream: nothing here puts a file under that URL. The
    // width of 400 is the base against which the zoom test measures the picture.
    Ref<File> clip(const std::string& type = "video") const {
        return make<File>(Value::record(
            {{"id", 7}, {"type", type}, {"dimension", "400x300"}, {"url", server.url("none.mp4")}, {"fps", 25}}));
    }

    // The role is the part that matters: it decides which tools the upper row gets.
    Ref<Task> task(const char* role) const {
        return make<Task>(Value::record({{"id", 3}, {"name", "teaser.mp4"}, {"role", role}}));
    }

    // Being a member of the base class, it exists before the members of VideoClipTest are
    // initialised, and these already ask it for a URL.
    FileServer server;
};

TEST_F(VideoPlayerControlsTest, TheLowerRowFollowsTheMediaAndTheViewAndLeavesTheVolumeToAnIPad) {
    struct Case {
        const char* platform;
        VideoPlayerControls::Layout layout;
        std::vector<std::string> row;
        // Whether the nested transport should report its full-screen form. The first case gets it
        // through wideTransport alone, while the row keeps btnFullscreen and not btnBack.
        bool fullTransport;
    };
    const std::string nav = "VideoNavigationPanel";
    const Case cases[] = {
        {"LNX", {.wideTransport = true}, {"zoomSelector", nav, "btnRepeat", "btnVolume", "btnFullscreen"}, true},
        {"LNX", {}, {"zoomSelector", nav, "btnRepeat", "btnVolume", "btnFullscreen"}, false},
        {"LNX", {.fullScreen = true}, {"zoomSelector", "fps", nav, "btnRepeat", "btnVolume", "btnBack"}, true},
        {"LNX", {.audio = true}, {nav, "btnRepeat", "btnVolume", "btnFullscreen"}, false},
        {"LNX", {.audio = true, .fullScreen = true}, {"fps", nav, "btnRepeat", "btnVolume", "btnBack"}, true},
        {"IOS", {}, {"zoomSelector", nav, "btnRepeat", "btnFullscreen"}, false},
        {"IOS", {.audio = true, .fullScreen = true}, {"fps", nav, "btnRepeat", "btnBack"}, true},
    };
    for (const Case& c : cases) {
        // Lasts for one pass of the loop, so the controls of each case are both made and laid out
        // under that case's platform.
        const Platform::Scope platform(c.platform);
        VideoPlayerControls controls(named<IconButton>("btnFullscreen"), named<IconButton>("btnBack"));
        const auto panel = add<VideoPlayerDownPanel>();
        controls.fill(*panel, c.layout);
        EXPECT_EQ(rowOf(*panel), c.row) << c.platform << " audio " << c.layout.audio << " full screen "
                                        << c.layout.fullScreen;
        EXPECT_EQ(controls.navigation()->fullscreen(), c.fullTransport);
        // The gap follows fullScreen and not the wide transport: the first case has the full
        // transport and still a gap of 0.
        EXPECT_EQ(controls.navigation()->gap, c.layout.fullScreen ? 10 : 0);
    }
}

TEST_F(VideoPlayerControlsTest, TheZoomListOffersTheFitsOfTheViewAndAChoiceZoomsForTheMembersToo) {
    std::vector<Value> reported;
    // The handler keeps a reference to the local list, so it must be gone before the test returns.
    Messenger::addEventListener(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY, &scene(),
                                [&](const Value& record) { reported.push_back(record); });
    const auto player = add<DrawableVideoPlayer>(clip(), task("owner"));
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    player->activate();
    const Ref<ZoomControl>& zoom = player->zoomSelector();
    // The captions are the texts that stand centred between blanks.
    const auto choices = [&] {
        // Opens the list and leaves it open: the checks and the clickOn() calls after choices()
        // count on that.
        click(zoom->btnZoom());
        std::vector<std::string> names;
        for (const std::string& text : shownTexts())
            if (text.starts_with(' '))
                names.push_back(trimmed(text));
        return names;
    };
    EXPECT_THAT(choices(), ElementsAre("1:1", "Fit"));
    // Lays the player out again at the same size, and the next line swaps the transport's buttons,
    // both while the list is open.
    player->setSize(800, 600);
    player->navigation()->setPlaing(true);
    EXPECT_TRUE(zoom->opened()) << "the list stays open while the player is laid out again";
    // With a record 400 wide, a picture shown 600 wide would have to read as 1.5.
    EXPECT_NEAR(zoom->zoom(), player->video()->width() / 400, 1e-9) << "the shown width against the video's own";
    screenshot("video-zoom-list");
    // The caption is given with its blanks, as it stands on the screen; choices() had trimmed them
    // off.
    clickOn("              1:1              ");
    EXPECT_FALSE(zoom->opened());
    EXPECT_EQ(player->videoProportions(), MediaVideoPlayer::FIT_TO_ACTUAL);
    EXPECT_NEAR(player->video()->width(), 400, 1e-6);
    EXPECT_EQ(zoom->zoom(), 1);
    // Stops the test here if nothing was reported, since back() on an empty vector is undefined.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back()["action"].text(), "zoom");
    EXPECT_EQ(reported.back()["value"].text(), "fitToActual");

    // A wheel turned beside the picture zooms it as well.
    const double before = player->video()->width();
    wheel(Point{20, 200}, 1);
    EXPECT_GT(player->video()->width(), before);
    EXPECT_NEAR(zoom->zoom(), player->video()->width() / 400, 1e-9);
    // A wheel turn reaches the members under another action than a choice from the list, which was
    // sent as "zoom".
    EXPECT_EQ(reported.back()["action"].text(), "scale");

    click(player->controls().btnFullscreen());
    ASSERT_EQ(player->view(), MediaVideoPlayer::FULL_SCREEN);
    EXPECT_THAT(choices(), ElementsAre("1:1", "Fit to height", "Fit to width"));
    screenshot("video-zoom-list-full-screen");
    clickOn("         Fit to width         ");
    EXPECT_EQ(player->videoProportions(), MediaVideoPlayer::FIT_TO_WIDTH);
    // In full screen the width to fill is that of the stage and no longer the 800 given to
    // setSize().
    EXPECT_NEAR(player->video()->width(), Stage::instance().stageWidth(), 1e-6);
    Messenger::removeEventListeners(&scene());
    player->remove();
}

TEST_F(VideoPlayerControlsTest, TheUpperRowFollowsTheRoleAndADesktopViewerGetsNoDownload) {
    struct Case {
        const char* platform;
        const char* role;
        std::vector<std::string> row;
    };
    const std::vector<std::string> tools{"drawMenu", "btnArrow", "btnText", "btnUndo", "btnClear"};
    // Takes the head by value and adds the five drawing tools and btnHide to its own copy. The
    // viewers' rows are written out in full, as they have no drawing tools.
    const auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), tools.begin(), tools.end());
        head.push_back("btnHide");
        return head;
    };
    const Case cases[] = {{"LNX", "owner", with({"btnUp", "btnDownload", "btnTrash"})},
                          {"LNX", "projectManager", with({"btnUp", "btnDownload", "btnTrash"})},
                          {"LNX", "user", with({"btnUp", "btnDownload"})},
                          {"LNX", "viewer", {"btnUp", "btnHide"}},
                          {"AND", "viewer", {"btnUp", "btnDownload", "btnHide"}},
                          {"IOS", "viewer", {"btnUp", "btnDownload", "btnHide"}}};
    for (const Case& c : cases) {
        const Platform::Scope platform(c.platform);
        const auto player = add<DrawableVideoPlayer>(clip(), task(c.role));
        EXPECT_EQ(rowOf(*player->upPanel().as<Panel>()), c.row) << c.platform << " " << c.role;
        // Removed inside the loop, so that no player of an earlier case is left on the scene when
        // the platform changes.
        player->remove();
    }
}

TEST_F(VideoPlayerControlsTest, UnderALeaderTheTransportZoomAndRepeatAreHisAndTheScreenButtonsStayOurs) {
    // Set up through a static call before the lock is dispatched, and undone by dispose() at the
    // end, so that its state does not reach into the next test.
    ConferenceLeaderActivityManager::initialize();
    int balloons = 0;
    Messenger::addEventListener(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW, &scene(), [&] { ++balloons; });
    const auto player = add<DrawableVideoPlayer>(clip(), task("owner"));
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    player->activate();
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, true);
    const VideoPlayerControls& controls = player->controls();

    // Three presses on covered tools: each should raise one balloon and have no effect of its own.
    // The count alone would not show the second part, so the list and the toggle are checked as
    // well.
    click(controls.zoomSelector()->btnZoom());
    click(controls.btnRepeat());
    click(controls.navigation()->btnNextFrame());
    EXPECT_EQ(balloons, 3) << "each covered press names the leader";
    EXPECT_FALSE(controls.zoomSelector()->opened());
    EXPECT_FALSE(controls.btnRepeat()->toggled());

    click(controls.btnFullscreen());
    EXPECT_EQ(player->view(), MediaVideoPlayer::FULL_SCREEN);
    // Still 3 after the press on btnFullscreen, so that press went to the button itself and not to
    // the cover.
    EXPECT_EQ(balloons, 3);
    screenshot("video-controls-locked-full-screen");
    click(controls.btnBack());
    EXPECT_EQ(player->view(), MediaVideoPlayer::NORMAL);

    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, false);
    // The same click that did nothing under the lock. That it works now shows that the lock was
    // what held it, and that the button's state reaches the controller.
    click(controls.btnRepeat());
    EXPECT_TRUE(controls.btnRepeat()->toggled());
    EXPECT_TRUE(player->controller()->repeat());
    Messenger::removeEventListeners(&scene());
    player->remove();
    ConferenceLeaderActivityManager::dispose();
}

// Full screen lays both rows over the picture, lets it show through them and folds them; every way back tells the
// workplace, which covers its tools again.
TEST_F(VideoPlayerControlsTest, FullScreenLaysTheToolsOverThePictureAndEveryWayBackTellsTheWorkplace) {
    std::vector<std::string> told;
    Messenger::addEventListener(EventType::GO_TO_FULLSCREEN, &scene(),
                                [&](const Value& request) { told.push_back(request["value"].text()); });
    const auto header = add<Sprite>();
    const auto player = add<DrawableVideoPlayer>(clip(), task("owner"));
    // Gives the upper row a home outside the player. Full screen must take it from there, and
    // leaving must put it back under this same header.
    header->addChild(player->upPanel());
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    player->activate();
    const auto upper = player->upPanel().as<Panel>();
    // One round trip: enters by the button, checks the full-screen state, runs the given way out
    // and checks that everything is back. As each round ends in the normal view, the rounds can
    // follow one another on one player.
    const auto backs = [&](const std::function<void()>& leave) {
        // Drops the requests of the round before, so that front() and back() below speak of this
        // round only.
        told.clear();
        click(player->controls().btnFullscreen());
        EXPECT_EQ(player->view(), MediaVideoPlayer::FULL_SCREEN);
        EXPECT_EQ(upper->parent(), player.get());
        EXPECT_EQ(player->bottomPanel()->backgroundAlpha(), 0.6);
        EXPECT_TRUE(upper->showHideButton());
        EXPECT_TRUE(player->bottomPanel()->showHideButton());
        leave();
        EXPECT_EQ(player->view(), MediaVideoPlayer::NORMAL);
        EXPECT_EQ(upper->parent(), header.get());
        EXPECT_EQ(player->bottomPanel()->backgroundAlpha(), 0);
        EXPECT_FALSE(upper->showHideButton());
        // Ends only this lambda on failure, not the test, but that is enough to keep front() and
        // back() off an empty list.
        ASSERT_FALSE(told.empty());
        // The round trip begins with a request that carries NORMAL and ends with one that carries
        // FULL_SCREEN: the value names the view that is left, not the one that is entered.
        EXPECT_EQ(told.front(), MediaVideoPlayer::NORMAL);
        EXPECT_EQ(told.back(), MediaVideoPlayer::FULL_SCREEN);
    };
    backs([&] {
        // Each row's arrow folds it away from the picture and brings it back.
        for (const auto& [panel, tool] :
             {std::pair{upper, "Pen"}, std::pair{player->bottomPanel().as<Panel>(), "Step forward"}}) {
            // Looked up while the row is unfolded and then kept, so that the very same tool can be
            // asked after the row is folded and again after it is back.
            const auto shown = find(tool);
            click(panel->showButton());
            EXPECT_FALSE(shown->isShowing()) << tool;
            click(panel->showButton());
            EXPECT_TRUE(shown->isShowing()) << tool;
        }
        click(player->controls().btnBack());
    });
    backs([&] { key(Keyboard::ESCAPE); });
    backs([&] { click(find("Back to Files")); });
    // In full screen the Back key only leaves that view. In the normal view it moves the page up,
    // as the next test shows.
    backs([&] { key(Keyboard::BACK); });
    backs([&] { doubleClick(player->videoCont()); });
    // The rounds above went in by the button, so this is the one entry by double click.
    doubleClick(player->videoCont());
    EXPECT_EQ(player->view(), MediaVideoPlayer::FULL_SCREEN) << "a double click goes both ways";
    Messenger::removeEventListeners(&scene());
    player->remove();
}

// A player on a tab in the background keeps its page where it is: the Back key is the shown player's alone.
TEST_F(VideoPlayerControlsTest, TheBackKeyLeavesOnlyTheShownFile) {
    // Builds a page with an active player on it and counts in the caller's variable how often the
    // page is asked to move up.
    const auto page = [&](int& ups) {
        const auto made = add<Sprite>();
        // Here ups is a reference, so the handler counts in the caller's int and not in something
        // that ends with this lambda. That int has to outlive the page.
        made->on(FilePageEvents::MOVE_UP, &scene(), [&ups] { ++ups; });
        const auto player = made->add<DrawableVideoPlayer>(clip(), task("owner"));
        made->addChild(player->upPanel());
        player->setSize(800, 600);
        player->activate();
        return player;
    };
    int shownUps = 0;
    int hiddenUps = 0;
    const Ref<DrawableVideoPlayer> hidden = page(hiddenUps);
    // Put in the background before the second page is built, so the two players are never active
    // together. Both are still on the scene when the key comes.
    hidden->deactivate();
    hidden->parent()->setVisible(false);
    const Ref<DrawableVideoPlayer> shown = page(shownUps);
    key(Keyboard::BACK);
    EXPECT_EQ(shownUps, 1);
    EXPECT_EQ(hiddenUps, 0);
    shown->remove();
    hidden->remove();
}

// On a tablet a finger drags the page by anything on it, but the scrub bar and the row beneath it are the player's.
TEST_F(VideoPlayerControlsTest, OnATabletADragOnTheLowerRowLeavesThePageWhereItIs) {
    const Platform::Scope tablet("AND");
    const auto page = add<Sprite>();
    const auto content = page->add<Sprite>();
    const auto player = content->add<DrawableVideoPlayer>(clip(), task("owner"));
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    const auto below = content->add<Sprite>();
    // Gives the page something to be dragged by beneath the player. From y 600 its height of 1400
    // reaches down to 2000, the content height passed to fit().
    below->graphics().beginFill(0x333333).drawRect(0, 0, 800, 1400);
    below->setY(600);
    const auto scroller = make<Scroller>();
    // Must hold before any drag: on a page that cannot scroll, the two checks for 0 would pass
    // without proving anything.
    ASSERT_TRUE(scroller->fit(*page, content, 2000, 800, 0));
    // Drags 100 upwards from a control or a point, gives the scroller four frames to follow and
    // returns how far the content rose. A positive result means that the page moved.
    const auto upBy = [&](Spot from) {
        const double before = content->y();
        drag(from, Point{from.x, from.y - 100});
        frames(4);
        return before - content->y();
    };
    EXPECT_EQ(upBy(player->bar()), 0) << "the scrub bar";
    EXPECT_EQ(upBy(player->controls().btnRepeat()), 0) << "the row";
    // The counterpart of the two checks above: the same drag does move the page when it starts
    // outside the player.
    EXPECT_GT(upBy(Point{400, 700}), 0) << "the page beneath the player";
    player->remove();
}

// A player of a clip that it really loads.
class VideoClipTest : public VideoPlayerControlsTest {
protected:
    VideoClipTest() {
        // The members below are already made when this body runs, so the file is written under the
        // name that the record's URL carries. The record is given the same 12 seconds as the clip.
        makeClip(server.path("count.mp4"), {.seconds = 12, .width = 320, .height = 180});
        record->duration = 12;
        record->keyframes = 25;
        player->setSize(800, 600);
        player->setVisibleHeight(600);
    }

    void TearDown() override {
        // Done here for all tests of the fixture, and before the base tears down what the player
        // stands on.
        player->remove();
        VideoPlayerControlsTest::TearDown();
    }

    // Waits until the controller reports the frame and the video has finished its seek, moving the
    // clock by 100 at each look so that the poll can run. It is true at once if the frame already
    // fits, so a check that a key does nothing needs an advance() before it. A wait that runs out
    // gives false.
    bool settlesOn(unsigned frame) {
        return EventLoop::runUntil([&] {
            advance(100);
            return player->controller()->currentFrame() == frame && !player->video()->seeking();
        });
    }

    // Must be declared before the player, whose initialiser hands this record over. Both share one
    // File, so markup that a test adds here is what the player finds.
    Ref<File> record = make<File>(Value::record(
        {{"id", 7}, {"type", "video"}, {"dimension", "320x180"}, {"url", server.url("count.mp4")}, {"fps", 25}}));
    Ref<DrawableVideoPlayer> player = add<DrawableVideoPlayer>(record, task("owner"));
};

TEST_F(VideoClipTest, ArrowsStepAndSkipToTheMarkupAndATextFieldKeepsThem) {
    player->activate();
    key(Keyboard::RIGHT);
    // The board appears once the clip has loaded, so the tests wait for it before they count on
    // playback.
    ASSERT_TRUE(EventLoop::runUntil([&] { return player->board() != nullptr; }));
    EXPECT_EQ(player->controller()->currentFrame(), 0u) << "a key before the stream has come does nothing";
    // Markup of both kinds, a drawing on frame 4 and a note on frame 7, so that the skips have to
    // look through both.
    record->drawing[4] = {make<DrawingObject>(DrawingObjectType::CURVE, 2, 0xFF0000)};
    record->notes[7] = {make<Note>(Value::record({{"id", 1}, {"name", "here"}, {"width", 120}, {"height", 60}}))};

    // Left and Right step by one frame; Up or Ctrl+Right skips to the next markup, Down or
    // Ctrl+Left to the one before. The walk goes 0, 1, 4, 7, stays on 7, then 6, 4 and stays on 4.
    // Each move must settle before the next key, which counts from the frame reached.
    key(Keyboard::RIGHT);
    ASSERT_TRUE(settlesOn(1));
    key(Keyboard::UP);
    ASSERT_TRUE(settlesOn(4));
    key(Keyboard::RIGHT, WITH_CTRL);
    ASSERT_TRUE(settlesOn(7));
    key(Keyboard::UP);
    // Leaves time for a wrong move to show; without it settlesOn(7) would be true straight away.
    advance(1000);
    EXPECT_TRUE(settlesOn(7)) << "no markup after the last";
    key(Keyboard::LEFT);
    ASSERT_TRUE(settlesOn(6));
    key(Keyboard::DOWN);
    ASSERT_TRUE(settlesOn(4));
    key(Keyboard::LEFT, WITH_CTRL);
    advance(1000);
    EXPECT_TRUE(settlesOn(4)) << "no markup before the first";

    // The completion bar above the player on the file page is a stop that Tab passes: the arrows stay the player's.
    const auto completion = addAt<ProgressBar>({20, 620});
    stage().setFocus(completion);
    key(Keyboard::RIGHT);
    ASSERT_TRUE(settlesOn(5));
    key(Keyboard::LEFT);
    ASSERT_TRUE(settlesOn(4));
    EXPECT_EQ(completion->value(), 0);

    const auto input = add<TextInput>();
    // Puts the focus in the field. Right and Space are now editing keys, so the player must
    // neither step from frame 4 nor start.
    click(input);
    key(Keyboard::RIGHT);
    key(Keyboard::SPACE);
    advance(1000);
    EXPECT_TRUE(settlesOn(4));
    EXPECT_FALSE(player->controller()->nowPlaying());

    // With no field in focus the player hears the keys again.
    stage().setFocus(nullptr);
    key(Keyboard::SPACE);
    // Space toggles, so the start is awaited first: the second press has to meet a video that is
    // already running.
    EXPECT_TRUE(EventLoop::runUntil([&] { return player->navigation()->plaing(); }));
    key(Keyboard::SPACE);
    EXPECT_TRUE(EventLoop::runUntil([&] { return !player->navigation()->plaing(); }));
    EXPECT_EQ(player->fpsText()->text(), "FPS: 0") << "no rate while nothing plays";

    player->deactivate();
    key(Keyboard::SPACE);
    advance(1000);
    EXPECT_FALSE(player->controller()->nowPlaying()) << "a hidden player hears no keys";
}

TEST_F(VideoClipTest, TwoFingersZoomThePictureUnlessAToolIsInHand) {
    // The fixture has built the player before this scope begins, so the tablet rules apply from
    // activate() onwards.
    const Platform::Scope tablet("AND");
    player->activate();
    ASSERT_TRUE(EventLoop::runUntil([&] { return player->board() != nullptr; }));
    // Returns the factor by which the picture grew: 1 when the gesture was ignored, 1.5 when it
    // was followed in full.
    const auto pinch = [&] {
        const double before = player->video()->width();
        stage().input().zoom(player->videoCont()->getBounds(nullptr).center(), 1.5);
        return player->video()->width() / before;
    };
    // The upper row needs a parent on the scene before its tools can be clicked.
    add<Sprite>()->addChild(player->upPanel());
    click(player->tools()->drawMenu());
    ASSERT_TRUE(player->board()->enabled());
    EXPECT_EQ(pinch(), 1) << "the pen draws";
    // A second click on the same tool puts the pen away, which hands the two fingers back to the
    // zoom.
    click(player->tools()->drawMenu());
    ASSERT_FALSE(player->board()->enabled());
    EXPECT_NEAR(pinch(), 1.5, 1e-6);
}

/// Ann leads a call with Bob and shows him a clip: what her controls send him.
class VideoLeaderControlsTest : public ServiceConferenceFixture {
protected:
    // The call is set up first, and the user is made leader before activate(), so the player
    // starts up in the leader's part. The player is not on the scene yet; tests that click its
    // controls add it themselves.
    VideoLeaderControlsTest() {
        callBobAndCat();
        makeClip(server.path("count.mp4"), {.seconds = 12, .width = 320, .height = 180});
        record->duration = 12;
        record->keyframes = 25;
        player->setSize(800, 600);
        player->setVisibleHeight(600);
        UserInfo::user()->setIsConferenceLeader(true);
        player->activate();
        // An ASSERT cannot stand in a constructor, since it returns from the function it is in;
        // hence EXPECT.
        EXPECT_TRUE(EventLoop::runUntil([&] { return player->board() != nullptr; }));
    }

    void TearDown() override {
        player->remove();
        ServiceConferenceFixture::TearDown();
    }

    /// The statuses that Bob has been sent since the last look. A status that she sends after them, and that he
    /// gets after them, tells that none is still on the way.
    std::vector<Value> statusesToBob() {
        // The count is raised before each send, so every look waits for a mark of its own,
        // beginning with 1, and cannot stop at that of an earlier look.
        Channel::send("playbackStatusChange", {Value::list({team.b.id}), Value::record({{"mark", ++_marks}})});
        std::vector<Value> statuses;
        EXPECT_TRUE(EventLoop::runUntil([&] {
            for (const Value& push : bob.received("playbackStatusChangeNotifier")) {
                if (push["data"]["mark"].toNumber() == _marks)
                    return true;
                // Collected outside the polled lambda, as the statuses may arrive over several
                // polls. Each call of received() therefore has to bring only new pushes, or a
                // status would be counted twice.
                statuses.push_back(push["data"]);
            }
            return false;
        })) << linkReport();
        return statuses;
    }

    // Waits for the transport to show the state without moving the clock, so a resend that is
    // pending stays pending meanwhile.
    bool playing(bool shown) {
        return EventLoop::runUntil([&] { return player->navigation()->plaing() == shown; });
    }

    FileServer server;
    // Made without a parent, unlike the player of VideoClipTest, so that each test decides where
    // it stands.
    Ref<DrawableVideoPlayer> player = make<DrawableVideoPlayer>(
        make<File>(Value::record({{"id", 7}, {"type", "video"}, {"url", server.url("count.mp4")}, {"fps", 25}})),
        make<Task>(Value::record({{"id", 3}, {"name", "count.mp4"}, {"role", "owner"}})));
    // A reference into the player, which must therefore be declared first and outlive it.
    const Ref<File>& record = player->data();

private:
    int _marks = 0;
};

TEST_F(VideoLeaderControlsTest, PauseAndSpaceTellTheMembersTwiceAndATransportClickDropsTheSecond) {
    add<Sprite>()->addChild(player);
    const Ref<VideoNavigationPanel>& navigation = player->navigation();
    click(navigation->btnPlay());
    ASSERT_TRUE(playing(true));
    EXPECT_EQ(statusesToBob().size(), 1u);

    click(navigation->btnPause());
    ASSERT_TRUE(playing(false));
    // Stops one millisecond short of the resend, so the single status seen next is the one sent by
    // the click itself. The last millisecond then brings the second.
    advance(DrawableVideoPlayer::PAUSE_RESEND_MS - 1);
    EXPECT_EQ(statusesToBob().size(), 1u);
    advance(1);
    const std::vector<Value> again = statusesToBob();
    ASSERT_EQ(again.size(), 1u) << "once more when the video has surely stopped";
    EXPECT_FALSE(again[0]["status"].truthy());
    EXPECT_EQ(again[0]["mediaId"].toId(), 7u);

    click(navigation->btnPlay());
    ASSERT_TRUE(playing(true));
    click(navigation->btnPause());
    ASSERT_TRUE(playing(false));
    // Pressed while the second status of the Pause is still due. The whole delay then passes and
    // only three statuses have come, so the click has cancelled it.
    click(navigation->btnPlay());
    advance(DrawableVideoPlayer::PAUSE_RESEND_MS);
    EXPECT_EQ(statusesToBob().size(), 3u) << "Play, Pause and Play, and not the second of the Pause";

    ASSERT_TRUE(playing(true));
    key(Keyboard::SPACE);
    ASSERT_TRUE(playing(false));
    EXPECT_EQ(statusesToBob().size(), 1u);
    // Space has a resend delay of its own. The look before this line took the first status, so the
    // one found after it is the second.
    advance(DrawableVideoPlayer::SPACE_RESEND_MS);
    EXPECT_EQ(statusesToBob().size(), 1u);
    key(Keyboard::SPACE);
    // The full delay passes before the look, so a resend of the start would show up as a second
    // status.
    advance(DrawableVideoPlayer::SPACE_RESEND_MS);
    EXPECT_EQ(statusesToBob().size(), 1u) << "a start goes out once";
    key(Keyboard::SPACE);
    ASSERT_TRUE(playing(false));

    click(player->controls().btnRepeat());
    const std::vector<Value> repeat = statusesToBob();
    ASSERT_EQ(repeat.size(), 2u) << "the pause's second, and the loop";
    // The loop's status is the later of the two, hence index 1.
    EXPECT_TRUE(repeat[1]["repeat"].truthy());

    click(navigation->btnPlay());
    ASSERT_TRUE(playing(true));
    key(Keyboard::SPACE);
    ASSERT_TRUE(playing(false));
    // The same cancelling as above, now for a pause made by Space: its longer or shorter delay
    // runs out in full and still no fourth status comes.
    click(navigation->btnPlay());
    advance(DrawableVideoPlayer::SPACE_RESEND_MS);
    EXPECT_EQ(statusesToBob().size(), 3u) << "Play, Space and Play, and not the second of the Space";
}

// Taking the lead stops the video on the seek point that its picture has reached, though the player's poll, which
// the clock holds here, has not seen it yet: that one is what the members are sent, once, and stay on.
TEST_F(VideoLeaderControlsTest, TakingTheLeadTellsTheMembersTheSeekPointThatThePictureStopsOn) {
    add<Sprite>()->addChild(player);
    click(player->navigation()->btnPlay());
    // Asks the video itself and not the controller. No advance() is called, so the controller's
    // poll stays behind the picture, which is the situation under test.
    ASSERT_TRUE(EventLoop::runUntil([&] { return player->video()->currentSeekpoint() >= 2; }));
    // Read and thrown away, so that the status of the Play is not counted with those of the change
    // of leader.
    statusesToBob();
    Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_CONFRENCE_LEADER_CHANGED, Value());
    const std::vector<Value> taken = statusesToBob();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_FALSE(taken[0]["status"].truthy());
    EXPECT_EQ(taken[0]["frame"].toNumber(), player->video()->currentSeekpoint());
    // The equality above would also hold if the video had jumped back to the start and 0 had been
    // sent. This makes sure that the place it had reached was kept.
    EXPECT_GE(taken[0]["frame"].toNumber(), 2);
}

// A member's player follows the leader's loop as well as his place; a member who has just loaded the clip is
// given the leader's status, zoom and place.
TEST_F(VideoLeaderControlsTest, TheLeaderAnswersAMemberWhoHasLoadedAndAMemberTakesHisLoop) {
    std::vector<std::string> actions;
    Messenger::addEventListener(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY, &scene(),
                                [&](const Value& record) { actions.push_back(record["action"].text()); });
    // Bob's client tells Ann's that it is ready, which is what the leader's side answers.
    bob.operate("playbackStatusChange",
                {std::to_string(team.b.id), Value::list({team.a.id}), Value::record({{"ready", true}})});
    // The answer has two parts in the leader's activity, scale and then move, besides the playback
    // status that Bob is sent. Waiting for both keeps the order check from running too early.
    ASSERT_TRUE(EventLoop::runUntil([&] { return actions.size() == 2; }));
    EXPECT_THAT(actions, ElementsAre("scale", "move"));
    const std::vector<Value> answer = statusesToBob();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0]["frame"].toNumber(), 0);
    Messenger::removeEventListeners(&scene());

    // From here the parts are swapped: the local user gives up the lead before Bob is set as
    // leader, and the player has to follow what he sends.
    UserInfo::user()->setIsConferenceLeader(false);
    ConferenceLeaderActivityManager::setConferenceLeader(bobUser);
    const auto lead = [&](Value status) {
        bob.operate("playbackStatusChange", {std::to_string(team.b.id), Value::list({team.a.id}), status});
    };
    lead(Value::record({{"mediaId", 7}, {"repeat", true}, {"status", false}, {"frame", 3}}));
    ASSERT_TRUE(EventLoop::runUntil([&] {
        // The controller learns its frame from the poll, so the clock has to move while the seek
        // is awaited.
        advance(100);
        return player->controller()->currentFrame() == 3;
    }));
    EXPECT_TRUE(player->controls().btnRepeat()->toggled());
    EXPECT_TRUE(player->controller()->repeat());

    // Back before the poll has seen the seek that the leader asked for last: the player still goes back.
    lead(Value::record({{"mediaId", 7}, {"repeat", true}, {"status", false}, {"frame", 8}}));
    // Waits on the video without moving the clock, so the controller still holds 3 while the
    // picture is on 8. A player that compared the next request, again for 3, with the polled frame
    // would take it for done and stay on 8.
    ASSERT_TRUE(EventLoop::runUntil([&] { return player->video()->currentSeekpoint() == 8; }));
    lead(Value::record({{"mediaId", 7}, {"repeat", true}, {"status", false}, {"frame", 3}}));
    ASSERT_TRUE(EventLoop::runUntil([&] { return player->video()->currentSeekpoint() == 3; }));
    // Lets the poll catch up, so that the controller is judged by where the picture really ended.
    advance(1000);
    EXPECT_EQ(player->controller()->currentFrame(), 3u);

    player->deactivate();
    // Both the loop and the frame differ from what the player holds, so following either one would
    // show.
    lead(Value::record({{"mediaId", 7}, {"repeat", false}, {"status", false}, {"frame", 5}}));
    // The condition is never met, so this simply runs the loop until its limit of 300 and gives
    // the status time to arrive. The clock is moved afterwards, so that a seek would reach the
    // controller too.
    EventLoop::runUntil([] { return false; }, 300);
    advance(1000);
    EXPECT_TRUE(player->controls().btnRepeat()->toggled()) << "a hidden player follows nobody";
    EXPECT_EQ(player->controller()->currentFrame(), 3u);
}

} // namespace
} // namespace qb::test
