#include "service/channel/channel_socket.h"

#include "service/channel/channel_loop.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qb::service {

namespace {

/// Past this a client is so far behind that it is dropped; live media falls back to key frames long before.
constexpr std::size_t MAX_QUEUED_BYTES = 16 << 20;
/// Small pieces join the last one queued up to this length, so that a crowd's pushes leave in a few sends rather
/// than one each: every piece used to take a system call of the one loop thread.
constexpr std::size_t JOINED_BYTES = 64 << 10;

struct SocketOption {
    int level;
    int name;
    int value;
};

constexpr SocketOption OPTIONS[] = {
    {IPPROTO_TCP, TCP_NODELAY, 1},
    // A backlog should grow in our queue, where it makes frames drop, and not in the kernel, where it only delays them.
    {IPPROTO_TCP, TCP_NOTSENT_LOWAT, 128 << 10},
    // A client whose machine vanishes is noticed within a minute.
    {SOL_SOCKET, SO_KEEPALIVE, 1},
    {IPPROTO_TCP, TCP_KEEPIDLE, 15},
    {IPPROTO_TCP, TCP_KEEPINTVL, 5},
    {IPPROTO_TCP, TCP_USER_TIMEOUT, 60'000},
};

} // namespace

ChannelSocket::ChannelSocket(ChannelLoop& loop, int descriptor, std::string address)
    : _loop(loop), _descriptor(descriptor), _address(std::move(address)) {
    for (const SocketOption& option : OPTIONS)
        ::setsockopt(_descriptor, option.level, option.name, &option.value, sizeof option.value);
}

ChannelSocket::~ChannelSocket() {
    release();
}

void ChannelSocket::write(Bytes bytes, bool mayWait) {
    const std::lock_guard lock(_mutex);
    if (_closing)
        return;
    if (_queuedBytes + bytes.size() > MAX_QUEUED_BYTES)
        return closeLocked();
    const bool wasEmpty = _queue.empty();
    _queuedBytes += bytes.size();
    if (!wasEmpty && _queue.back().size() + bytes.size() <= JOINED_BYTES)
        _queue.back().insert(_queue.back().end(), bytes.begin(), bytes.end());
    else
        _queue.push_back(std::move(bytes));
    if (wasEmpty)
        _lastProgress = Clock::now();
    if (wasEmpty && mayWait) {
        _waiting = true;
        _loop.touchSoon(weak_from_this());
    } else if (wasEmpty || (_waiting && !mayWait)) {
        _waiting = false;
        _loop.touch(weak_from_this());
    }
}

void ChannelSocket::close() {
    const std::lock_guard lock(_mutex);
    closeLocked();
}

// The loop is told while the lock is held, so that once every socket is closed, none of them reaches for the loop.
void ChannelSocket::closeLocked() {
    if (_closing.exchange(true))
        return;
    _loop.touch(weak_from_this());
}

void ChannelSocket::notifyLoop() {
    const std::lock_guard lock(_mutex);
    if (!_closing)
        _loop.touch(weak_from_this());
}

ChannelSocket::Flush ChannelSocket::flush() {
    const std::lock_guard lock(_mutex);
    while (!_queue.empty() && _descriptor >= 0) {
        const ByteView rest = ByteView(_queue.front()).subspan(_sentOfFirst);
        const ssize_t count = ::send(_descriptor, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? Flush::BLOCKED : Flush::LOST;
        _lastProgress = Clock::now();
        _queuedBytes -= static_cast<std::size_t>(count);
        _sentOfFirst += static_cast<std::size_t>(count);
        if (_sentOfFirst == _queue.front().size()) {
            _queue.pop_front();
            _sentOfFirst = 0;
        }
    }
    _waiting = false;
    return _descriptor >= 0 ? Flush::DONE : Flush::LOST;
}

ChannelSocket::Clock::time_point ChannelSocket::lastProgress() const {
    const std::lock_guard lock(_mutex);
    return _lastProgress;
}

void ChannelSocket::release() {
    const std::lock_guard lock(_mutex);
    _closing = true;
    if (_descriptor < 0)
        return;
    if (!_queue.empty()) {
        const linger abort{.l_onoff = 1, .l_linger = 0};
        ::setsockopt(_descriptor, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    _queue.clear();
    _queuedBytes = 0;
    ::close(std::exchange(_descriptor, -1));
}

} // namespace qb::service
