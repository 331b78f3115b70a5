// The bytes of a download, kept in a nameless temporary file: the main thread appends while a decoding thread reads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace qb {

class DownloadBuffer {
public:
    enum class State { LOADING, COMPLETE, NOT_FOUND, FAILED };

    DownloadBuffer();

    void setTotal(int64_t bytes);
    void append(std::span<const uint8_t> bytes);
    void finish(State state);

    State state();
    int64_t loaded();
    /// 0 until the size is known.
    int64_t total();

    /// Waits for bytes at the offset, and tells how many it read: 0 at the end, nothing after a failure or when
    /// `giveUp` says so. That is asked at the start and after each `wake`.
    std::optional<size_t> read(int64_t offset, std::span<uint8_t> into, const std::function<bool()>& giveUp);
    void wake();

private:
    std::shared_ptr<std::FILE> _file;
    std::mutex _mutex;
    std::condition_variable _changed;
    State _state = State::LOADING;
    int64_t _loaded = 0;
    int64_t _total = 0;
};

} // namespace qb
