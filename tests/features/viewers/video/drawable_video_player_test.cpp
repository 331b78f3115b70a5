/*
 * Drives the drawable video player on a test page and checks its layout, fit modes, full screen,
 * annotations, seeking and quality choice. Tests about layout name a clip that is not made, so the
 * player stays in its loading state, while those about the board or the scrub bar go through
 * openClip() and wait until the board is there. Results are read from the display objects after
 * the player has been sized to 800 × 600. The user, the settings and the platform word are global
 * state that outlives a player.
 */
#include "base/event_loop.h"
#include "base/messenger.h"
#include "features/viewers/annotation_exchange.h"
#include "features/viewers/controls/drawing_bookmark.h"
#include "features/viewers/controls/video_player_down_panel.h"
#include "features/viewers/controls/vp_bar_drawing.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/drawing_board_event.h"
#include "features/viewers/video/drawable_video_player.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/events/event_type.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/file.h"
#include "model/media/note.h"
#include "model/places/task.h"
#include "model/settings/local_so.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/platform.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/controls/inputs/native_text_field.h"

namespace qb::test {
namespace {

constexpr Id ANN = 5;
constexpr int ESCAPE = 27;

class DrawableVideoPlayerTest : public UiFixture {
protected:
    DrawableVideoPlayerTest() { UserInfo::setUser(make<User>(Value::record({{"id", ANN}, {"name", "Ann"}}))); }
    ~DrawableVideoPlayerTest() override {
        // The player is null where a test kept its own in a local variable, which it must then
        // remove itself. This body runs before the members are destroyed, so the server is still
        // there.
        if (player)
            player->remove();
        UserInfo::setUser(nullptr);
    }

    Ref<File> media(const std::string& name, const char* dimension = "400x300") const {
        // The url points at the file server whether or not a clip of that name was made. The
        // default 400x300 gives the 4:3 shape on which the expected sizes in the fit tests rest.
        return make<File>(Value::record(
            {{"id", 7}, {"type", "video"}, {"dimension", dimension}, {"url", server.url(name)}, {"fps", 25}}));
    }

    /// A player of a clip of 320 × 180 at 800 × 600 on the page, once the clip has loaded.
    void openClip(const char* dimension = "320x180") {
        makeClip(server.path("count.mp4"), {.seconds = 8, .width = 320, .height = 180});
        const Ref<File> record = media("count.mp4", dimension);
        record->duration = 8;
        record->keyframes = 25;
        player = add<DrawableVideoPlayer>(record, task);
        player->setSize(800, 600);
        player->setVisibleHeight(600);
        player->activate();
        // The board's appearance is the sign that the clip has loaded. ASSERT needs a function
        // that returns void, so the player is handed over through the member rather than returned.
        ASSERT_TRUE(EventLoop::runUntil([&] { return player->board() != nullptr; }));
        player->controller()->pause();
    }

    bool marked(unsigned frame, const std::string& type = {}) const {
        // The first mark at the frame decides the answer; with no type given, any kind of mark
        // will do.
        for (const Ref<DrawingBookmark>& mark : player->bar()->bookmarks())
            if (mark->frame() == frame)
                return type.empty() || mark->type() == type;
        return false;
    }

