#include "platform/media/codec/video_encoder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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
// An offset of the quantiser over a picture goes as a share of the encoder's range, to a thousandth of a step.
constexpr double QUANTIZER_RANGE = 51;
constexpr double OFFSET_STEPS = 1000;
// A camera under a rate cap: its key frame may take as many seconds of the rate as this, as a group of still pictures
// has saved up, and a still picture is refined no finer than this many steps past the rate factor. A screen, whose
// fine detail needs more than either leaves it, has a rate control of its own.
constexpr int KEY_FRAME_BUFFER_SECONDS = int(ScreenRateControl::BUFFER_SECONDS);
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

// With these the rate factor is the quantiser of every picture between key frames, and an offset over a whole picture
// is taken as it is: adaptive quantisation must be on for offsets, and all but off for the rest.
constexpr const char* SCREEN_PARAMS = "ipratio=1:qcomp=1:aq-mode=1:aq-strength=0.001:";
// The trial of a key frame needs no picture before it.
constexpr const char* TRIAL_PARAMS = ":keyint=1";

std::string x264Params(const VideoEncoding& encoding, const std::string& before, const std::string& after) {
    const std::string given = encoding.x264Params.empty() ? "" : encoding.x264Params + ":";
    return before + given + "annexb=0" + after;
}

void setOptions(AVCodecContext& codec, const VideoEncoding& encoding, const std::string& params) {
    const auto set = [&](const char* name, const std::string& value) {
        if (!value.empty())
            av_opt_set(codec.priv_data, name, value.c_str(), 0);
    };
    set("preset", encoding.preset);
    set("tune", "zerolatency");
    set("profile", encoding.profile);
    set("level", encoding.level);
    set("x264-params", params);
    av_opt_set_double(codec.priv_data, "crf", rateFactor(encoding), 0);
}

// The given parameters' "keyint" holds over the field.
int keyFrameInterval(const VideoEncoding& encoding) {
    constexpr std::string_view KEY = "keyint=";
    const std::string params = ":" + encoding.x264Params;
    const size_t at = params.find(":" + std::string(KEY));
    int interval = encoding.keyFrameInterval;
    if (at != std::string::npos)
        std::from_chars(params.data() + at + 1 + KEY.size(), params.data() + params.size(), interval);
    return interval;
}

CodecPtr openCodec(int width, int height, double fps, const VideoEncoding& encoding, const std::string& params,
                   bool capped) {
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
    if (capped)
        capRate(*codec, encoding);
    codec->thread_type = FF_THREAD_SLICE;
    codec->thread_count = 1 + width * height / PIXELS_PER_THREAD;
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    setOptions(*codec, encoding, params);
    if (avcodec_open2(codec.get(), nullptr, nullptr) < 0)
        return nullptr;
    return codec;
}

std::unique_ptr<VideoEncoder> openScreen(int width, int height, double fps, const VideoEncoding& encoding) {
    CodecPtr codec = openCodec(width, height, fps, encoding, x264Params(encoding, SCREEN_PARAMS, ""), false);
    CodecPtr trial = openCodec(width, height, fps, encoding, x264Params(encoding, SCREEN_PARAMS, TRIAL_PARAMS), false);
    if (!codec || !trial)
        return nullptr;
    const ScreenRateControl rate(encoding.maxBitsPerSecond, fps, keyFrameInterval(encoding), rateFactor(encoding));
    return std::make_unique<VideoEncoder>(std::move(codec), std::move(trial), rate, rateFactor(encoding));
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

// The share of the 16 x 16 blocks whose lightness differs between two pictures of one size.
double changedShare(const AVFrame& now, const AVFrame& before) {
    constexpr int BLOCK = 16;
    const int columns = (now.width + BLOCK - 1) / BLOCK;
    const int rows = (now.height + BLOCK - 1) / BLOCK;
    std::vector<bool> changed(std::size_t(columns) * rows);
    for (int y = 0; y < now.height; ++y) {
        const uint8_t* a = now.data[0] + std::ptrdiff_t(y) * now.linesize[0];
        const uint8_t* b = before.data[0] + std::ptrdiff_t(y) * before.linesize[0];
        for (int column = 0; column < columns; ++column) {
            const int x = column * BLOCK;
            if (std::memcmp(a + x, b + x, std::min(BLOCK, now.width - x)) != 0)
                changed[std::size_t(y / BLOCK) * columns + column] = true;
        }
    }
    return double(std::ranges::count(changed, true)) / double(changed.size());
}

} // namespace

