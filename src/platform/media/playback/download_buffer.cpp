/*
 * Stores a growing download in a temporary file and lets readers wait for bytes that have not
 * arrived yet. The mutex guards the state and the counts, while file access happens outside it at
 * explicit offsets. The first call of `finish` settles the state, and later appends are ignored.
 */
#include "platform/media/playback/download_buffer.h"

#include <unistd.h>

#include <algorithm>

namespace qb {

DownloadBuffer::DownloadBuffer() {
    if (std::FILE* file = std::tmpfile())
        _file.reset(file, std::fclose);
    else
        _state = State::FAILED;
}

void DownloadBuffer::setTotal(int64_t bytes) {
    std::lock_guard lock(_mutex);
    _total = std::max<int64_t>(bytes, 0);
}

void DownloadBuffer::append(std::span<const uint8_t> bytes) {
    if (state() != State::LOADING)
        return;
    // Bytes are counted only once written, so a reader never sees a count that covers unwritten
    // ones. Two appends at once would take the same offset, so there may be only one writer.
    if (pwrite(fileno(_file.get()), bytes.data(), bytes.size(), loaded()) != std::ssize(bytes))
        return finish(State::FAILED);
    std::lock_guard lock(_mutex);
    _loaded += std::ssize(bytes);
    _changed.notify_all();
}

void DownloadBuffer::finish(State state) {
    std::lock_guard lock(_mutex);
    if (_state != State::LOADING)
        return;
    _state = state;
    if (state == State::COMPLETE)
        _total = _loaded;
    _changed.notify_all();
}

DownloadBuffer::State DownloadBuffer::state() {
    std::lock_guard lock(_mutex);
    return _state;
}

int64_t DownloadBuffer::loaded() {
    std::lock_guard lock(_mutex);
    return _loaded;
}

int64_t DownloadBuffer::total() {
    std::lock_guard lock(_mutex);
    return _total;
}

std::optional<size_t> DownloadBuffer::read(int64_t offset, std::span<uint8_t> into,
                                           const std::function<bool()>& giveUp) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return offset < _loaded || _state != State::LOADING || giveUp(); });
    // Bytes that did arrive can still be read after a failure.
    if (offset >= _loaded)
        return _state == State::COMPLETE ? std::optional<size_t>(0) : std::nullopt;
    const size_t count = std::min(into.size(), size_t(_loaded - offset));
    lock.unlock();
    const ssize_t read = pread(fileno(_file.get()), into.data(), count, offset);
    return read > 0 ? std::optional(size_t(read)) : std::nullopt;
}

void DownloadBuffer::wake() {
    // The lock keeps a wake from falling between a reader's question to `giveUp` and its sleep,
    // where it would be lost.
    std::lock_guard lock(_mutex);
    _changed.notify_all();
}

} // namespace qb
