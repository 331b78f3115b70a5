// How soon a viewer who joins a shared screen sees it as it is: the seconds from his start to the first picture that
// matches the screen, the worst of several joins spread over the key-frame interval.
#include "base/digest.h"
#include "base/text.h"
#include "bench/figure.h"
#include "platform/media/codec/scaler.h"
#include "platform/media/live/tag_decoder.h"
#include "support/net_probes.h"
#include "support/screen_match.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/virtual_screen.h"

#include <chrono>

namespace qb::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Id ONE_TO_ONE = 0;
constexpr double PATIENCE_SECONDS = 30;
// The text of the screen reads clean above this at the capture's rate, near 28; torn bands and grey blocks come out
// between 10 and 26.
constexpr double CLEAN_PSNR = 27;
// Joins 1.3 s apart fall on every part of the capture's three-second key-frame interval.
constexpr int JOINS = 7;
constexpr double JOIN_GAP_SECONDS = 1.3;
// A join that shows nothing clean by then counts as this.
constexpr double GIVE_UP_SECONDS = 20;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

QImage imageOf(const AVFrame& picture) {
    const FramePtr rgb = Scaler().scale(picture, AV_PIX_FMT_RGB32, picture.width, picture.height);
    return QImage(rgb->data[0], rgb->width, rgb->height, rgb->linesize[0], QImage::Format_RGB32).copy();
}

/// Ann shares her screen in a call with Bob, whose viewers come and go.
class SharedScreen {
public:
    SharedScreen() {
        _shown.readLine(PATIENCE_SECONDS);
        _screen.photograph(_folder / "sent.png");
        _sent.load(QString::fromStdString(_folder / "sent.png"));
        _ann.operate("notifyOthers",
                     {_team.a.id, "startConference", Value::list({_team.b.id}),
                      Value::record({{"id", ONE_TO_ONE}, {"members", Value::list({_team.a.id, _team.b.id})}})});
        _bob.operate("notifyOthers",
                     {_team.b.id, "joinConference", Value::list({_team.a.id}), Value::record({{"id", ONE_TO_ONE}})});
        _capture.writeLine(application());
        _capture.writeLine(_ann.operate("getScreenToken", {_team.a.id}).value_or("").text());
        _capture.readLine(PATIENCE_SECONDS);
        // The first viewer waits for the stream to begin, so that the joins fall on a stream under way.
        const auto first = play();
        EventLoop::runUntil([&] { return !first.second->tags.empty(); }, PATIENCE_SECONDS * 1000);
    }

    /// From the call to `play` to the first picture that matches the screen.
    double secondsToClean() {
        const auto start = Clock::now();
        const auto [connection, stream] = play();
        TagDecoder decoder;
        std::size_t decoded = 0;
        bool clean = false;
        EventLoop::runUntil(
            [&] {
                for (; decoded < stream->tags.size() && !clean; ++decoded)
                    if (stream->tags[decoded].type == FlvTagType::VIDEO)
                        decoder.decode(stream->tags[decoded], [&](FramePtr picture) {
                            clean = clean || test::lightnessPsnr(imageOf(*picture), _sent) > CLEAN_PSNR;
                        });
                return clean;
            },
            GIVE_UP_SECONDS * 1000);
        stream->close();
        return clean ? secondsSince(start) : GIVE_UP_SECONDS;
    }

private:
    std::string application() const { return concat("rtmp://127.0.0.1:", _service.port("rtmp"), "/screen"); }

    std::pair<Ref<test::ConnectionProbe>, Ref<test::StreamProbe>> play() {
        const auto connection = make<test::ConnectionProbe>();
        connection->connect(application(),
                            {concat(_team.b.id), concat("peer", _team.b.id), sha256Hex("channel:" + _bob.sessionId())});
        if (!connection->hears(RtmpStatus::CONNECT_SUCCESS))
            throw std::runtime_error("The viewer could not connect");
        const auto stream = make<test::StreamProbe>(connection);
        stream->play(concat(_team.a.id));
        return {connection, stream};
    }

    test::TemporaryFolder _folder;
    test::VirtualScreen _screen;
    test::PipedProcess _shown{{test::programPath("text-screen")}, _screen.environment(), _folder / "shown.log"};
    QImage _sent;
    test::ServiceProcess _service;
    test::Team _team = _service.addTeam();
    test::ServiceClient _ann{_service, _team.a};
    test::ServiceClient _bob{_service, _team.b};
    test::PipedProcess _capture{{test::programPath("quillbrook-capture"), "-stream", concat(_team.a.id), "-fps", "15",
                                 "-bitrate", "200000", "-level", "31", "-profile", "baseline", "-preset", "ultrafast",
                                 "-x264params", "keyint=45:keyint_min=30", "-cursor"},
                                _screen.environment(),
                                _folder / "capture.log"};
};

double worstJoin() {
    SharedScreen shared;
    double worst = 0;
    for (int join = 0; join < JOINS; ++join) {
        const auto next = Clock::now() + std::chrono::duration<double>(JOIN_GAP_SECONDS);
        worst = std::max(worst, shared.secondsToClean());
        EventLoop::runUntil([&] { return Clock::now() >= next; }, JOIN_GAP_SECONDS * 1000 + 1000);
    }
    return worst;
}

const Figure JOIN_CLEAN("screen_join_clean_s", 1, worstJoin);

} // namespace
} // namespace qb::bench
