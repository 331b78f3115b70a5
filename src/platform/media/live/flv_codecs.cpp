/*
 * Reads and writes the leading bytes of FLV sound and picture tags. Both directions use the same
 * sound table, so a tag built by soundTag is read back by payloadOf with the same codec and rate.
 * The picture builders write H.264 alone, while three picture codecs are recognised.
 */
#include "platform/media/live/flv_codecs.h"

#include <algorithm>

namespace qb {

namespace {

// headerSize counts the bytes before the codec's own data. A fixedRate of 0 means that the rate is
// read from the tag's first byte.
struct Format {
    uint8_t code;
    AVCodecID id;
    size_t headerSize;
    int fixedRate = 0;
};

constexpr Format PICTURE_FORMATS[] = {{2, AV_CODEC_ID_FLV1, 1}, {4, AV_CODEC_ID_VP6F, 2}, {7, AV_CODEC_ID_H264, 5}};
// The Nellymoser entries with a fixed rate must stay ahead of the one without, which matches any
// rate in soundTag's search.
constexpr Format SOUND_FORMATS[] = {{2, AV_CODEC_ID_MP3, 1},
                                    {4, AV_CODEC_ID_NELLYMOSER, 1, 16000},
                                    {5, AV_CODEC_ID_NELLYMOSER, 1, 8000},
                                    {6, AV_CODEC_ID_NELLYMOSER, 1},
                                    {10, AV_CODEC_ID_AAC, 2},
                                    {11, AV_CODEC_ID_SPEEX, 1, 16000}};
constexpr int SOUND_RATES[] = {5512, 11025, 22050, 44100};
constexpr uint8_t SIXTEEN_BITS = 0x02;
constexpr uint8_t STEREO = 0x01;
constexpr uint8_t H264_KEY_FRAME = 0x17;
constexpr uint8_t H264_OTHER_FRAME = 0x27;
constexpr uint8_t H264_HEADER = 0;
constexpr uint8_t H264_PICTURE = 1;

FlvTag makeTag(FlvTagType type, uint32_t timestamp, Bytes header, ByteView bytes) {
    header.insert(header.end(), bytes.begin(), bytes.end());
    return {type, timestamp, std::move(header)};
}

} // namespace

std::optional<FlvPayload> payloadOf(const FlvTag& tag) {
    if (tag.data.empty() || tag.type == FlvTagType::SCRIPT)
        return {};
    const uint8_t head = tag.data.front();
    const bool isSound = tag.type == FlvTagType::AUDIO;
    const auto formats = isSound ? std::span<const Format>(SOUND_FORMATS) : PICTURE_FORMATS;
    const auto format = std::ranges::find(formats, isSound ? head >> 4 : head & 0x0f, &Format::code);
    // A tag that holds its header and nothing more counts as having no content.
    if (format == formats.end() || tag.data.size() <= format->headerSize)
        return {};
    FlvCodec codec{format->id};
    if (isSound) {
        // For example, 0x2f gives code 2 (MP3), rate index 3 (44100) and two channels.
        codec.rate = format->fixedRate ? format->fixedRate : SOUND_RATES[head >> 2 & 3];
        codec.channels = head & STEREO ? 2 : 1;
    }
    // The bytes are a view into the tag, which must outlive the payload.
    return FlvPayload{codec, ByteView(tag.data).subspan(format->headerSize)};
}

FlvTag h264HeaderTag(uint32_t timestamp, ByteView configuration) {
    return makeTag(FlvTagType::VIDEO, timestamp, {H264_KEY_FRAME, H264_HEADER, 0, 0, 0}, configuration);
}

FlvTag h264PictureTag(uint32_t timestamp, const AVPacket& picture) {
    const uint8_t kind = picture.flags & AV_PKT_FLAG_KEY ? H264_KEY_FRAME : H264_OTHER_FRAME;
    return makeTag(FlvTagType::VIDEO, timestamp, {kind, H264_PICTURE, 0, 0, 0}, {picture.data, size_t(picture.size)});
}

FlvTag soundTag(uint32_t timestamp, const FlvCodec& codec, ByteView bytes) {
    // The codec must be in the table, since the result is dereferenced unchecked.
    const Format& format = *std::ranges::find_if(SOUND_FORMATS, [&](const Format& candidate) {
        return candidate.id == codec.id && (!candidate.fixedRate || candidate.fixedRate == codec.rate);
    });
    // Nellymoser at 22050 takes code 6 and index 2, giving 0x6a; Speex at 16000 gives 0xb2.
    const auto rate = format.fixedRate ? 0 : std::ranges::find(SOUND_RATES, codec.rate) - SOUND_RATES;
    return makeTag(FlvTagType::AUDIO, timestamp, {uint8_t(format.code << 4 | rate << 2 | SIXTEEN_BITS)}, bytes);
}

} // namespace qb
