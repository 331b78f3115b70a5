/*
 * Plays a clip to its end through a stream and a video on the stage, painting only when the stage
 * asks for it. Two figures set the cost of that against decoding and ignore the dropped pictures;
 * the third returns them. Each play closes its stream and resets the stage, so the next one starts
 * afresh.
 */
#include "bench/decoding.h"
#include "bench/figure.h"
#include "platform/display/stage.h"
#include "platform/media/media_stream.h"
#include "platform/media/video.h"
#include "support/sample_media.h"

namespace qb::bench {
namespace {

constexpr int VIEW_WIDTH = 1000;
constexpr int VIEW_HEIGHT = 562;

// Downloads, decodes, sounds and paints the clip in real time, and tells how many pictures were dropped.
double play(const std::string& url) {
    const Ref<MediaStream> stream = make<MediaStream>();
    const Ref<Video> video = Stage::instance().add<Video>(VIEW_WIDTH, VIEW_HEIGHT);
    bool ended = false;
    stream->client().add("onPlayStatus", video.get(), [&] { ended = true; });
    stream->setVolume(0);
    video->attachNetStream(stream);
    stream->play(url);
    // False if the wait ends before the status arrives; the throw comes only after stream and
    // stage are cleared away.
    const bool played = EventLoop::runUntil([&] {
        if (Stage::instance().needsRender())
            Stage::instance().render();
        return ended;
    });
    // Read while the stream is still open.
    const auto dropped = double(stream->droppedFrames());
    stream->close();
    Stage::reset();
    if (!played)
        throw std::runtime_error("The clip did not play to its end");
    return dropped;
}

const Figure CPU("playback_cpu", 1.5,
                 [] { return overDecoding(VIEW_WIDTH, VIEW_HEIGHT, [](const std::string& url) { play(url); }); });

const Figure OVER_DECODING("playback_over_decoding", 1.4,
                           [] { return overBareDecoding([](const std::string& url) { play(url); }); });

const Figure DROPPED("playback_dropped", 0, [] {
    const ServedClip clip;
    return play(clip.url());
});

} // namespace
} // namespace qb::bench
