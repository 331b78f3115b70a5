#include "base/event_loop.h"
#include "features/desktop/desktop_video.h"
#include "features/viewers/video/video_player.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/shape.h"
#include "platform/system/platform.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"

namespace qb::test {
namespace {

constexpr Color PAGE = 0x2D3035;

class DesktopVideoTest : public UiFixture {
protected:
    DesktopVideoTest() {
        makeClip(server.path("screen.mp4"), {.seconds = 4, .width = 320, .height = 240});
        // As in the application, where the window is black beneath the workplace.
        stage().setColor(0);
        add<Shape>()->graphics().beginFill(PAGE).drawRect(0, 0, 800, 600);
    }

    SyntheticDevices devices;
    FileServer server;
};

// A tablet's pictures go to its hardware surface beneath the stage: the view learns the screen's size from there, and
// the page over the surface lets the picture through only where the view is.
TEST_F(DesktopVideoTest, OnATabletTheSharedScreenGetsItsSizeAndShowsThroughThePage) {
    const Platform::Scope ipad("IOS");
    const auto view = add<DesktopVideo>();
    view->setPosition(100, 50);
    view->setSize(400, 300);
    view->setUrl(server.url("screen.mp4"));
    ASSERT_TRUE(view->player()->stageVideoInUse());
    bool sized = false;
    view->on(DesktopVideo::ON_MEDIA_SIZE_GET, view.get(), [&] { sized = true; });
    ASSERT_TRUE(EventLoop::runUntil([&] {
        frames(1);
        return sized;
    }));
    EXPECT_EQ(view->videoWidth(), 320);
    EXPECT_EQ(view->videoHeight(), 240);

    const Rect place = view->getBounds(nullptr);
    const auto shown = [&] {
        const Ref<BitmapData> screen = stage().screenshot();
        return pictureNumber([&](int x, int y) { return screen->getPixel(x, y); }, place);
    };
    EXPECT_TRUE(EventLoop::runUntil([&] { return shown() > 0; })) << "the picture comes through the page";
    EXPECT_EQ(pixel(Point{place.x - 5, place.center().y}), PAGE) << "beside the view the page shows";

    view->setUrl("");
    frames(1);
    EXPECT_EQ(pixel(place.center()), PAGE) << "the hole closes with the stream";
}

} // namespace
} // namespace qb::test
