#include "base/event_loop.h"
#include "base/messenger.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/video/drawable_video_player.h"
#include "features/viewers/video/net/play_status_event.h"
#include "features/viewers/video/net/simple_net_stream.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "platform/display/bitmap_data.h"
#include "platform/media/stage_video.h"
#include "platform/media/video.h"
#include "platform/system/platform.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/controls/lists/base_scroller.h"

namespace qb::test {
namespace {

/// A key frame of the clip, which shows its number in its bar code.
constexpr double SHOWN_SECONDS = 2;
constexpr int SHOWN_PICTURE = 50;
constexpr Color PAGE = 0x2D3035;
constexpr Color FULL_SCREEN_BACKGROUND = 0x393C41;

class StageVideoTest : public UiFixture {
protected:
    StageVideoTest() {
        makeClip(server.path("count.mp4"), {.seconds = 8, .width = 320, .height = 180});
        // As in the application, where the window is black beneath the workplace.
        stage().setColor(0);
        add<Shape>()->graphics().beginFill(PAGE).drawRect(0, 0, 800, 600);
    }
    ~StageVideoTest() override {
        if (player)
            player->remove();
    }

    /// A player of the clip at 800 × 600 on the page, held once all of it has come. A seek then needs no new download,
    /// which on a tablet plays until the stream's next tick holds it, and here the clock stands still unless advanced.
    void openClip() {
        const Ref<File> record = make<File>(Value::record(
            {{"id", 7}, {"type", "video"}, {"dimension", "320x180"}, {"url", server.url("count.mp4")}, {"fps", 25}}));
        record->duration = 8;
        record->keyframes = 25;
        player = add<DrawableVideoPlayer>(record, task);
        player->setSize(800, 600);
        player->setVisibleHeight(600);
        player->activate();
        ASSERT_TRUE(EventLoop::runUntil([&] { return player->board() != nullptr; }));
        player->video()->cancelAutoStart();
        player->controller()->pause();
        ASSERT_TRUE(EventLoop::runUntil([&] {
            advance(SimpleNetStream::TICK_MS);
            return player->video()->loadProgress() >= 1;
        }));
    }

    void closeClip() {
        player->remove();
        scene().removeChild(player);
        player = nullptr;
    }

    /// The number of the picture that the screen shows where the stream player is.
    int shownPicture() const {
        const Ref<BitmapData> screen = stage().screenshot();
        return pictureNumber([&](int x, int y) { return screen->getPixel(x, y); }, player->video()->getBounds(nullptr));
    }

