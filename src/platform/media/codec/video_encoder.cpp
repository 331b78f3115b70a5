#include "platform/media/codec/video_encoder.h"

#include <algorithm>
#include <span>

extern "C" {
#include <libavutil/intreadwrite.h>
#include <libavutil/opt.h>
}

namespace qb {

namespace {

constexpr double WORST_RATE_FACTOR = 51;
constexpr double RATE_FACTOR_PER_QUALITY = 0.35;
constexpr int PIXELS_PER_THREAD = 1280 * 720;
constexpr size_t UNIT_LENGTH_BYTES = 4;
// Under a rate cap a key frame may take as many seconds of the rate as this, as a group of pictures of a still screen
// has saved up; a buffer of one second holds it to a picture too coarse to read.
constexpr int KEY_FRAME_BUFFER_SECONDS = 3;
// Under a rate cap a still picture is refined no finer than this many steps past the rate factor. Finer refinement
// spends the buffer that the next key frame needs, so that every key frame after the first comes out as grey blocks.
constexpr int CAPPED_REFINEMENT_STEPS = 3;

double rateFactor(const VideoEncoding& encoding) {
    return WORST_RATE_FACTOR - RATE_FACTOR_PER_QUALITY * std::clamp(encoding.quality, 1, 100);
}

void capRate(AVCodecContext& codec, const VideoEncoding& encoding) {
    if (encoding.maxBitsPerSecond <= 0)
        return;
    codec.rc_max_rate = encoding.maxBitsPerSecond;
    codec.rc_buffer_size = encoding.maxBitsPerSecond * KEY_FRAME_BUFFER_SECONDS;
    codec.qmin = int(rateFactor(encoding)) + CAPPED_REFINEMENT_STEPS;
}

void setOptions(AVCodecContext& codec, const VideoEncoding& encoding) {
    const auto set = [&](const char* name, const std::string& value) {
        if (!value.empty())
            av_opt_set(codec.priv_data, name, value.c_str(), 0);
    };
    set("preset", encoding.preset);
    set("tune", "zerolatency");
    set("profile", encoding.profile);
    set("level", encoding.level);
    set("x264-params", encoding.x264Params.empty() ? "annexb=0" : encoding.x264Params + ":annexb=0");
    av_opt_set_double(codec.priv_data, "crf", rateFactor(encoding), 0);
}

// Takes the next length-prefixed unit off the front.
std::span<const uint8_t> takeUnit(std::span<const uint8_t>& units) {
    const auto unit = units.subspan(UNIT_LENGTH_BYTES, AV_RB32(units.data()));
    units = units.subspan(UNIT_LENGTH_BYTES + unit.size());
    return unit;
}

void appendParameterSet(std::vector<uint8_t>& record, uint8_t count, std::span<const uint8_t> set) {
    for (const uint8_t byte : {count, uint8_t(set.size() >> 8), uint8_t(set.size())})
        record.push_back(byte);
    record.insert(record.end(), set.begin(), set.end());
}

} // namespace

std::unique_ptr<VideoEncoder> VideoEncoder::open(int width, int height, double fps, const VideoEncoding& encoding) {
    CodecPtr codec = makeCodec(avcodec_find_encoder_by_name("libx264"));
    if (!codec)
        return nullptr;
    codec->width = width & ~1;
    codec->height = height & ~1;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->colorspace = AVCOL_SPC_SMPTE170M;
    codec->framerate = av_d2q(fps, 1000);
    codec->time_base = av_inv_q(codec->framerate);
    codec->gop_size = encoding.keyFrameInterval;
    capRate(*codec, encoding);
    codec->thread_type = FF_THREAD_SLICE;
    codec->thread_count = 1 + width * height / PIXELS_PER_THREAD;
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    setOptions(*codec, encoding);
    if (avcodec_open2(codec.get(), nullptr, nullptr) < 0)
        return nullptr;
    return std::make_unique<VideoEncoder>(std::move(codec));
}

std::vector<uint8_t> VideoEncoder::configuration() const {
    std::span<const uint8_t> units(_codec->extradata, size_t(_codec->extradata_size));
    const auto sequence = takeUnit(units);
    const auto picture = takeUnit(units);
    // Version; profile, compatibility and level as the sequence set has them; units have four bytes of length.
    std::vector<uint8_t> record{1, sequence[1], sequence[2], sequence[3], 0xff};
    appendParameterSet(record, 0xe1, sequence);
    appendParameterSet(record, 1, picture);
    return record;
}

PacketPtr VideoEncoder::encode(const AVFrame& picture) {
    const FramePtr frame = _scaler.scale(picture, _codec->pix_fmt, width(), height());
    if (!frame)
        return nullptr;
    frame->pts = _count++;
    PacketPtr packet(av_packet_alloc());
    if (avcodec_send_frame(_codec.get(), frame.get()) < 0 || avcodec_receive_packet(_codec.get(), packet.get()) < 0)
        return nullptr;
    return packet;
}

} // namespace qb
