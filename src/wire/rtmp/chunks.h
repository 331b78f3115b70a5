#pragma once

#include "wire/rtmp/message.h"

#include <map>

/// The chunks into which RTMP cuts its messages.
namespace qb {

/// The size of our chunks, which `RtmpSession` announces first of all.
inline constexpr std::uint32_t OUTGOING_CHUNK_SIZE = 4096;

/// Each message opens with a full header. That costs a few bytes, and lets any thread encode one without shared state.
Bytes encodeChunks(const RtmpMessage& message);

/// Puts messages together from chunks.
class ChunkReader {
public:
    /// `limit` bounds the size of one message, and that of all unfinished ones together.
    explicit ChunkReader(std::size_t limit) : _limit(limit) {}

    void setLimit(std::size_t limit) { _limit = limit; }
    /// What the messages that are not yet whole hold so far.
    std::size_t unfinishedBytes() const { return _unfinishedBytes; }

    /// Consumes `input` up to the end of the next message. Without one, it leaves at most an incomplete header.
    /// Obeys "set chunk size" and "abort" itself. Throws `WireError`.
    std::optional<RtmpMessage> read(ByteReader& input);

private:
    struct ChunkStream {
        RtmpMessage message;
        std::uint32_t length = 0;
        std::uint32_t timeField = 0;
        bool extendedTime = false;
    };

    bool readHeader(ByteReader& input);
    void readMessageHeader(ByteReader& input, int format, ChunkStream& stream) const;
    RtmpMessage takeMessage(ChunkStream& stream);
    void obey(const RtmpMessage& message);

    std::size_t _limit;
    std::size_t _unfinishedBytes = 0;
    std::uint32_t _chunkSize = 128;
    std::map<std::uint32_t, ChunkStream> _streams;
    std::optional<std::uint32_t> _current;
    std::size_t _leftInChunk = 0;
};

} // namespace qb
