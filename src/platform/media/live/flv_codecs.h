// The few bytes with which an FLV tag names its codec.
#pragma once

#include "platform/media/codec/ffmpeg.h"
#include "wire/flv.h"

#include <optional>

namespace qb {

struct FlvCodec {
    AVCodecID id = AV_CODEC_ID_NONE;
    int rate = 0;
    int channels = 0;
    bool operator==(const FlvCodec&) const = default;
};

struct FlvPayload {
    FlvCodec codec;
    ByteView bytes;
};

/// Nothing for an unknown codec or a tag without content.
std::optional<FlvPayload> payloadOf(const FlvTag& tag);

FlvTag h264HeaderTag(uint32_t timestamp, ByteView configuration);
FlvTag h264PictureTag(uint32_t timestamp, const AVPacket& picture);
/// For mono Nellymoser or Speex.
FlvTag soundTag(uint32_t timestamp, const FlvCodec& codec, ByteView bytes);

} // namespace qb
