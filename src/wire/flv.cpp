/*
 * Builds FLV headers and tags, classifies tags by their first two data bytes, and cuts a stream
 * that arrives in arbitrary chunks back into tags. `FlvReader::read` gathers bytes in `_unread`,
 * passes the header once, then takes as many whole tags as there are and keeps the remainder for
 * the next call.
 */
#include "wire/flv.h"

#include "wire/amf0.h"

namespace qb {

namespace {

constexpr std::string_view SIGNATURE = "FLV\x01";
constexpr std::uint32_t HEADER_SIZE = 9;
constexpr std::uint32_t TAG_HEADER_SIZE = 11;
constexpr std::uint32_t SIZE_FIELD = 4;
constexpr std::uint32_t MAX_DATA_SIZE = 0xFFFFFF;
constexpr std::uint8_t HAS_AUDIO = 4;
constexpr std::uint8_t HAS_VIDEO = 1;

constexpr int AAC = 10;
constexpr int H264 = 7;
constexpr int KEY_FRAME = 1;
enum PacketType : std::uint8_t { CODEC_HEADER, CODED_DATA, END_OF_SEQUENCE };

/// Only H.264 and AAC have packets that are not coded data.
int packetType(const FlvTag& tag) {
    // Data too short to hold a packet type counts as coded data, so the second byte is never read
    // out of bounds.
    if (tag.data.size() < 2)
        return CODED_DATA;
    const bool typed = (tag.type == FlvTagType::VIDEO && (tag.data[0] & 0x0F) == H264) ||
                       (tag.type == FlvTagType::AUDIO && tag.data[0] >> 4 == AAC);
    return typed ? tag.data[1] : int{CODED_DATA};
}

std::optional<FlvTag> readTag(ByteReader& input) {
    if (input.remaining() < TAG_HEADER_SIZE)
        return std::nullopt;
    // Works on a copy, and moves `input` on only once the whole tag is there; an incomplete tag is
    // thus read again from its start when more bytes have come.
    ByteReader ahead = input;
    FlvTag tag{.type = static_cast<FlvTagType>(ahead.u8())};
    if (tag.type != FlvTagType::AUDIO && tag.type != FlvTagType::VIDEO && tag.type != FlvTagType::SCRIPT)
        throw WireError("unknown FLV tag");
    const std::uint32_t size = ahead.u24();
    tag.timestamp = ahead.u24();
    // The low 24 bits come first and the top 8 after them: 0x01020304 travels as 02 03 04 01.
    tag.timestamp |= std::uint32_t{ahead.u8()} << 24;
    ahead.u24(); // a stream id, always 0
    // The data is followed by a four-byte size field, which must have arrived too. The sum cannot
    // overflow, as `size` has 24 bits.
    if (ahead.remaining() < size + SIZE_FIELD)
        return std::nullopt;
    const ByteView data = ahead.take(size + SIZE_FIELD).first(size);
    tag.data.assign(data.begin(), data.end());
    input = ahead;
    return tag;
}

} // namespace

FlvTag FlvTag::script(const std::string& name, const std::vector<Value>& arguments) {
    std::vector<Value> values{Value(name)};
    values.insert(values.end(), arguments.begin(), arguments.end());
    return {FlvTagType::SCRIPT, 0, encodeAmf0(values)};
}

FlvTag FlvTag::metadata(const Value& fields) {
    // Demuxers expect an associative array.
    Value array = Value::list();
    for (const auto& [key, value] : fields.fields())
        array.set(key, value);
    return script("onMetaData", {array});
}

FlvTag FlvTag::endOfVideo(std::uint32_t timestamp) {
    // The first byte is 0x17, key frame and H.264; the second is the packet type, and the last
    // three are a zero composition time.
    return {FlvTagType::VIDEO, timestamp, {KEY_FRAME << 4 | H264, END_OF_SEQUENCE, 0, 0, 0}};
}

bool FlvTag::isMetadata() const {
    // Encoded once, then compared as a prefix of the data, so the arguments behind the name need
    // no decoding.
    static const Bytes NAME = encodeAmf0({Value("onMetaData")});
    return type == FlvTagType::SCRIPT && asText(data).starts_with(asText(NAME));
}

bool FlvTag::isCodecHeader() const {
    return packetType(*this) == CODEC_HEADER;
}

bool FlvTag::isKeyFrame() const {
    // An H.264 codec header is also flagged as a key frame, so the packet type decides: 17 01
    // passes, 17 00 does not.
    return type == FlvTagType::VIDEO && !data.empty() && data[0] >> 4 == KEY_FRAME && packetType(*this) == CODED_DATA;
}

bool FlvTag::isEndOfVideo() const {
    return type == FlvTagType::VIDEO && packetType(*this) == END_OF_SEQUENCE;
}

Bytes flvHeader(bool hasAudio, bool hasVideo) {
    Bytes bytes(SIGNATURE.begin(), SIGNATURE.end());
    ByteWriter output(bytes);
    output.u8((hasAudio ? HAS_AUDIO : 0) | (hasVideo ? HAS_VIDEO : 0));
    output.u32(HEADER_SIZE);
    // The size of the tag before the first, of which there is none. `readHeader` takes these four
    // bytes together with the nine of the header.
    output.u32(0);
    return bytes;
}

Bytes encodeFlvTag(const FlvTag& tag) {
    if (tag.data.size() > MAX_DATA_SIZE)
        throw WireError("an FLV tag is too large");
    const auto size = static_cast<std::uint32_t>(tag.data.size());
    Bytes bytes;
    ByteWriter output(bytes);
    output.u8(static_cast<std::uint8_t>(tag.type));
    output.u24(size);
    // `u24` keeps the low 24 bits; the next line adds the rest.
    output.u24(tag.timestamp);
    output.u8(static_cast<std::uint8_t>(tag.timestamp >> 24));
    output.u24(0);
    output.append(tag.data);
    // Counts the tag's header and data but not this field itself.
    output.u32(TAG_HEADER_SIZE + size);
    return bytes;
}

std::vector<FlvTag> FlvReader::read(ByteView bytes) {
    ByteWriter(_unread).append(bytes);
    // `input` views `_unread`, which must therefore stay unchanged until the reading is done.
    ByteReader input(_unread);
    std::vector<FlvTag> tags;
    if (!_headerRead && !readHeader(input))
        return tags;
    while (std::optional<FlvTag> tag = readTag(input))
        tags.push_back(std::move(*tag));
    // Drops what was consumed, the file header included, and leaves a partial tag at the front.
    _unread.erase(_unread.begin(), _unread.end() - static_cast<std::ptrdiff_t>(input.remaining()));
    return tags;
}

bool FlvReader::readHeader(ByteReader& input) {
    if (input.remaining() < HEADER_SIZE + SIZE_FIELD)
        return false;
    if (!asText(input.take(HEADER_SIZE + SIZE_FIELD)).starts_with(SIGNATURE))
        throw WireError("not an FLV file");
    _headerRead = true;
    return true;
}

} // namespace qb
