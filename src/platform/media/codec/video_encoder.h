// Encodes H.264 without delay: every picture that goes in comes out at once, in the form that FLV carries.
#pragma once

#include "platform/media/codec/encoder_key_quantizer.h"
#include "platform/media/codec/scaler.h"
#include "platform/media/codec/screen_rate_control.h"
#include "platform/media/video_encoding.h"

#include <optional>
#include <vector>

namespace qb {

class VideoEncoder {
public:
    /// Empty when the settings are refused. An odd width or height is rounded down.
    static std::unique_ptr<VideoEncoder> open(int width, int height, double fps, const VideoEncoding& encoding);

    explicit VideoEncoder(CodecPtr codec) : _codec(std::move(codec)) {}
    /// A screen under a rate cap: `trial` encodes each key frame beforehand, and each picture that changed far more
    /// than the one before, at the quantisers that `rate` tries; `codec` was opened at `rateFactor`.
    VideoEncoder(CodecPtr codec, CodecPtr trial, const ScreenRateControl& rate, double rateFactor)
        : _codec(std::move(codec)), _trial(std::move(trial)), _rate(rate), _keyQuantizer(rateFactor) {}

    int width() const { return _codec->width; }
    int height() const { return _codec->height; }
    /// The AVCDecoderConfigurationRecord that a decoder needs before the first picture.
    std::vector<uint8_t> configuration() const;
    /// Takes any size and pixel format. Empty when the picture could not be encoded.
    PacketPtr encode(const AVFrame& picture);

private:
    double quantizerFor(const AVFrame& frame);
    double keyQuantizerFor(const AVFrame& frame);
    void steer(AVFrame& frame, double quantizer);
    int64_t trialBytes(const AVFrame& frame, double quantizer);

    CodecPtr _codec;
    CodecPtr _trial;
    std::optional<ScreenRateControl> _rate;
    EncoderKeyQuantizer _keyQuantizer{0};
    /// The picture before, for what changed since.
    FramePtr _previous;
    Scaler _scaler;
    int64_t _count = 0;
};

} // namespace qb
