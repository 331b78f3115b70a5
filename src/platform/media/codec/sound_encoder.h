// Encodes a microphone's sound for publishing.
#pragma once

#include "platform/media/codec/ffmpeg.h"
#include "platform/media/codec/resampler.h"
#include "platform/media/microphone_settings.h"

namespace qb {

class SoundEncoder {
public:
    /// Empty when the settings are refused.
    static std::unique_ptr<SoundEncoder> open(const SoundEncoding& encoding);

    explicit SoundEncoder(CodecPtr codec) : _codec(std::move(codec)), _resampler(_codec->sample_rate, 1) {}

    AVCodecID codec() const { return _codec->codec_id; }
    int rate() const { return _codec->sample_rate; }
    /// Takes mono samples at the client's rate, and gives the packets that they complete.
    std::vector<std::vector<uint8_t>> encode(std::span<const float> samples);

private:
    FramePtr takeFrame();

    CodecPtr _codec;
    Resampler _resampler;
    std::vector<float> _waiting;
    int64_t _count = 0;
};

} // namespace qb
