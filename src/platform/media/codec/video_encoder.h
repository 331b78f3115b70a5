// Encodes H.264 without delay: every picture that goes in comes out at once, in the form that FLV carries.
#pragma once

#include "platform/media/codec/scaler.h"
#include "platform/media/video_encoding.h"

#include <vector>

namespace qb {

class VideoEncoder {
public:
    /// Empty when the settings are refused. An odd width or height is rounded down.
    static std::unique_ptr<VideoEncoder> open(int width, int height, double fps, const VideoEncoding& encoding);

    explicit VideoEncoder(CodecPtr codec) : _codec(std::move(codec)) {}

    int width() const { return _codec->width; }
    int height() const { return _codec->height; }
    /// The AVCDecoderConfigurationRecord that a decoder needs before the first picture.
    std::vector<uint8_t> configuration() const;
    /// Takes any size and pixel format. Empty when the picture could not be encoded.
    PacketPtr encode(const AVFrame& picture);

private:
    CodecPtr _codec;
    Scaler _scaler;
    int64_t _count = 0;
};

} // namespace qb
