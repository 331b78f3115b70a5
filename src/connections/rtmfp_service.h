#pragma once

#include "base/event_dispatcher.h"
#include "base/value.h"

namespace qb {

class NetConnection;
class NetStream;
struct RtmpStatus;

/// The client's peer-to-peer connection. It publishes three streams: peers ring on "control", learn of a conference on
/// "info", and probe on "service". It announces `ServiceStatusEvent::CONNECT_SUCCESS` and `CONNECT_FAILED`.
class RTMFPService : public EventDispatcher {
public:
    void init();
    void close();

    /// Empty after `close`.
    const Ref<NetConnection>& connection() const { return _connection; }
    /// This client's peer identity.
    std::string id() const;

    /// Invokes an operation on every peer that plays the info stream.
    void send(const std::string& method, const std::vector<Value>& arguments = {});

    /// Gets the identity of a peer that asks for the control stream, and sets the flag to admit it.
    Callback<const std::string&, bool&> controlPeerConnectHandler;
    /// Called whenever a peer starts playing the info stream.
    Callback<> infoHandler;

private:
    void onStatus(const RtmpStatus& status);
    void publishStreams();
    Ref<NetStream> publish(const std::string& kind, Callback<> onPlayer);
    bool admitsToControl(const std::string& peerID);

    bool _initialized = false;
    Ref<NetConnection> _connection;
    Ref<NetStream> _control;
    Ref<NetStream> _info;
    Ref<NetStream> _service;
};

} // namespace qb