    SyntheticDevices devices;
    FileServer server;
    Ref<Task> task = make<Task>(Value::record({{"id", 3}, {"name", "count.mp4"}, {"role", "owner"}}));
    Ref<DrawableVideoPlayer> player;
};

// The surface lies beneath the whole stage: only the hole that the erasing mask cuts lets the picture through, and the
// surface must follow the player wherever the page, a zoom or a drag takes it.
TEST_F(StageVideoTest, OnATabletThePictureComesThroughTheMaskFromTheSurfaceAtThePlayersPlace) {
    const std::pair<const char*, bool> cases[] = {{"AND", true}, {"IOS", true}, {"LNX", false}};
    for (const auto& [word, inUse] : cases) {
        const Platform::Scope system(word);
        openClip();
        const Ref<VideoPlayer> video = player->video();
        ASSERT_EQ(video->stageVideoInUse(), inUse) << word;
        EXPECT_EQ(player->videoCont()->mask()->blendMode(), inUse ? BlendMode::ERASE : BlendMode::NORMAL) << word;
        video->seek(SHOWN_SECONDS);
        ASSERT_TRUE(EventLoop::runUntil([&] { return shownPicture() == SHOWN_PICTURE; }))
            << word << " shows picture " << shownPicture();
        if (!inUse) {
            closeClip();
            continue;
        }
        const auto followsThePlayer = [&](const char* after, bool whole = true) {
            const Rect place = video->getBounds(nullptr);
            const Rect port = video->stageVideo()->viewPort();
            EXPECT_NEAR(port.x, place.x, 0.01) << word << after;
            EXPECT_NEAR(port.y, place.y, 0.01) << word << after;
            EXPECT_NEAR(port.width, place.width, 0.01) << word << after;
            EXPECT_NEAR(port.height, place.height, 0.01) << word << after;
            if (whole) {
                EXPECT_EQ(shownPicture(), SHOWN_PICTURE) << word << after;
            }
        };
        EXPECT_EQ(video->surface()->videoWidth(), 0) << "the player's own video stays empty";
        followsThePlayer(" fitting");

        wheel(video.get(), 3);
        ASSERT_GT(video->width(), 800) << word;
        followsThePlayer(" a zoom", false);

        const Point from = video->getBounds(nullptr).center();
        press(from);
        moveMouse(Point{from.x - 60, from.y - 40});
        frames(1);
        followsThePlayer(" a drag", false);
        moveMouse(Point{from.x - 90, from.y - 60});
        release(Point{from.x - 90, from.y - 60});
        followsThePlayer(" the drag's last move", false);
        Messenger::dispatchEvent(
            EventType::MOVE_TASK,
            Value::record({{"itemID", 3}, {"value", Value::record({{"imageX", -40}, {"imageY", -30}})}}));
        ASSERT_EQ(player->videoCont()->x(), -40) << word;
        followsThePlayer(" the leader's place", false);
        wheel(video.get(), -4);
        ASSERT_LT(video->width(), 790) << word;
        followsThePlayer(" zooming out");
        const Rect place = video->getBounds(nullptr);
        EXPECT_EQ(pixel(Point{place.x - 5, place.center().y}), PAGE) << "beside the picture the page shows";

        player->setY(120);
        stage().dispatchEvent(BaseScroller::CHANGE_Y);
        followsThePlayer(" the page moved");

        player->switchToFS();
        frames(1);
        followsThePlayer(" entering full screen");
        EXPECT_EQ(pixel(Point{5, video->getBounds(nullptr).y - 5}), FULL_SCREEN_BACKGROUND) << "above the picture";
        player->switchView();
        frames(1);
        followsThePlayer(" leaving full screen");

        // Display settings other than the neutral ones filter the whole application, which is then painted apart.
        player->parent()->setFilters({ColorMatrixFilter::adjustColor(20, 10)});
        frames(1);
        followsThePlayer(" under a filtered ancestor");
        player->parent()->setFilters({});
        player->parent()->setCacheAsBitmap(true);
        frames(1);
        followsThePlayer(" under a cached ancestor");
        player->parent()->setCacheAsBitmap(false);
        video->setVisible(false);
        EXPECT_NE(shownPicture(), SHOWN_PICTURE) << "a hidden player shows nothing";
        video->setVisible(true);

        closeClip();
        EXPECT_FALSE(video->stageVideo()->shown()) << "a stopped player leaves nothing beneath the stage";
    }
}

// A stream that fails to play, here after its first pictures, leaves the surface nothing to show, so no hole may be
// cut for it: the page shows through the board, and in full screen the full screen's background does.
TEST_F(StageVideoTest, OnATabletAVideoThatFailsToPlayCutsNoHoleThroughThePage) {
    const Platform::Scope system("AND");
    openClip();
    const Point onTheBoard = player->board()->getBounds(nullptr).center() + Point{0, -40};
    player->video()->dispatchEvent(PlayStatusEvent::VIDEO_PLAY_FAILED);
    ASSERT_TRUE(player->errorText());
    ASSERT_TRUE(player->board()->visible());
    frames(1);
    EXPECT_EQ(pixel(onTheBoard), PAGE);
    player->switchToFS();
    frames(1);
    EXPECT_EQ(pixel(onTheBoard), FULL_SCREEN_BACKGROUND);
    player->switchView();
    frames(1);
    EXPECT_EQ(pixel(onTheBoard), PAGE);
}

} // namespace
} // namespace qb::test
