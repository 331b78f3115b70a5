#pragma once

#include "wire/rtmp/message.h"
#include "wire/rtmp/status.h"

namespace qb {

/// A call in either direction, or the answer to one.
struct RtmpCommand {
    static constexpr const char* CONNECT = "connect";
    static constexpr const char* CREATE_STREAM = "createStream";
    static constexpr const char* DELETE_STREAM = "deleteStream";
    static constexpr const char* CLOSE_STREAM = "closeStream";
    static constexpr const char* PUBLISH = "publish";
    static constexpr const char* PLAY = "play";
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* SEEK = "seek";
    static constexpr const char* RECEIVE_AUDIO = "receiveAudio";
    static constexpr const char* RECEIVE_VIDEO = "receiveVideo";
    static constexpr const char* ON_STATUS = "onStatus";
    static constexpr const char* RESULT = "_result";
    static constexpr const char* FAULT = "_error";
    /// Of the introduction service: given a peer identity, answers its `address` and `port`, or null.
    static constexpr const char* LOCATE_PEER = "locatePeer";

    std::string name;
    Value arguments = Value::list();
    std::uint32_t streamId = 0;
    /// Pairs a call with its answer; 0 asks for none.
    std::uint32_t transaction = 0;
    /// Null, except in "connect" and its answer.
    Value properties = nullptr;

    static RtmpCommand status(std::uint32_t streamId, std::string_view code);
    RtmpCommand result(Value value) const;
    RtmpCommand fault(const RtmpStatus& status) const;
    bool isAnswer() const { return name == RESULT || name == FAULT; }

    /// Both throw `WireError`.
    RtmpMessage toMessage(ObjectEncoding encoding = ObjectEncoding::AMF0) const;
    static RtmpCommand fromMessage(const RtmpMessage& message);
};

} // namespace qb
