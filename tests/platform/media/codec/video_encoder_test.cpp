#include "platform/media/codec/decoder.h"
#include "platform/media/codec/video_encoder.h"
#include "platform/media/screen/capture_options.h"
#include "platform/text/fonts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace qb {
namespace {

// Below the size at which the encoder cuts a picture into slices on several threads, whose rate control does not
// repeat bit for bit from run to run.
constexpr int SCREEN_WIDTH = 1200;
constexpr int SCREEN_HEIGHT = 740;
constexpr int KEY_FRAME_INTERVAL = 45;
constexpr int GROUPS = 4;
// Text stays readable above this; a key frame starved of the buffer comes out near 28, or as grey blocks near 13.
constexpr double READABLE_PSNR = 35;
// Small text in every line: at this rate its key frames come out near 34, and starved ones as bands near 20.
constexpr double BUSY_READABLE_PSNR = 31;
// Key frames of a still screen differ by a step of the quantiser at most.
constexpr double KEY_FRAME_WOBBLE_DB = 1.5;
// What a rate cap may lend a key frame beyond the rate itself.
constexpr double BUFFER_SECONDS = 3;

// Labels and panels on a dark ground, as a shared screen of the client shows them; `lineSpacing` sets how busy.
QImage screenOfText(int lineSpacing, int height = SCREEN_HEIGHT) {
    QImage image(SCREEN_WIDTH, height, QImage::Format_RGB32);
    image.fill(QColor(0x202328));
    QPainter painter(&image);
    for (const QRect panel :
         {QRect(10, 60, 220, height - 80), QRect(240, 60, 700, height - 80), QRect(950, 60, 240, height - 80)})
        painter.fillRect(panel, QColor(0x2E3238));
    painter.setFont(fontOf(TextStyle{.size = 14}));
    const QColor inks[] = {QColor(0xE0E0E0), QColor(0x4FB3F0), QColor(0xF0A040), QColor(0x90D070)};
    int line = 0;
    for (int y = 80; y < height - 20; y += lineSpacing)
        for (const int x : {20, 250, 600, 960}) {
            painter.setPen(inks[line % 4]);
            painter.drawText(x, y, QString("Review %1, cut %2 at 3 pm").arg(line).arg(line * 7 % 100));
            ++line;
        }
    return image;
}

// The screen-high picture at `top` of a taller image.
FramePtr pictureOf(const QImage& image, int top = 0) {
    FramePtr frame = makePicture(AV_PIX_FMT_BGRA, image.width(), SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        std::memcpy(frame->data[0] + y * frame->linesize[0], image.constScanLine(top + y), image.width() * 4);
    return frame;
}

double lumaPsnr(const AVFrame& a, const AVFrame& b) {
    double squares = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const int difference = a.data[0][y * a.linesize[0] + x] - b.data[0][y * b.linesize[0] + x];
            squares += difference * difference;
        }
    return 10 * std::log10(255.0 * 255.0 * a.width * a.height / std::max(squares, 1.0));
}

double psnrOf(const AVFrame& source, const AVFrame& shown) {
    const FramePtr reference = Scaler().scale(source, AV_PIX_FMT_YUV420P, shown.width, shown.height);
    return lumaPsnr(*reference, shown);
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

struct Picture {
    int bytes;
    bool key;
    double psnr; ///< Only for key frames.
};

CaptureOptions screenCapture() {
    std::string error;
    return *CaptureOptions::parse({"-stream", "1", "-fps", "15", "-bitrate", "200000", "-level", "31", "-profile",
                                   "baseline", "-preset", "ultrafast", "-x264params", "keyint=45:keyint_min=30"},
                                  error);
}

// Publishes `count` pictures with the screen capture's settings. Each must come out of the encoder and the decoder in
// the same call that takes it in: a capped rate may not hold a picture back.
std::vector<Picture> share(int count, const std::function<FramePtr(int)>& screenAt) {
    const CaptureOptions options = screenCapture();
    const auto encoder = VideoEncoder::open(SCREEN_WIDTH, SCREEN_HEIGHT, options.fps, options.encoding);
    const auto decoder = decoderFor(*encoder);
    std::vector<Picture> shared;
    for (int number = 0; number < count; ++number) {
        const FramePtr source = screenAt(number);
        const PacketPtr packet = encoder->encode(*source);
        FramePtr shown;
        if (packet)
            decoder->decode(packet.get(), [&](FramePtr frame) { shown = std::move(frame); });
        if (!shown) {
            ADD_FAILURE() << "picture " << number << " held back";
            break;
        }
        const bool key = packet->flags & AV_PKT_FLAG_KEY;
        shared.push_back({packet->size, key, key ? psnrOf(*source, *shown) : 0});
    }
    return shared;
}

// A newcomer starts from the latest key frame, so each one must be readable on its own, not only the first: the
// pictures between may not spend what the next key frame needs on refining a still screen.
TEST(VideoEncoder, EveryKeyFrameOfAStillScreenIsAsReadableAsTheFirstUnderTheRateCap) {
    const struct {
        int lineSpacing;
        double readable;
    } screens[] = {{60, READABLE_PSNR}, {24, BUSY_READABLE_PSNR}};
    for (const auto& [lineSpacing, readable] : screens) {
        const QImage screen = screenOfText(lineSpacing);
        const std::vector<Picture> shared =
            share(GROUPS * KEY_FRAME_INTERVAL + 1, [&](int) { return pictureOf(screen); });
        int keyFrames = 0;
        for (std::size_t number = 0; number < shared.size(); ++number)
            if (shared[number].key) {
                ++keyFrames;
                EXPECT_GT(shared[number].psnr, readable) << "spacing " << lineSpacing << ", key frame " << number;
                EXPECT_GT(shared[number].psnr, shared[0].psnr - KEY_FRAME_WOBBLE_DB)
                    << "spacing " << lineSpacing << ", key frame " << number;
            }
        EXPECT_EQ(keyFrames, GROUPS + 1) << "spacing " << lineSpacing;
    }
}

// However a screen changes, no stretch of the stream takes more than the rate over that stretch and the buffer, and the
// key frames keep their interval. Where the text on the screen stands still for a while before a key frame, that key
// frame reads clean, however much the screen changed before.
TEST(VideoEncoder, AChangingScreenKeepsToTheRateCapAndItsBufferAndReadsCleanWhereItStandsStill) {
    constexpr int PICTURES = 2 * KEY_FRAME_INTERVAL + 1;
    constexpr int SCROLL_STEP = 6;
    const QImage busy = screenOfText(17);
    const QImage page = screenOfText(20, SCREEN_HEIGHT + PICTURES * SCROLL_STEP);
    QImage line = screenOfText(60);
    QPainter typist(&line);
    typist.setFont(fontOf(TextStyle{.size = 14}));
    typist.setPen(Qt::white);
    const struct {
        const char* name;
        std::function<FramePtr(int)> screenAt;
        bool keyFramesClean;
    } screens[] = {
        {"too busy for the rate", [&](int) { return pictureOf(busy); }, false},
        {"typing",
         [&](int number) {
             typist.drawText(250 + number * 8, 400, QString(QChar('a' + number % 26)));
             return pictureOf(line);
         },
         true},
        {"scrolling", [&](int number) { return pictureOf(page, number * SCROLL_STEP); }, false},
        // A busy window comes to the front and goes again, each time spending much of the buffer.
        {"switching windows", [&](int number) { return pictureOf(number / 20 % 2 ? busy : line); }, true},
        // The buffer fills while the screen is still, and the scrolling then spends all of it.
        {"still, then scrolling",
         [&](int number) { return pictureOf(page, std::max(0, number - KEY_FRAME_INTERVAL) * SCROLL_STEP); }, false},
    };
    const CaptureOptions options = screenCapture();
    const double bitsPerPicture = options.bitsPerSecond / options.fps;
    const double bufferBits = options.bitsPerSecond * BUFFER_SECONDS;
    for (const auto& [name, screenAt, keyFramesClean] : screens) {
        const std::vector<Picture> shared = share(PICTURES, screenAt);
        double worst = 0;
        for (std::size_t first = 0; first < shared.size(); ++first) {
            double bits = 0;
            for (std::size_t last = first; last < shared.size(); ++last) {
                bits += shared[last].bytes * 8.0;
                worst = std::max(worst, bits - bitsPerPicture * double(last - first));
            }
        }
        EXPECT_LE(worst, bufferBits) << name;
        for (std::size_t number = 0; number < shared.size(); ++number) {
            EXPECT_EQ(shared[number].key, number % KEY_FRAME_INTERVAL == 0) << name << ", picture " << number;
            if (keyFramesClean && shared[number].key) {
                EXPECT_GT(shared[number].psnr, READABLE_PSNR) << name << ", key frame " << number;
            }
        }
    }
}

} // namespace
} // namespace qb
