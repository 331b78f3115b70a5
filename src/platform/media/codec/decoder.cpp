/*
 * Opens an FFmpeg decoder for one track and drains it packet by packet: whatever a packet
 * completes is received and handed over before the call returns, so the next packet finds room in
 * the decoder.
 */
#include "platform/media/codec/decoder.h"

#include <algorithm>
#include <thread>

namespace qb {

namespace {

constexpr int64_t MAX_PIXELS = 8192 * 4352;
constexpr int MAX_THREADS = 4;

} // namespace

std::unique_ptr<Decoder> Decoder::open(const AVCodecParameters& track, Aim aim) {
    CodecPtr codec = makeCodec(avcodec_find_decoder(track.codec_id));
    if (!codec || avcodec_parameters_to_context(codec.get(), &track) < 0)
        return nullptr;
    codec->max_pixels = MAX_PIXELS;
    codec->thread_count = threadsFor(aim);
    if (avcodec_open2(codec.get(), nullptr, nullptr) < 0)
        return nullptr;
    return std::make_unique<Decoder>(std::move(codec));
}

int Decoder::threadsFor(Aim aim) {
    // The standard library may report 0 threads when it cannot tell, which the clamp raises to 1;
    // 16 threads become 4.
    return aim == Aim::THROUGHPUT ? std::clamp(int(std::thread::hardware_concurrency()), 1, MAX_THREADS) : 1;
}

void Decoder::decode(const AVPacket* packet, const std::function<void(FramePtr)>& take) {
    avcodec_send_packet(_codec.get(), packet);
    while (true) {
        FramePtr frame(av_frame_alloc());
        if (avcodec_receive_frame(_codec.get(), frame.get()) < 0)
            return;
        take(std::move(frame));
    }
}

} // namespace qb
