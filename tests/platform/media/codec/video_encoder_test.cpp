#include "platform/media/codec/decoder.h"
#include "platform/media/codec/video_encoder.h"
#include "platform/media/screen/capture_options.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace qb {
namespace {

constexpr int SCREEN_WIDTH = 1400;
constexpr int SCREEN_HEIGHT = 900;
constexpr int KEY_FRAME_INTERVAL = 45;
constexpr int GROUPS = 4;
// Text stays readable above this; a key frame starved of the buffer comes out near 25, or as grey blocks near 13.
constexpr double READABLE_PSNR = 35;

// Labels and panels on a dark ground, as a shared screen of the client shows them; `lineSpacing` sets how busy.
QImage screenOfText(int lineSpacing) {
    QImage image(SCREEN_WIDTH, SCREEN_HEIGHT, QImage::Format_RGB32);
    image.fill(QColor(0x202328));
    QPainter painter(&image);
    for (const QRect panel : {QRect(10, 60, 220, 820), QRect(240, 60, 900, 820), QRect(1150, 60, 240, 820)})
        painter.fillRect(panel, QColor(0x2E3238));
    QFont font("ArialE");
    font.setPixelSize(14);
    painter.setFont(font);
    const QColor inks[] = {QColor(0xE0E0E0), QColor(0x4FB3F0), QColor(0xF0A040), QColor(0x90D070)};
    int line = 0;
    for (int y = 80; y < SCREEN_HEIGHT - 20; y += lineSpacing)
        for (const int x : {20, 250, 700, 1160}) {
            painter.setPen(inks[line % 4]);
            painter.drawText(x, y, QString("Review %1, cut %2 at 3 pm").arg(line).arg(line * 7 % 100));
            ++line;
        }
    return image;
}

FramePtr pictureOf(const QImage& image) {
    FramePtr frame = makePicture(AV_PIX_FMT_BGRA, image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame->data[0] + y * frame->linesize[0], image.constScanLine(y), image.width() * 4);
    return frame;
}

double lumaPsnr(const AVFrame& a, const AVFrame& b) {
    double squares = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const int difference = a.data[0][y * a.linesize[0] + x] - b.data[0][y * b.linesize[0] + x];
            squares += difference * difference;
        }
    return 10 * std::log10(255.0 * 255.0 * a.width * a.height / squares);
}

std::unique_ptr<Decoder> decoderFor(const VideoEncoder& encoder) {
    AVCodecParameters* track = avcodec_parameters_alloc();
    track->codec_type = AVMEDIA_TYPE_VIDEO;
    track->codec_id = AV_CODEC_ID_H264;
    track->width = encoder.width();
    track->height = encoder.height();
    const std::vector<uint8_t> configuration = encoder.configuration();
    track->extradata = static_cast<uint8_t*>(av_mallocz(configuration.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    std::memcpy(track->extradata, configuration.data(), configuration.size());
    track->extradata_size = int(configuration.size());
    auto decoder = Decoder::open(*track, Decoder::Aim::LOW_DELAY);
    avcodec_parameters_free(&track);
    return decoder;
}

struct KeyFrame {
    int number;
    double psnr;
};

struct Shared {
    std::vector<KeyFrame> keyFrames;
    int64_t bytes = 0;
};

// Publishes a still screen for some groups of pictures with the screen capture's settings.
Shared shareStill(const QImage& screen, const CaptureOptions& options) {
    const FramePtr source = pictureOf(screen);
    const auto encoder = VideoEncoder::open(screen.width(), screen.height(), options.fps, options.encoding);
    const auto decoder = decoderFor(*encoder);
    const FramePtr reference = Scaler().scale(*source, AV_PIX_FMT_YUV420P, encoder->width(), encoder->height());
    Shared run;
    for (int number = 0; number <= GROUPS * KEY_FRAME_INTERVAL; ++number) {
        const PacketPtr packet = encoder->encode(*source);
        run.bytes += packet->size;
        FramePtr shown;
        decoder->decode(packet.get(), [&](FramePtr frame) { shown = std::move(frame); });
        if (packet->flags & AV_PKT_FLAG_KEY)
            run.keyFrames.push_back({number, lumaPsnr(*reference, *shown)});
    }
    return run;
}

CaptureOptions screenCapture() {
    std::string error;
    return *CaptureOptions::parse({"-stream", "1", "-fps", "15", "-bitrate", "200000", "-level", "31", "-profile",
                                   "baseline", "-preset", "ultrafast", "-x264params", "keyint=45:keyint_min=30"},
                                  error);
}

// A newcomer starts from the latest key frame, so each one must be readable on its own, not only the first.
TEST(VideoEncoder, EveryKeyFrameOfAStillScreenIsReadableUnderTheRateCap) {
    const Shared run = shareStill(screenOfText(60), screenCapture());
    ASSERT_EQ(run.keyFrames.size(), GROUPS + 1);
    for (const KeyFrame& key : run.keyFrames)
        EXPECT_GT(key.psnr, READABLE_PSNR) << "key frame " << key.number;
}

TEST(VideoEncoder, AScreenTooBusyForTheRateKeepsToIt) {
    const CaptureOptions options = screenCapture();
    const Shared run = shareStill(screenOfText(17), options);
    const double seconds = (GROUPS * KEY_FRAME_INTERVAL + 1) / options.fps;
    constexpr double BUFFER_SECONDS = 3;
    EXPECT_LE(run.bytes * 8, options.bitsPerSecond * (seconds + BUFFER_SECONDS));
}

} // namespace
} // namespace qb
