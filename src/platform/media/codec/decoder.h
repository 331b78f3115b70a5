// Turns the packets of one sound or picture track into frames.
#pragma once

#include "platform/media/codec/ffmpeg.h"

#include <functional>

namespace qb {

class Decoder {
public:
    /// Several threads decode faster, but each holds one picture back.
    enum class Aim { LOW_DELAY, THROUGHPUT };

    /// Empty when the track cannot be decoded.
    static std::unique_ptr<Decoder> open(const AVCodecParameters& track, Aim aim);
    /// The threads that a decoder with this aim runs on this machine.
    static int threadsFor(Aim aim);

    explicit Decoder(CodecPtr codec) : _codec(std::move(codec)) {}

    /// Hands over every frame that the packet completes; no packet means the end. Damaged packets are skipped.
    void decode(const AVPacket* packet, const std::function<void(FramePtr)>& take);
    void reset() { avcodec_flush_buffers(_codec.get()); }

private:
    CodecPtr _codec;
};

} // namespace qb
