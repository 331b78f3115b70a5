#include "service/channel/channel_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qb::service {

namespace {

constexpr std::size_t READ_SIZE = 64 << 10;
constexpr std::size_t MAX_QUEUED_BYTES = 32 << 20;
constexpr std::chrono::seconds DRAIN_TIME{1};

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

bool awaitInput(int descriptor, std::chrono::steady_clock::time_point deadline) {
    pollfd watched{.fd = descriptor, .events = POLLIN};
    int ready = -1;
    do {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        ready = left.count() > 0 ? ::poll(&watched, 1, static_cast<int>(left.count())) : 0;
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

ChannelSocket::ChannelSocket(int descriptor, std::string address)
    : _descriptor(descriptor), _address(std::move(address)), _readBuffer(READ_SIZE) {
    for (const SocketOption& option : OPTIONS)
        ::setsockopt(_descriptor, option.level, option.name, &option.value, sizeof option.value);
    _writer = std::thread(&ChannelSocket::writeQueue, this);
}

ChannelSocket::~ChannelSocket() {
    if (_writer.joinable())
        finish();
}

ByteView ChannelSocket::read(Deadline deadline) {
    if (_closing || (deadline && !awaitInput(_descriptor, *deadline)))
        return {};
    ssize_t count = -1;
    do
        count = ::recv(_descriptor, _readBuffer.data(), _readBuffer.size(), 0);
    while (count < 0 && errno == EINTR);
    return ByteView(_readBuffer).first(count > 0 ? static_cast<std::size_t>(count) : 0);
}

void ChannelSocket::write(Bytes bytes) {
    const std::lock_guard lock(_mutex);
    if (_closing)
        return;
    if (_queuedBytes + bytes.size() > MAX_QUEUED_BYTES)
        return closeLocked();
    _queuedBytes += bytes.size();
    _queue.push_back(std::move(bytes));
    _changed.notify_all();
}

void ChannelSocket::close() {
    const std::lock_guard lock(_mutex);
    closeLocked();
}

void ChannelSocket::closeLocked() {
    if (_closing.exchange(true))
        return;
    ::shutdown(_descriptor, SHUT_RD);
    _changed.notify_all();
}

void ChannelSocket::finish() {
    std::unique_lock lock(_mutex);
    closeLocked();
    _changed.wait_for(lock, DRAIN_TIME, [this] { return _writerDone; });
    lock.unlock();
    ::shutdown(_descriptor, SHUT_RDWR);
    _writer.join();
    ::close(_descriptor);
}

void ChannelSocket::writeQueue() {
    std::unique_lock lock(_mutex);
    for (bool sent = true; sent;) {
        _changed.wait(lock, [this] { return _closing || !_queue.empty(); });
        if (_queue.empty())
            break;
        const Bytes bytes = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        sent = sendAll(bytes);
        lock.lock();
        _queuedBytes -= bytes.size();
    }
    // A failed write leaves the reading side alone: it may still hold the last calls of a client that has gone.
    _writerDone = true;
    _changed.notify_all();
}

bool ChannelSocket::sendAll(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::send(_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count >= 0)
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        else if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace qb::service
