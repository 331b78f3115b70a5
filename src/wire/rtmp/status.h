/*
 * Holds an RTMP status as a code and a description, with constants for known codes. The code
 * travels as text, so one that has no constant here passes through `fromRecord` and `toRecord`
 * unchanged, with the level "status".
 */
#pragma once

#include "base/value.h"

namespace qb {

/// What happened to an RTMP connection or stream.
struct RtmpStatus {
    static constexpr std::string_view CONNECT_SUCCESS = "NetConnection.Connect.Success";
    static constexpr std::string_view CONNECT_FAILED = "NetConnection.Connect.Failed";
    static constexpr std::string_view CONNECT_REJECTED = "NetConnection.Connect.Rejected";
    static constexpr std::string_view CONNECT_CLOSED = "NetConnection.Connect.Closed";
    static constexpr std::string_view CALL_FAILED = "NetConnection.Call.Failed";
    static constexpr std::string_view PUBLISH_START = "NetStream.Publish.Start";
    static constexpr std::string_view PUBLISH_BAD_NAME = "NetStream.Publish.BadName";
    static constexpr std::string_view UNPUBLISH_SUCCESS = "NetStream.Unpublish.Success";
    static constexpr std::string_view PLAY_START = "NetStream.Play.Start";
    static constexpr std::string_view PLAY_STOP = "NetStream.Play.Stop";
    static constexpr std::string_view PLAY_FAILED = "NetStream.Play.Failed";
    static constexpr std::string_view PLAY_STREAM_NOT_FOUND = "NetStream.Play.StreamNotFound";
    static constexpr std::string_view PLAY_UNPUBLISH_NOTIFY = "NetStream.Play.UnpublishNotify";

    // A copy of its own, so the view given to the constructor need not outlive the call.
    std::string code;
    std::string description;

    // Explicit, so that a bare code in a string does not turn into a status unasked.
    explicit RtmpStatus(std::string_view code, std::string description = {});

    /// The record of the wire, whose `level` follows from the code.
    Value toRecord() const;
    static RtmpStatus fromRecord(const Value& record);
};

} // namespace qb
