/*
 * Cuts messages into chunks and puts them together again. Encoding keeps no state: a full header
 * opens the message and one-byte headers continue it. Reading keeps one record for each chunk
 * stream, since chunks of different messages may alternate and short headers rely on what earlier
 * ones said. The input may stop anywhere: a header is consumed only when whole, while a payload is
 * taken piece by piece and resumed at the next call.
 */
#include "wire/rtmp/chunks.h"

namespace qb {

namespace {

enum Format { FULL, SAME_STREAM, SAME_LENGTH, CONTINUED };

// Indexed by Format: the bytes that follow the chunk stream id, without the extended time.
constexpr std::size_t HEADER_SIZES[] = {11, 7, 3, 0};
constexpr std::uint32_t EXTENDED_TIME = 0xFFFFFF;
constexpr std::size_t MAX_LENGTH = 0xFFFFFF;
constexpr std::size_t MAX_CHUNK_STREAMS = 256;
constexpr std::uint32_t FIRST_LONG_ID = 64;

// These ids fit into the low six bits of a chunk's first byte, where 0 and 1 are taken as marks of
// a longer id.
std::uint8_t chunkStreamFor(RtmpType type) {
    switch (type) {
    case RtmpType::COMMAND:
    case RtmpType::COMMAND_AMF3:
        return 3;
    case RtmpType::AUDIO:
        return 4;
    case RtmpType::DATA:
    case RtmpType::DATA_AMF3:
        return 5;
    case RtmpType::VIDEO:
        return 6;
    default:
        return 2;
    }
}

std::uint32_t readLittleEndian(ByteReader& input, int width) {
    std::uint32_t number = 0;
    for (int index = 0; index < width; ++index)
        number |= std::uint32_t{input.u8()} << 8 * index;
    return number;
}

} // namespace

Bytes encodeChunks(const RtmpMessage& message) {
    if (message.payload.size() > MAX_LENGTH)
        throw WireError("an RTMP message is too large");
    const std::uint8_t id = chunkStreamFor(message.type);
    Bytes bytes;
    ByteWriter output(bytes);
    output.u8(FULL << 6 | id);
    // A time of 0xFFFFFF or more does not fit here. The field then holds the mark 0xFFFFFF, and
    // the full time follows in 32 bits, repeated after each continuing header below.
    output.u24(std::min(message.timestamp, EXTENDED_TIME));
    output.u24(static_cast<std::uint32_t>(message.payload.size()));
    output.u8(static_cast<std::uint8_t>(message.type));
    // The message stream id goes low byte first, unlike the other numbers of the header.
    for (int shift = 0; shift < 32; shift += 8)
        output.u8(static_cast<std::uint8_t>(message.streamId >> shift));
    // The end is tested after a piece is written, so an empty payload still gives its header.
    // 10000 bytes go out as 4096, 4096 and 1808, with a one-byte header before the second and
    // third.
    for (ByteReader rest(message.payload);;) {
        if (message.timestamp >= EXTENDED_TIME)
            output.u32(message.timestamp);
        output.append(rest.take(std::min<std::size_t>(rest.remaining(), OUTGOING_CHUNK_SIZE)));
        if (rest.atEnd())
            return bytes;
        output.u8(CONTINUED << 6 | id);
    }
}

std::optional<RtmpMessage> ChunkReader::read(ByteReader& input) {
    // _current stays set while a chunk lacks bytes, so the next call goes on with its payload
    // instead of taking payload for a header.
    while (_current || readHeader(input)) {
        ChunkStream& stream = _streams.at(*_current);
        const ByteView piece = input.take(std::min(_leftInChunk, input.remaining()));
        _leftInChunk -= piece.size();
        _unfinishedBytes += piece.size();
        if (_unfinishedBytes > _limit)
            throw WireError("too many unfinished RTMP messages");
        ByteWriter(stream.message.payload).append(piece);
        if (_leftInChunk > 0)
            break;
        _current.reset();
        // A chunk may end before its message does; the loop then reads the next header, which may
        // belong to another chunk stream.
        if (stream.message.payload.size() == stream.length) {
            RtmpMessage message = takeMessage(stream);
            obey(message);
            return message;
        }
    }
    return std::nullopt;
}

bool ChunkReader::readHeader(ByteReader& input) {
    if (input.atEnd())
        return false;
    // Reading goes on in a copy. If the header is incomplete, input has not moved, and the caller
    // can offer the same bytes again with more behind them.
    ByteReader ahead = input;
    const std::uint8_t first = ahead.u8();
    const int format = first >> 6;
    std::uint32_t id = first & 0x3F;
    // A low part of 0 means one more byte of id, and 1 means two. For 0 followed by 6, the id is
    // 64 + 6 = 70.
    const int idWidth = id < 2 ? static_cast<int>(id) + 1 : 0;
    if (ahead.remaining() < idWidth + HEADER_SIZES[format])
        return false;
    if (idWidth > 0)
        id = FIRST_LONG_ID + readLittleEndian(ahead, idWidth);

    // Some programs open a chunk stream without naming message stream 0.
    if (!_streams.contains(id) && (format > SAME_STREAM || _streams.size() == MAX_CHUNK_STREAMS))
        throw WireError("an RTMP chunk belongs to no stream");
    ChunkStream& stream = _streams[id];
    // The time field is looked at through another copy, so that readMessageHeader can still read
    // it. A CONTINUED header has no such field and follows the last one of its stream.
    const bool extended = format == CONTINUED ? stream.extendedTime : ByteReader(ahead).u24() == EXTENDED_TIME;
    if (extended && ahead.remaining() < HEADER_SIZES[format] + sizeof(std::uint32_t))
        return false;
    stream.extendedTime = extended;
    readMessageHeader(ahead, format, stream);

    _current = id;
    // With a chunk size of 128, a message of 300 bytes comes as 128, 128 and 44.
    _leftInChunk = std::min<std::size_t>(_chunkSize, stream.length - stream.message.payload.size());
    input = ahead;
    return true;
}

void ChunkReader::readMessageHeader(ByteReader& input, int format, ChunkStream& stream) const {
    RtmpMessage& message = stream.message;
    const bool begins = message.payload.empty();
    if (format != CONTINUED) {
        if (!begins)
            throw WireError("an RTMP message begins inside another");
        stream.timeField = input.u24();
    }
    if (format <= SAME_STREAM) {
        stream.length = input.u24();
        message.type = static_cast<RtmpType>(input.u8());
        if (stream.length > _limit)
            throw WireError("an RTMP message is too large");
    }
    if (format == FULL)
        message.streamId = readLittleEndian(input, 4);
    if (stream.extendedTime)
        stream.timeField = input.u32();
    // A full header gives the time itself, the others a step from the previous message. After
    // 1000, a step of 40 gives 1040, and a CONTINUED chunk that begins another message repeats the
    // step: 1080. Chunks inside a message leave its time alone.
    if (begins)
        message.timestamp = stream.timeField + (format == FULL ? 0 : message.timestamp);
}

// Leaves the payload empty, which marks the next chunk as the beginning of a message. Type,
// length, stream id and time stay behind for shorter headers to build on.
RtmpMessage ChunkReader::takeMessage(ChunkStream& stream) {
    RtmpMessage& message = stream.message;
    _unfinishedBytes -= message.payload.size();
    return {message.type, message.streamId, message.timestamp, std::exchange(message.payload, {})};
}

void ChunkReader::obey(const RtmpMessage& message) {
    if (message.type == RtmpType::SET_CHUNK_SIZE) {
        _chunkSize = ByteReader(message.payload).u32();
        if (_chunkSize == 0)
            throw WireError("an RTMP chunk size of 0");
    } else if (message.type == RtmpType::ABORT) {
        // Taking the partial message and dropping it also takes its bytes off the unfinished
        // total. An abort for an unknown chunk stream does nothing.
        if (const auto aborted = _streams.find(ByteReader(message.payload).u32()); aborted != _streams.end())
            takeMessage(aborted->second);
    }
}

} // namespace qb
