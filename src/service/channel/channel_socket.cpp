#include "service/channel/channel_socket.h"

#include "service/channel/channel_loop.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace qb::service {

namespace {

/// Past this a client is so far behind that it is dropped; live media falls back to key frames long before.
constexpr std::size_t MAX_QUEUED_BYTES = 16 << 20;
/// Small pieces join the last one queued up to this length, so that a crowd's pushes leave in a few sends rather
/// than one each: every piece used to take a system call of the one loop thread.
constexpr std::size_t JOINED_BYTES = 64 << 10;
/// What a queued piece takes besides its bytes, which the bound counts as well: its place in the queue, and the piece
/// itself once the other connections have sent it. A client that reads nothing would otherwise hold five times the
/// bound in pushes of a few dozen bytes.
constexpr std::size_t PIECE_COST = 128;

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
    const bool wasEmpty = _queue.empty();
    const bool joins =
        _queue.size() > _inFlight && !_queue.back().shared && _queue.back().own.size() + bytes.size() <= JOINED_BYTES;
    if (!admitLocked(bytes.size(), joins ? 0 : 1))
        return;
    if (joins)
        _queue.back().own.insert(_queue.back().own.end(), bytes.begin(), bytes.end());
    else
        _queue.push_back({.shared = nullptr, .own = std::move(bytes)});
    touchLocked(wasEmpty, mayWait);
}

void ChannelSocket::write(std::span<const Piece* const> pieces, bool mayWait) {
    std::size_t size = 0;
    for (const Piece* piece : pieces)
        size += (*piece)->size();
    const std::lock_guard lock(_mutex);
    const bool wasEmpty = _queue.empty();
    if (pieces.empty() || !admitLocked(size, pieces.size()))
        return;
    for (const Piece* piece : pieces)
        _queue.push_back({.shared = *piece, .own = {}});
    touchLocked(wasEmpty, mayWait);
}

bool ChannelSocket::admitLocked(std::size_t size, std::size_t pieces) {
    if (_closing)
        return false;
    if (_queuedBytes + size + (_queue.size() + pieces) * PIECE_COST > MAX_QUEUED_BYTES) {
        closeLocked();
        return false;
    }
    _queuedBytes += size;
    return true;
}

// The loop is told only when the queue was empty, since until it is empty again the loop has the socket in hand, or
// when what may wait is followed by what may not.
void ChannelSocket::touchLocked(bool wasEmpty, bool mayWait) {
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

// Everything queued leaves in one system call, as far as the socket takes it, where each piece used to take one. The
// lock is let go for the call, so that those who queue meanwhile do not wait for the kernel: they add behind the pieces
// being sent, which nothing changes until the call is over, and the loop sends what they added next.
ChannelSocket::Flush ChannelSocket::flush() {
    std::array<iovec, PIECES_AT_ONCE> vector{};
    for (;;) {
        std::size_t pieces = 0;
        if (const Flush offered = offer(vector, pieces); offered != Flush::MORE)
            return offered;
        const msghdr message{.msg_iov = vector.data(), .msg_iovlen = pieces};
        const ssize_t result = ::sendmsg(_descriptor, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (const Flush flushed = sent(result < 0 ? -errno : result); flushed != Flush::MORE)
            return flushed;
    }
}

ChannelSocket::Flush ChannelSocket::offer(std::span<iovec> vector, std::size_t& pieces) {
    const std::lock_guard lock(_mutex);
    if (_descriptor < 0)
        return Flush::LOST;
    if (_queue.empty()) {
        _waiting = false;
        return Flush::DONE;
    }
    _offered = 0;
    _inFlight = 0;
    for (auto piece = _queue.begin(); piece != _queue.end() && _inFlight < std::min(vector.size(), PIECES_AT_ONCE);
         ++piece, ++_inFlight) {
        const ByteView bytes = piece->bytes().subspan(_inFlight == 0 ? _sentOfFirst : 0);
        vector[_inFlight] = {.iov_base = const_cast<std::uint8_t*>(bytes.data()), .iov_len = bytes.size()};
        _offered += bytes.size();
    }
    pieces = _inFlight;
    return Flush::MORE;
}

ChannelSocket::Flush ChannelSocket::sent(long result) {
    const std::lock_guard lock(_mutex);
    _inFlight = 0;
    if (result == -EINTR)
        return Flush::MORE;
    if (result < 0)
        return result == -EAGAIN || result == -EWOULDBLOCK ? Flush::BLOCKED : Flush::LOST;
    _lastProgress = Clock::now();
    _queuedBytes -= static_cast<std::size_t>(result);
    // Empty pieces go with the ones before them.
    for (std::size_t left = static_cast<std::size_t>(result); !_queue.empty();) {
        const std::size_t rest = _queue.front().bytes().size() - _sentOfFirst;
        if (left < rest) {
            _sentOfFirst += left;
            break;
        }
        left -= rest;
        _queue.pop_front();
        _sentOfFirst = 0;
    }
    if (static_cast<std::size_t>(result) < _offered)
        return Flush::BLOCKED;
    if (!_queue.empty())
        return Flush::MORE;
    _waiting = false;
    return Flush::DONE;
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