    SyntheticDevices devices;
    FileServer server;
    Ref<Task> task = make<Task>(Value::record({{"id", 3}, {"name", "count.mp4"}, {"role", "owner"}}));
    Ref<DrawableVideoPlayer> player;
};

// Before the first layout of the page has settled, the page may name a bottom that is long gone.
TEST_F(DrawableVideoPlayerTest, TheLowerPanelLiesAtThePlayersBottomAndTheLoadingTextAboveIt) {
    player = add<DrawableVideoPlayer>(media("none.mp4"), task);
    // This is the stale bottom: it would put the panel far up the page, so finding it at 600 shows
    // that the visible height wins.
    player->setCurrentBottom(160);
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    // The row lets the page show through, so it is measured by its own box rather than by what it paints.
    const auto& panel = player->bottomPanel();
    EXPECT_EQ(panel->y() + panel->height(), 600);
    const Rect loading = player->video()->preloader()->getBounds(nullptr);
    EXPECT_LT(loading.y + loading.height, panel->y() - player->bar()->height()) << "above the scrub bar too";
    screenshot("video-loading");
}

// In the page the picture has the view's height less the rows of the panels; full screen has the whole stage.
TEST_F(DrawableVideoPlayerTest, EachFitModeSizesAndPlacesThePictureInThePageAndInFullScreen) {
    const auto shown = add<MediaVideoPlayer>(media("none.mp4"), task);
    shown->setSize(800, 600);
    shown->setVisibleHeight(600);
    // To the pixel, as the screen shows it.
    const auto picture = [&] {
        // The place is that of the container and the size that of the video inside it. Just the
        // size is rounded, so the container must itself lie on whole pixels.
        return Rect{shown->videoCont()->x(), shown->videoCont()->y(), std::round(shown->video()->width()),
                    std::round(shown->video()->height())};
    };
    const auto placed = [&](const char* mode) {
        shown->setImageSize(mode);
        return picture();
    };
    // The rows take 147 of the 600 pixels and leave 453. At 4:3 that makes 453 × 4 / 3 = 604 wide,
    // centred at (800 − 604) / 2 = 98.
    EXPECT_EQ(placed(MediaVideoPlayer::SMART), (Rect{98, 0, 604, 453}));
    EXPECT_EQ(placed(MediaVideoPlayer::FIT_TO_HEIGHT), (Rect{98, 0, 604, 453}));
    EXPECT_EQ(placed(MediaVideoPlayer::FIT_TO_WIDTH), (Rect{0, 0, 800, 600}));
    // Centred in what the rows leave: (800 − 400) / 2 = 200, and (453 − 300) / 2 = 76.5, which
    // comes out as 77.
    EXPECT_EQ(placed(MediaVideoPlayer::FIT_TO_ACTUAL), (Rect{200, 77, 400, 300}));
    shown->video()->setScaleX(3);
    shown->video()->setScaleY(3);
    EXPECT_EQ(placed(MediaVideoPlayer::CUSTOM_SIZE).width, 1200) << "a size of the user's own stays";

    shown->switchToFS();
    const double stageWidth = shown->width();
    const double stageHeight = shown->height();
    const double wide = std::round(stageHeight * 4 / 3);
    EXPECT_EQ(placed(MediaVideoPlayer::SMART), (Rect{std::round((stageWidth - wide) / 2), 0, wide, stageHeight}));
    // The height is 3 / 4 of the stage's width, and the rest of the stage's height is split in
    // two. On a stage wider than 4:3 the y is negative, so the picture is cut evenly above and
    // below.
    EXPECT_EQ(placed(MediaVideoPlayer::FIT_TO_WIDTH),
              (Rect{0, std::round((stageHeight - stageWidth * 3 / 4) / 2), stageWidth, stageWidth * 3 / 4}));
    shown->switchToNormal();
    EXPECT_EQ(shown->videoProportions(), MediaVideoPlayer::SMART);
    EXPECT_EQ(picture(), (Rect{98, 0, 604, 453})) << "fitted whole in the page again";
    shown->remove();
}

TEST_F(DrawableVideoPlayerTest, TheWheelZoomsAlsoBesideANarrowPicture) {
    player = add<DrawableVideoPlayer>(media("none.mp4"), task);
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    const double fitted = player->video()->width();
    const Rect picture = player->video()->getBounds(nullptr);
    ASSERT_GT(picture.x, 40) << "the picture leaves room beside it";
    wheel(Point{20, picture.y + picture.height / 2}, 1);
    EXPECT_GT(player->video()->width(), fitted);
}

// The workplace covers its tools again on every way back, and the picture is fitted whole in its frame again.
TEST_F(DrawableVideoPlayerTest, EscapeAndBackToFilesLeaveFullScreenInTheSmartFitAndTellTheWorkplace) {
    std::vector<std::string> told;
    player = add<DrawableVideoPlayer>(media("none.mp4"), task);
    player->setSize(800, 600);
    player->setVisibleHeight(600);
    player->activate();
    // Added after activate(), so the list begins with the first switch to full screen. The
    // listener writes to a local vector and must therefore be removed before the test returns.
    Messenger::addEventListener(EventType::GO_TO_FULLSCREEN, &scene(),
                                [&told](const Value& change) { told.push_back(change["value"].text()); });
    const auto fullScreen = [&] {
        clickOn("btnFullscreen");
        ASSERT_EQ(player->view(), MediaVideoPlayer::FULL_SCREEN);
        EXPECT_EQ(player->videoCont()->mask(), nullptr);
        EXPECT_EQ(player->videoProportions(), MediaVideoPlayer::FIT_TO_WIDTH);
    };
    const auto toolbar = add<Sprite>();
    toolbar->addChild(player->upPanel());
    fullScreen();
    EXPECT_EQ(player->upPanel()->parent(), player.get());
    key(ESCAPE);
    EXPECT_EQ(player->view(), MediaVideoPlayer::NORMAL);
    EXPECT_EQ(player->videoProportions(), MediaVideoPlayer::SMART);
    EXPECT_NE(player->videoCont()->mask(), nullptr);
    EXPECT_EQ(player->upPanel()->parent(), toolbar.get()) << "the page shows the tools in its own bar again";
    fullScreen();
    clickOn("Back to Files");
    EXPECT_EQ(player->view(), MediaVideoPlayer::NORMAL);
    // Each message names the view being left: NORMAL on going in, FULL_SCREEN on coming back, for
    // both rounds.
    const std::vector<std::string> expected{MediaVideoPlayer::NORMAL, MediaVideoPlayer::FULL_SCREEN,
                                            MediaVideoPlayer::NORMAL, MediaVideoPlayer::FULL_SCREEN};
    EXPECT_EQ(told, expected);
    Messenger::removeEventListeners(&scene());
}

TEST_F(DrawableVideoPlayerTest, ASeekPointKeepsItsNoteMarkWhileItHasNotesOrArrows) {
    openClip();
    const Ref<File>& record = player->data();
    const auto note = make<Note>(Value::record({{"name", "ridge"}}));
    const auto arrow = make<ArrowItemVO>();
    // Both maps are keyed by seek point. They are filled directly rather than through the board,
    // so the player has to be told by annotationsChanged() before the mark is looked for.
    record->notes[0] = {note};
    record->arrows[0] = {arrow};
    player->annotationsChanged();
    ASSERT_TRUE(marked(0, DrawingBookmark::NOTE));

    // Removing the last note takes its key out of the map instead of leaving an empty list, and
    // the arrow alone then keeps the mark.
    player->board()->dispatchEvent(DrawingBoardEvent::REMOVE_NOTE, note);
    EXPECT_FALSE(record->notes.contains(0));
    EXPECT_TRUE(marked(0)) << "its arrow is still there";
    player->board()->dispatchEvent(DrawingBoardEvent::REMOVE_ARROW, arrow);
    EXPECT_FALSE(record->arrows.contains(0));
    EXPECT_FALSE(marked(0));
}

// A member's player gets the leader's status again while the seek that it asked for still runs, as the leader's
// pause sends it once more; the scrub bar, drawn meanwhile without a played part, shows where that seek landed.
TEST_F(DrawableVideoPlayerTest, TheScrubBarShowsWhereTheLeadersSeekLandedWhenHisStatusCameAgainWhileItRan) {
    openClip();
    ASSERT_TRUE(EventLoop::runUntil([&] { return !player->video()->seeking(); }));
    constexpr unsigned FRAME = 6;
    Value status = player->playbackStatus();
    status.set("frame", FRAME);
    player->followPlaybackStatus(status);
    ASSERT_TRUE(player->video()->seeking());
    // The event loop has not run since the first status, so its seek is still under way, yet
    // currentFrame() already has to name the target.
    player->followPlaybackStatus(status);
    EXPECT_EQ(player->controller()->currentFrame(), FRAME);
    ASSERT_TRUE(EventLoop::runUntil([&] { return !player->video()->seeking(); }));

    // The bar is checked after one tick of the controller, which has to pass after the seek has
    // landed for the bar to show the new place.
    advance(VideoController::TICK_MS);
    const Ref<VPBarDrawing>& bar = player->bar();
    const Ref<NativeTextField>& position = bar->labelCurrentFrameTime();
    EXPECT_GT(position->x() + position->width(), bar->width() / 2)
        << "the played part ends at the seek point, and the position text with it";
}

// Without a size in the record the picture tells its own, so that the board neither distorts nor magnifies.
TEST_F(DrawableVideoPlayerTest, AVideoWhoseRecordNamesNoSizeGetsABoardOfItsPicturesOwnSize) {
    openClip("");
    // boardWidth() and boardHeight() give the board's own units, here the clip's 320 × 180.
    // width() and height() give its size on the page, which must equal the picture's for drawings
    // to lie where they belong.
    const Ref<DrawingBoard>& board = player->board();
    EXPECT_EQ(board->boardWidth(), 320);
    EXPECT_EQ(board->boardHeight(), 180);
    const Ref<VideoPlayer>& picture = player->video();
    EXPECT_NEAR(picture->width() / picture->height(), 320.0 / 180, 0.01) << "the picture keeps its shape";
    EXPECT_EQ(board->width(), picture->width());
    EXPECT_EQ(board->height(), picture->height());
    const Ref<NoteTool> note = board->addNote(make<Note>(Value::record({{"name", "ridge"}, {"x", 20}, {"y", 20}})));
    EXPECT_LT(note->getBounds(nullptr).height, picture->height() / 2) << "a note keeps a note's size";
}

TEST_F(DrawableVideoPlayerTest, TheFirstStartTakesTheQualityChosenSinceTheMediaCame) {
    LocalSO::setVideo({"1080"});
    // The record is made while 1080 is chosen, as the assertion confirms, so a 480 after
    // activate() has to come from the later setting.
    const auto record =
        make<File>(Value::record({{"id", 7}, {"type", "video"}, {"qualities", 3}, {"url", server.url("none.mp4")}}));
    ASSERT_EQ(record->selectedQuality().value().type, "1080");
    player = add<DrawableVideoPlayer>(record, task);
    LocalSO::setVideo({"480"});
    player->activate();
    EXPECT_EQ(record->selectedQuality().value().type, "480");
    // The setting is static and outlives the test, so it is not left at 480 for those that follow.
    LocalSO::setVideo({"1080"});
}

TEST_F(DrawableVideoPlayerTest, OnIOSTheDownloadIsCountedAsItPlaysAndOnlyTabletsMayUseTheScreensVideoSurface) {
    const std::tuple<const char*, bool, bool> cases[] = {
        {"IOS", true, true}, {"AND", false, true}, {"LNX", false, false}};
    for (const auto& [word, emulated, surface] : cases) {
        // The word holds until the end of this pass. The player is made after it, so that its
        // params are chosen for that platform, and is removed before the next platform's turn.
        const Platform::Scope system(word);
        const auto shown = add<DrawableVideoPlayer>(media("none.mp4"), task);
        EXPECT_EQ(shown->video()->params().useLoadEmulator, emulated) << word;
        EXPECT_EQ(shown->video()->params().allowStageVideo, surface) << word;
        shown->remove();
    }
}

} // namespace
} // namespace qb::test
