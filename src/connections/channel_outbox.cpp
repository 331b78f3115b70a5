/*
 * Keeps operations in order until the channel is up, then hands them to Channel::send.
 */
#include "connections/channel_outbox.h"

#include "connections/channel.h"

#include <algorithm>

namespace qb {

void ChannelOutbox::queue(std::string operation, std::vector<Value> arguments) {
    _waiting.push_back({std::move(operation), std::move(arguments)});
}

bool ChannelOutbox::flush(std::size_t count) {
    if (!Channel::isUp())
        return false;
    // The count is capped before the cast, so the default SIZE_MAX becomes the number waiting;
    // with 3 waiting and a count of 5, 3 go out.
    const auto ready = _waiting.begin() + static_cast<std::ptrdiff_t>(std::min(count, _waiting.size()));
    std::vector<Message> sent(std::make_move_iterator(_waiting.begin()), std::make_move_iterator(ready));
    // Taken out before sending, so that the queue holds only unsent messages during the sends.
    _waiting.erase(_waiting.begin(), ready);
    for (Message& message : sent)
        Channel::send(message.operation, std::move(message.arguments));
    return true;
}

void ChannelOutbox::keepFirst(std::size_t count) {
    if (count < _waiting.size())
        _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(count), _waiting.end());
}

} // namespace qb
