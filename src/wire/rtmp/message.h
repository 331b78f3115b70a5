#pragma once

#include "wire/amf0.h"
#include "wire/flv.h"

namespace qb {

inline constexpr int DEFAULT_RTMP_PORT = 1935;

enum class RtmpType : std::uint8_t {
    SET_CHUNK_SIZE = 1,
    ABORT = 2,
    ACKNOWLEDGEMENT = 3,
    USER_CONTROL = 4,
    WINDOW_SIZE = 5,
    PEER_BANDWIDTH = 6,
    AUDIO = 8,
    VIDEO = 9,
    DATA_AMF3 = 15,
    COMMAND_AMF3 = 17,
    DATA = 18,
    COMMAND = 20
};

enum class RtmpControlEvent : std::uint16_t { STREAM_BEGIN = 0, BUFFER_LENGTH = 3, PING = 6, PONG = 7 };

/// One RTMP message, whole. Stream 0 is the connection itself.
struct RtmpMessage {
    RtmpType type{};
    std::uint32_t streamId = 0;
    std::uint32_t timestamp = 0;
    Bytes payload;

    /// A protocol message that holds one number.
    static RtmpMessage control(RtmpType type, std::uint32_t number);
    static RtmpMessage control(RtmpControlEvent event, std::uint32_t number);
    static RtmpMessage fromTag(FlvTag tag, std::uint32_t streamId);
    /// Metadata in the form that asks a server to keep it for later players; any other tag as it is.
    static RtmpMessage fromPublishedTag(FlvTag tag, std::uint32_t streamId);

    bool isCommand() const { return type == RtmpType::COMMAND || type == RtmpType::COMMAND_AMF3; }
    bool isTag() const;
    /// Undoes `fromTag` and `fromPublishedTag`.
    FlvTag toTag() &&;
    /// The AMF values of a command or data message, still encoded.
    ByteView values() const;

    bool operator==(const RtmpMessage&) const = default;
};

} // namespace qb
