#pragma once

#include "base/clock.h"
#include "features/viewers/video/net/simple_net_loader.h"

namespace qb {

class NetConnection;
struct RtmpStatus;

/// Opens the stream of a player on the streaming server: the address is the server's application, "/" and the
/// stream's name. The stream plays once the connection is up, and is announced after it started, so its first start
/// is its own: at once. A name that the server does not know yet is asked for again every 5 s, until another status
/// of the stream comes. A connection that fails or drops leaves the loader without a stream.
class RTMPNetLoader : public SimpleNetLoader {
public:
    static constexpr double RETRY_MS = 5000;

    ~RTMPNetLoader() override;

    void setUrl(const std::string& url) override;
    /// Cancels a retry, and closes the stream and the connection.
    void kill() override;

    const Ref<NetConnection>& connection() const { return _connection; }
    bool retrying() const { return _retry.pending(); }

private:
    void connect();
    void createStream();
    void onStatus(const RtmpStatus& status);
    void recconect();

    Ref<NetConnection> _connection;
    std::string _application;
    std::string _streamName;
    DelayedCall _retry;
};

} // namespace qb
