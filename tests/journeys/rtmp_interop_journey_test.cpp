// Our RTMP against programs that we did not write.
#include "journeys/channel_stage.h"
#include "support/environment.h"
#include "support/piped_process.h"
#include "support/port_lease.h"
#include "support/sample_media.h"

#include <QTcpSocket>

namespace qb::test {
namespace {

constexpr double PATIENCE_SECONDS = 60;

std::vector<FlvTag> tagsOf(const std::string& path) {
    return FlvReader().read(asBytes(readFile(path)));
}

/// The coded pictures and sounds, which every program on the way has to leave as they are.
std::map<FlvTagType, std::vector<Bytes>> framesOf(const std::vector<FlvTag>& tags) {
    std::map<FlvTagType, std::vector<Bytes>> frames;
    for (const FlvTag& tag : tags)
        if (tag.type != FlvTagType::SCRIPT && !tag.isCodecHeader() && !tag.isEndOfVideo())
            frames[tag.type].push_back(tag.data);
    return frames;
}

/// nginx with its RTMP module: "live" relays, and "vod" plays the files of the folder.
class Nginx {
public:
    explicit Nginx(const TemporaryFolder& folder) {
        writeFile(folder / "nginx.conf",
                  concat("load_module /usr/lib/nginx/modules/ngx_rtmp_module.so; daemon off; master_process off;",
                         "pid nginx.pid; events {} rtmp { access_log off; server { listen 127.0.0.1:", _port, ";",
                         "application live { live on; } application vod { play ", folder.path(), "; } } }"));
        const std::vector<std::string> command{"/usr/sbin/nginx", "-p", folder.path(), "-c",
                                               "nginx.conf",      "-e", "stderr"};
        _process.emplace(command, PipedProcess::Environment(), folder / "nginx.log");
        EXPECT_TRUE(EventLoop::runUntil([this] { return listens(); })) << readFile(folder / "nginx.log");
    }

    std::string address(const std::string& path) const { return concat("rtmp://127.0.0.1:", _port, "/", path); }

private:
    bool listens() const {
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", _port);
        return socket.waitForConnected();
    }

    // A port that was free a moment ago may be another's by the time nginx listens, and one that only connected to
    // itself would pass for nginx's.
    const PortLease _lease = PortLease::any();
    const int _port = _lease.port();
    std::optional<PipedProcess> _process;
};

TEST(WireJourney, FfmpegPublishesToTheServiceAndPlaysFromIt) {
    const TemporaryFolder folder;
    const std::string clip = makeClip(folder / "clip.flv", {.seconds = 2});
    ChannelStage stage;

    const auto ours = playing(stage.connect(2, "screen"), "1");
    ASSERT_TRUE(ours->hears(RtmpStatus::PLAY_STREAM_NOT_FOUND));
    runFFmpeg({"-i", clip, "-c", "copy", "-f", "flv", stage.address("screen/1?token=token1")});
    ASSERT_TRUE(ours->hears(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
    EXPECT_TRUE(ours->tags.at(0).isMetadata());
    EXPECT_TRUE(framesOf(ours->tags) == framesOf(tagsOf(clip)));

    const auto screen = publishing(stage.connect(1, "screen"), "1");
    ASSERT_TRUE(ours->hears(RtmpStatus::PLAY_START));
    PipedProcess player(
        {"ffmpeg", "-nostdin", "-i", stage.address("screen/1?token=token3"), "-c", "copy", folder / "played.flv"}, {},
        folder / "ffmpeg.log");
    ASSERT_TRUE(EventLoop::runUntil([&] { return stage.lastPlayer == 3; }));
    // Once this has returned, ffmpeg is certain to be admitted.
    stage.server.recheckPlayers();
    for (const FlvTag& tag : tagsOf(clip))
        screen->sendTag(tag);
    screen->close();
    ASSERT_TRUE(ours->hears(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
    ASSERT_EQ(player.finish(PATIENCE_SECONDS), 0) << readFile(folder / "ffmpeg.log");
    EXPECT_TRUE(framesOf(tagsOf(folder / "played.flv")) == framesOf(tagsOf(clip)));
}

TEST(WireJourney, OurClientPublishesToNginxAndPlaysFromIt) {
    const TemporaryFolder folder;
    const std::vector<FlvTag> clip = tagsOf(makeClip(folder / "clip.flv", {.seconds = 1}));
    const Nginx nginx(folder);

    const auto camera = publishing(ChannelStage::open(nginx.address("live")), "camera");
    ASSERT_TRUE(camera->hears(RtmpStatus::PUBLISH_START));
    const auto live = playing(ChannelStage::open(nginx.address("live")), "camera");
    int width = 0;
    live->client().add("onMetaData", live.get(), [&](const Value& fields) { width = fields["width"].toInt(); });
    ASSERT_TRUE(live->hears(RtmpStatus::PLAY_START));
    for (FlvTag tag : clip) {
        // Midway, the time stamps outgrow their three bytes.
        tag.timestamp += 0xFFFFFF - 500;
        camera->sendTag(tag);
    }
    EXPECT_TRUE(EventLoop::runUntil([&] { return framesOf(live->tags) == framesOf(clip); }));
    EXPECT_GT(live->tags.back().timestamp, 0xFFFFFFu);
    EXPECT_EQ(width, Clip().width);

    const auto recorded = playing(ChannelStage::open(nginx.address("vod")), "clip.flv");
    EXPECT_TRUE(recorded->hears(RtmpStatus::PLAY_STOP));
    EXPECT_TRUE(framesOf(recorded->tags) == framesOf(clip));
}

} // namespace
} // namespace qb::test
