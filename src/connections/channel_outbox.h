#pragma once

#include "base/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

/// Operations for the channel that wait while it is down. They keep their order and go out once it is up; the owner
/// flushes again when the link is restored.
class ChannelOutbox {
public:
    void queue(std::string operation, std::vector<Value> arguments);
    /// Sends the first `count` that wait, or all of them, when the channel is up; false while it is down.
    bool flush(std::size_t count = SIZE_MAX);
    /// Drops all but the first `count`.
    void keepFirst(std::size_t count);

    bool empty() const { return _waiting.empty(); }
    std::size_t size() const { return _waiting.size(); }

private:
    struct Message {
        std::string operation;
        std::vector<Value> arguments;
    };

    std::vector<Message> _waiting;
};

} // namespace qb
