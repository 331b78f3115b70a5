/*
 * Builds control messages and converts between FLV tags and RTMP messages. Tag and message types
 * share their numbers, so a cast is enough for audio, video and script data. Published metadata
 * carries an extra name in front, which fromPublishedTag adds and toTag removes, so a tag looks
 * the same whether it came from a file or a publisher.
 */
#include "wire/rtmp/message.h"

namespace qb {

namespace {

// Encoded once, at the first call, and shared from then on.
const Bytes& keepMetadataPrefix() {
    static const Bytes PREFIX = encodeAmf0({Value("@setDataFrame")});
    return PREFIX;
}

} // namespace

RtmpMessage RtmpMessage::control(RtmpType type, std::uint32_t number) {
    RtmpMessage message{type};
    ByteWriter(message.payload).u32(number);
    return message;
}

RtmpMessage RtmpMessage::control(RtmpControlEvent event, std::uint32_t number) {
    RtmpMessage message{RtmpType::USER_CONTROL};
    ByteWriter output(message.payload);
    output.u16(static_cast<std::uint16_t>(event));
    output.u32(number);
    return message;
}

RtmpMessage RtmpMessage::fromTag(FlvTag tag, std::uint32_t streamId) {
    return {static_cast<RtmpType>(tag.type), streamId, tag.timestamp, std::move(tag.data)};
}

RtmpMessage RtmpMessage::fromPublishedTag(FlvTag tag, std::uint32_t streamId) {
    if (tag.isMetadata())
        tag.data.insert(tag.data.begin(), keepMetadataPrefix().begin(), keepMetadataPrefix().end());
    return fromTag(std::move(tag), streamId);
}

bool RtmpMessage::isTag() const {
    return type == RtmpType::AUDIO || type == RtmpType::VIDEO || type == RtmpType::DATA || type == RtmpType::DATA_AMF3;
}

// Moves an audio or video payload out, so the message must not be used for its payload afterwards.
// Script data is copied, because its beginning may have to go.
FlvTag RtmpMessage::toTag() && {
    if (type == RtmpType::AUDIO || type == RtmpType::VIDEO)
        return {static_cast<FlvTagType>(type), timestamp, std::move(payload)};
    // values() drops the format byte first; otherwise the prefix of a DATA_AMF3 message would not
    // stand at the start and would be missed.
    ByteView script = values();
    if (asText(script).starts_with(asText(keepMetadataPrefix())))
        script = script.subspan(keepMetadataPrefix().size());
    return {FlvTagType::SCRIPT, timestamp, Bytes(script.begin(), script.end())};
}

ByteView RtmpMessage::values() const {
    // Only a first byte of 0 is skipped; with another one the payload is returned whole. The test
    // for empty comes first, so that payload[0] exists when it is read.
    const bool hasFormatByte = (type == RtmpType::COMMAND_AMF3 || type == RtmpType::DATA_AMF3) && !payload.empty();
    return ByteView(payload).subspan(hasFormatByte && payload[0] == 0 ? 1 : 0);
}

} // namespace qb
