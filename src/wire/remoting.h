#pragma once

#include "wire/amf0.h"

/// The remoting envelope: remote calls and their answers, as the body of an HTTP request or response.
namespace qb {

inline constexpr std::string_view REMOTING_CONTENT_TYPE = "application/x-amf";

struct RemotingHeader {
    std::string name;
    bool mustUnderstand = false;
    Value value;
};

/// A call, or the answer to one.
struct RemotingMessage {
    /// A call's method, or an answer's address: the call's `response` followed by "/onResult" or "/onStatus".
    std::string target;
    /// Where a call's answer goes, such as "/1". An answer has "null".
    std::string response;
    /// A call's list of arguments, or an answer's value.
    Value body;

    static RemotingMessage call(std::string method, unsigned number, const std::vector<Value>& arguments);
    static RemotingMessage resultOf(const RemotingMessage& call, Value result);
    static RemotingMessage faultOf(const RemotingMessage& call, Value status);

    bool isResultOf(const RemotingMessage& call) const;
    bool isFaultOf(const RemotingMessage& call) const;
};

struct RemotingPacket {
    std::vector<RemotingMessage> messages;
    std::vector<RemotingHeader> headers;
    ObjectEncoding encoding = ObjectEncoding::AMF3;
};

/// Both throw `WireError`. `asBytes` and `asText` convert from and to an HTTP body.
Bytes encodeRemoting(const RemotingPacket& packet);
RemotingPacket decodeRemoting(ByteView bytes);

} // namespace qb
