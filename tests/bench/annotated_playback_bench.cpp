#include "base/event_loop.h"
#include "bench/decoding.h"
#include "bench/figure.h"
#include "features/viewers/video/drawable_video_player.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "platform/display/stage.h"
#include "platform/system/platform.h"

namespace qb::bench {
namespace {

constexpr int VIEW_WIDTH = 1000;
constexpr int VIEW_HEIGHT = 710;

// The file page's video viewer with its board, scrub bar and read-outs, from its first start to the clip's end.
void playAnnotated(const std::string& url) {
    const Ref<File> media = make<File>(
        Value::record({{"id", 1}, {"type", "video"}, {"url", url}, {"fps", FULL_HD.fps}, {"dimension", "1920x1080"}}));
    media->duration = FULL_HD.seconds;
    media->keyframes = FULL_HD.keyFrameInterval;
    const Ref<Task> task = make<Task>(Value::record({{"id", 2}, {"name", "clip.mp4"}, {"role", "owner"}}));
    const Ref<DrawableVideoPlayer> player = Stage::instance().add<DrawableVideoPlayer>(media, task);
    player->setSize(VIEW_WIDTH, VIEW_HEIGHT);
    player->setVisibleHeight(VIEW_HEIGHT);
    player->video()->setVolume(0);
    player->activate();
    bool started = false;
    const bool played = EventLoop::runUntil([&] {
        if (Stage::instance().needsRender())
            Stage::instance().render();
        started = started || player->controller()->nowPlaying();
        return started && player->video()->paused();
    });
    player->remove();
    Stage::reset();
    if (!played)
        throw std::runtime_error("The clip did not play to its end");
}

// The client's time over that of `ffmpeg` decoding and scaling the same clip to the view's size.
double annotatedOverDecoding() {
    return overDecoding(VIEW_WIDTH, VIEW_HEIGHT, playAnnotated);
}

const Figure CPU("annotated_playback_cpu", 1.7, annotatedOverDecoding);

// A tablet shows the pictures on its hardware surface beneath the stage, through the hole that the player cuts.
const Figure TABLET("annotated_playback_tablet_cpu", 1.7, [] {
    const Platform::Scope tablet("AND");
    return annotatedOverDecoding();
});

} // namespace
} // namespace qb::bench