std::unique_ptr<VideoEncoder> VideoEncoder::open(int width, int height, double fps, const VideoEncoding& encoding) {
    if (encoding.screen && encoding.maxBitsPerSecond > 0)
        return openScreen(width, height, fps, encoding);
    CodecPtr codec = openCodec(width, height, fps, encoding, x264Params(encoding, "", ""), true);
    return codec ? std::make_unique<VideoEncoder>(std::move(codec)) : nullptr;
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
    FramePtr frame = _scaler.scale(picture, _codec->pix_fmt, width(), height());
    if (!frame)
        return nullptr;
    frame->pts = _count++;
    const double quantizer = _rate ? quantizerFor(*frame) : 0;
    if (_rate)
        steer(*frame, quantizer);
    PacketPtr packet(av_packet_alloc());
    if (avcodec_send_frame(_codec.get(), frame.get()) < 0 || avcodec_receive_packet(_codec.get(), packet.get()) < 0)
        return nullptr;
    if (_rate) {
        const bool key = packet->flags & AV_PKT_FLAG_KEY;
        _rate->spent(packet->size, key, quantizer);
        _keyQuantizer.coded(key, quantizer);
        _previous = std::move(frame);
    }
    return packet;
}

// The rate factor sets the quantiser of a picture between key frames, and an offset over the whole picture moves a key
// frame from the one that the encoder would give it to the one chosen.
void VideoEncoder::steer(AVFrame& frame, double quantizer) {
    av_opt_set_double(_codec->priv_data, "crf", quantizer, 0);
    const double offset = _keyQuantizer.offsetTo(quantizer);
    if (!_rate->keyFrameDue() || offset == 0)
        return;
    AVFrameSideData* data =
        av_frame_new_side_data(&frame, AV_FRAME_DATA_REGIONS_OF_INTEREST, sizeof(AVRegionOfInterest));
    if (!data)
        return;
    AVRegionOfInterest& whole = *reinterpret_cast<AVRegionOfInterest*>(data->data);
    whole = {
        .self_size = sizeof(AVRegionOfInterest), .top = 0, .bottom = frame.height, .left = 0, .right = frame.width};
    whole.qoffset = av_make_q(int(std::lround(offset * OFFSET_STEPS)), int(OFFSET_STEPS * QUANTIZER_RANGE));
}

// A picture that changed far more than the one before is tried as a whole, as its bytes may be a key frame's.
double VideoEncoder::quantizerFor(const AVFrame& frame) {
    _rate->changed(_previous ? changedShare(frame, *_previous) : 1);
    if (_rate->keyFrameDue())
        return keyQuantizerFor(frame);
    const double inter = _rate->interQuantizer();
    if (!_rate->changeUnforeseen())
        return inter;
    if (const int64_t bytes = trialBytes(frame, inter))
        _rate->triedAnew(inter, bytes);
    return _rate->interQuantizer();
}

// A key frame is tried on the picture itself, since a screen may have changed wholly since the last one: first at the
// last key frame's quantiser, then at the guess from that. A guess finer than a fitting trial is taken only once it
// was tried too, since the bytes of fine detail grow faster than any one estimate.
double VideoEncoder::keyQuantizerFor(const AVFrame& frame) {
    const double tried = _rate->trialQuantizer();
    const int64_t bytes = trialBytes(frame, tried);
    if (bytes == 0)
        return tried;
    const double guess = _rate->keyQuantizer(tried, bytes);
    const bool fits = _rate->keyFrameFits(bytes);
    if (fits && guess >= tried)
        return tried;
    const int64_t guessBytes = trialBytes(frame, guess);
    if (_rate->keyFrameFits(guessBytes))
        return guess;
    return fits ? tried : _rate->keyQuantizer(guess, guessBytes);
}

int64_t VideoEncoder::trialBytes(const AVFrame& frame, double quantizer) {
    av_opt_set_double(_trial->priv_data, "crf", quantizer, 0);
    PacketPtr packet(av_packet_alloc());
    if (avcodec_send_frame(_trial.get(), &frame) < 0 || avcodec_receive_packet(_trial.get(), packet.get()) < 0)
        return 0;
    return packet->size;
}

} // namespace qb
