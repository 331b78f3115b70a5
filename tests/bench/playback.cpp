#include "bench/figure.h"
#include "platform/display/stage.h"
#include "platform/media/media_stream.h"
#include "platform/media/video.h"
#include "support/file_server.h"
#include "support/sample_media.h"

#include <sys/resource.h>

namespace qb::bench {
namespace {

constexpr test::Clip FULL_HD{.seconds = 10, .width = 1920, .height = 1080, .fps = 30, .keyFrameInterval = 60};
constexpr int VIEW_WIDTH = 1000;
constexpr int VIEW_HEIGHT = 562;

double processorSeconds(int who, const std::function<void()>& work) {
    const auto used = [who] {
        rusage usage{};
        getrusage(who, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double before = used();
    work();
    return used() - before;
}

// Downloads, decodes, sounds and paints the clip in real time, and tells how many pictures were dropped.
double play(const std::string& url) {
    const Ref<MediaStream> stream = make<MediaStream>();
    const Ref<Video> video = Stage::instance().add<Video>(VIEW_WIDTH, VIEW_HEIGHT);
    bool ended = false;
    stream->client().add("onPlayStatus", video.get(), [&] { ended = true; });
    stream->setVolume(0);
    video->attachNetStream(stream);
    stream->play(url);
    const bool played = EventLoop::runUntil([&] {
        if (Stage::instance().needsRender())
            Stage::instance().render();
        return ended;
    });
    const auto dropped = double(stream->droppedFrames());
    stream->close();
    Stage::reset();
    if (!played)
        throw std::runtime_error("The clip did not play to its end");
    return dropped;
}

const Figure CPU("playback_cpu", 1.5, [] {
    const test::FileServer server;
    const std::string clip = test::makeClip(server.path("clip.mp4"), FULL_HD);
    const std::string scaling =
        "scale=" + std::to_string(VIEW_WIDTH) + ":" + std::to_string(VIEW_HEIGHT) + ",format=bgra";
    return processorSeconds(RUSAGE_SELF, [&] { play(server.url("clip.mp4")); }) /
           processorSeconds(RUSAGE_CHILDREN, [&] {
               test::runFFmpeg({"-i", clip, "-vf", scaling, "-f", "null", "-"});
           });
});

const Figure DROPPED("playback_dropped", 0, [] {
    const test::FileServer server;
    test::makeClip(server.path("clip.mp4"), FULL_HD);
    return play(server.url("clip.mp4"));
});

} // namespace
} // namespace qb::bench
