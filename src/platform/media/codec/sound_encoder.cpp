/*
 * Turns mono float sound into Speex or Nellymoser packets. Each call of encode resamples its input
 * from SAMPLE_RATE, appends it to the waiting samples and lets takeFrame cut them into frames of
 * the size the codec asks for. What is too short for a frame waits for the next call, so callers
 * may pass blocks of any length.
 */
#include "platform/media/codec/sound_encoder.h"

#include "platform/media/devices.h"

#include <algorithm>
#include <utility>

extern "C" {
#include <libavutil/opt.h>
}

namespace qb {

namespace {

constexpr int SPEEX_RATE = 16000;

// Picks the first listed rate whose whole kilohertz reach the wanted ones: 11 gives 11025, 16
// gives 22050, and 44 falls through to SAMPLE_RATE.
int hertzOf(int kilohertz) {
    for (const int rate : {8000, 11025, 22050})
        if (kilohertz <= rate / 1000)
            return rate;
    return SAMPLE_RATE;
}

} // namespace

std::unique_ptr<SoundEncoder> SoundEncoder::open(const SoundEncoding& encoding) {
    const bool speex = encoding.codec == SoundCodec::SPEEX;
    CodecPtr codec = makeCodec(avcodec_find_encoder(speex ? AV_CODEC_ID_SPEEX : AV_CODEC_ID_NELLYMOSER));
    if (!codec)
        return nullptr;
    av_channel_layout_default(&codec->ch_layout, 1);
    codec->sample_fmt = speex ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLT;
    codec->sample_rate = speex ? SPEEX_RATE : hertzOf(encoding.rate);
    codec->bit_rate = 0;
    if (speex) {
        // These are options of the Speex encoder itself, which reads them while it is opened, so
        // they must be set before that.
        av_opt_set_int(codec->priv_data, "cbr_quality", encoding.encodeQuality, 0);
        av_opt_set_int(codec->priv_data, "frames_per_packet", encoding.framesPerPacket, 0);
    }
    if (avcodec_open2(codec.get(), nullptr, nullptr) < 0)
        return nullptr;
    return std::make_unique<SoundEncoder>(std::move(codec));
}

std::vector<std::vector<uint8_t>> SoundEncoder::encode(std::span<const float> samples) {
    const std::vector<float> converted = _resampler.convert(samples, SAMPLE_RATE);
    _waiting.insert(_waiting.end(), converted.begin(), converted.end());

    std::vector<std::vector<uint8_t>> packets;
    const PacketPtr packet(av_packet_alloc());
    while (const FramePtr frame = takeFrame()) {
        avcodec_send_frame(_codec.get(), frame.get());
        while (avcodec_receive_packet(_codec.get(), packet.get()) >= 0) {
            // Nellymoser's blocks last only 6 ms, and any number of them may share a packet.
            if (packets.empty() || codec() != AV_CODEC_ID_NELLYMOSER)
                packets.emplace_back();
            // The bytes are copied out because the next receive releases what the packet holds.
            packets.back().insert(packets.back().end(), packet->data, packet->data + packet->size);
        }
    }
    return packets;
}

FramePtr SoundEncoder::takeFrame() {
    const int size = _codec->frame_size;
    // With a frame size of 256, for example, 600 waiting samples give two frames, and the
    // remaining 88 end the loop in encode.
    if (std::ssize(_waiting) < size)
        return nullptr;
    FramePtr frame(av_frame_alloc());
    frame->format = _codec->sample_fmt;
    frame->ch_layout = _codec->ch_layout;
    frame->nb_samples = size;
    // Timestamps count samples, so each frame starts where the one before ended.
    frame->pts = std::exchange(_count, _count + size);
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    // These are the two formats that open sets. For 16 bits the samples are clamped first, as a
    // float beyond the integer's range has no defined conversion: 1.5 becomes 32767.
    if (frame->format == AV_SAMPLE_FMT_FLT)
        std::copy_n(_waiting.begin(), size, reinterpret_cast<float*>(frame->data[0]));
    else
        std::transform(_waiting.begin(), _waiting.begin() + size, reinterpret_cast<int16_t*>(frame->data[0]),
                       [](float sample) { return int16_t(std::clamp(sample, -1.f, 1.f) * INT16_MAX); });
    _waiting.erase(_waiting.begin(), _waiting.begin() + size);
    return frame;
}

} // namespace qb
