#pragma once

#include "wire/bytes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>

namespace qb::service {

/// An accepted TCP connection. One thread reads; any may write, into a queue that a thread of the socket's own empties.
class ChannelSocket {
public:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    ChannelSocket(int descriptor, std::string address);
    ~ChannelSocket();

    /// The client's numeric address.
    const std::string& address() const { return _address; }

    /// Waits for bytes, which stay valid until the next read. None means that the connection or the time has ended.
    ByteView read(Deadline deadline);
    /// A client that lets too much pile up is dropped.
    void write(Bytes bytes);
    std::size_t queuedBytes() const { return _queuedBytes; }

    /// Ends reading, and takes no more to write.
    void close();
    bool closing() const { return _closing; }
    /// For the reading thread, at its end: gives the queue a moment to drain, and lets the connection go.
    void finish();

private:
    void writeQueue();
    bool sendAll(ByteView bytes);
    void closeLocked();

    int _descriptor;
    const std::string _address;
    Bytes _readBuffer;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Bytes> _queue;
    std::atomic<std::size_t> _queuedBytes = 0;
    std::atomic<bool> _closing = false;
    bool _writerDone = false;
    std::thread _writer;
};

} // namespace qb::service
