/*
 * Turns commands and messages into chunks for one client's socket, and matches the client's
 * answers to the handlers waiting for them. `invoke` numbers a call and stores its handler in
 * `_calls`, `settle` takes it out when the answer comes, and `abandonCalls` fails what is left.
 * The mutex guards that table, its counter and `_ended`, and is released before a handler runs, so
 * a handler may call `invoke` again.
 */
#include "service/channel/channel_connection.h"

#include "service/channel/channel_rules.h"
#include "service/channel/channel_socket.h"
#include "wire/rtmp/chunks.h"

#include <atomic>

namespace qb::service {

namespace {

constexpr std::size_t MAX_UNANSWERED_CALLS = 1024;

std::atomic<std::uint64_t> lastId = 0;

} // namespace

ChannelConnection::ChannelConnection(std::shared_ptr<ChannelSocket> socket, ChannelLogin login, Id userId,
                                     ObjectEncoding encoding)
    : _id(++lastId), _socket(std::move(socket)), _login(std::move(login)), _userId(userId), _encoding(encoding) {}

const std::string& ChannelConnection::address() const {
    return _socket->address();
}

bool ChannelConnection::isChannel() const {
    return _login.application == CHANNEL_APPLICATION && !_login.proof.empty();
}

void ChannelConnection::invoke(const std::string& operation, const std::vector<Value>& arguments,
                               AnswerHandler onAnswer) {
    // Without a handler nothing is recorded, so neither the limit nor `_ended` holds such a
    // command back.
    RtmpCommand command{operation, Value(arguments)};
    if (!onAnswer)
        return send(command);
    std::unique_lock lock(_mutex);
    // With 1024 calls open, the next one fails at once and is not sent.
    if (_ended || _calls.size() >= MAX_UNANSWERED_CALLS) {
        lock.unlock();
        return onAnswer(std::nullopt);
    }
    command.transaction = ++_lastTransaction;
    // Sent under the lock, which `settle` needs too: even an immediate answer finds its handler
    // stored.
    send(command);
    _calls.emplace(command.transaction, std::move(onAnswer));
}

ChannelConnection::Invocation ChannelConnection::invocation(const std::string& operation,
                                                            const std::vector<Value>& arguments,
                                                            ObjectEncoding encoding) {
    return std::make_shared<const Bytes>(encodeChunks(RtmpCommand{operation, Value(arguments)}.toMessage(encoding)));
}

void ChannelConnection::sendInvocations(std::span<const Invocation> invocations, bool mayWait) {
    // Points into the caller's span, so no reference counts change here.
    std::vector<const Invocation*> addresses;
    addresses.reserve(invocations.size());
    for (const Invocation& invocation : invocations)
        addresses.push_back(&invocation);
    sendInvocations(addresses, mayWait);
}

void ChannelConnection::sendInvocations(std::span<const Invocation* const> invocations, bool mayWait) {
    _socket->write(invocations, mayWait);
}

void ChannelConnection::close() {
    _socket->close();
}

void ChannelConnection::send(const RtmpMessage& message) {
    _socket->write(encodeChunks(message));
}

std::size_t ChannelConnection::queuedBytes() const {
    return _socket->queuedBytes();
}

void ChannelConnection::send(const RtmpCommand& command) {
    send(command.toMessage(_encoding));
}

void ChannelConnection::settle(const RtmpCommand& answer) {
    std::unique_lock lock(_mutex);
    // Extracting makes a handler run once: a repeated or unknown number finds nothing and is
    // ignored.
    const auto call = _calls.extract(answer.transaction);
    lock.unlock();
    if (!call)
        return;
    if (answer.name == RtmpCommand::RESULT)
        call.mapped()(answer.arguments[0]);
    else
        call.mapped()(std::nullopt);
}

void ChannelConnection::abandonCalls() {
    std::unique_lock lock(_mutex);
    // Set under the same lock that empties the table, so a concurrent `invoke` either has its
    // handler taken here or sees the flag and fails at once.
    _ended = true;
    const auto calls = std::exchange(_calls, {});
    lock.unlock();
    for (const auto& [transaction, onAnswer] : calls)
        onAnswer(std::nullopt);
}

} // namespace qb::service
