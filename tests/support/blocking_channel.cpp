/*
 * Speaks the client's side of RTMP over a blocking socket, on the caller's own thread. `ask` and
 * `next` read until the awaited answer or the named message is there. `readMore` passes the bytes
 * to the session and each command that comes out to `keep`, which sorts it into the awaited
 * answer, the queues by name and the invocations left unanswered. Between such calls nothing is
 * read, so what the service pushes stays in the socket until then.
 */
#include "support/blocking_channel.h"

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>

namespace qb::test {
namespace {

// The limit of one wait in `readMore`, two minutes; it starts afresh with each read.
constexpr int PATIENCE_MS = 120'000;
constexpr std::size_t LARGEST_MESSAGE = 8 << 20;

} // namespace

BlockingChannel::BlockingChannel(int port, const std::string& host)
    : _rtmp(RtmpSession::Role::CLIENT, LARGEST_MESSAGE, [this](const Bytes& bytes) { send(bytes); }) {
    // No name is looked up, so `localhost` throws below. The family is left open, and the socket
    // takes that of the address found.
    const addrinfo hints{.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        throw std::runtime_error("Not an address: " + host);
    // Frees the list also when the connection is refused below.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> address(found, ::freeaddrinfo);
    _socket = service::Descriptor(::socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::connect(_socket.get(), address->ai_addr, address->ai_addrlen) != 0)
        throw std::runtime_error("The channel's port is closed");
    const int on = 1;
    ::setsockopt(_socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The session sends through `_socket`, so it starts only once that is connected.
    _rtmp.start();
    while (!_rtmp.ready() && readMore()) {
    }
}

bool BlockingChannel::connect(const std::string& application, const std::vector<Value>& arguments,
                              const Value& properties) {
    Value sent = properties.clone();
    sent.set("app", application);
    sent.set("objectEncoding", 3);
    return ask({.name = RtmpCommand::CONNECT, .arguments = arguments, .properties = sent}).has_value();
}

std::optional<Value> BlockingChannel::call(const std::string& operation, const std::vector<Value>& arguments) {
    return ask({operation, arguments});
}

// Whatever its answer, it comes after all that was sent before.
void BlockingChannel::catchUp() {
    call("getUserStatus", {0});
}

void BlockingChannel::answerWith(const std::string& operation, const Value& result) {
    _answers[operation] = result;
}

bool BlockingChannel::answerOldest(const std::string& operation, const Value& result) {
    std::deque<std::uint32_t>& waiting = _unanswered[operation];
    if (waiting.empty())
        return false;
    send(encodeChunks(RtmpCommand{.transaction = waiting.front()}.result(result).toMessage()));
    waiting.pop_front();
    return true;
}

// One call is awaited at a time. `_answer` is emptied before sending, and `keep` fills it only for
// the newest transaction: while call 3 waits, a late answer to call 2 goes to `UNAWAITED_ANSWER`.
std::optional<Value> BlockingChannel::ask(RtmpCommand command) {
    command.transaction = ++_lastTransaction;
    _answer.reset();
    send(encodeChunks(command.toMessage()));
    while (!_answer && readMore()) {
    }
    if (!_answer || _answer->name == RtmpCommand::FAULT)
        return std::nullopt;
    return _answer->arguments[0];
}

Value BlockingChannel::next(const std::string& name) {
    // The reference stays good while `keep` adds queues for other names, since a map's insertions
    // move no element.
    std::deque<Value>& waiting = _received[name];
    while (waiting.empty()) {
        if (!readMore())
            throw std::runtime_error("The channel ended before " + name);
    }
    const Value oldest = waiting.front();
    waiting.pop_front();
    return oldest;
}

std::vector<Value> BlockingChannel::takeAll(const std::string& name) {
    // Takes only what has been read already; `_order` keeps the names.
    const std::deque<Value> all = std::exchange(_received[name], {});
    return {all.begin(), all.end()};
}

// MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising SIGPIPE,
// which would end the test process.
void BlockingChannel::send(const Bytes& bytes) {
    ::send(_socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

bool BlockingChannel::readMore() {
    pollfd readable{_socket.get(), POLLIN, 0};
    if (::poll(&readable, 1, PATIENCE_MS) <= 0)
        throw std::runtime_error("Nothing came on the channel");
    std::uint8_t bytes[16384];
    const ssize_t count = ::read(_socket.get(), bytes, sizeof bytes);
    if (count <= 0)
        return false;
    _rtmp.receive({bytes, static_cast<std::size_t>(count)});
    // One read may complete several messages or none, so the session is emptied before the next.
    while (const std::optional<RtmpMessage> message = _rtmp.next()) {
        if (message->isCommand())
            keep(RtmpCommand::fromMessage(*message));
    }
    return true;
}

void BlockingChannel::keep(const RtmpCommand& command) {
    const Value& record = command.arguments[0];
    // An answer to anything but the latest call is kept, so that a test sees what should not have come.
    if (command.isAnswer() && command.transaction == _lastTransaction && !_answer)
        return void(_answer = command);
    if (command.isAnswer()) {
        _received[UNAWAITED_ANSWER].push_back(record);
        return void(_order.emplace_back(UNAWAITED_ANSWER));
    }
    // As a client does, which tells the service that a push has reached it.
    if (command.name == "serverNotifier" && command.transaction != 0)
        send(encodeChunks(command.result(Value()).toMessage()));
    // Transaction 0 asks for no answer. Answered or not, the record is also queued below, where
    // `next` finds it.
    if (const auto answer = _answers.find(command.name); answer != _answers.end() && command.transaction != 0)
        send(encodeChunks(command.result(answer->second).toMessage()));
    else if (command.name != "serverNotifier" && command.transaction != 0)
        _unanswered[command.name].push_back(command.transaction);
    std::string name;
    Value kept = record;
    // A push is filed by what its record says: a `dataChangeNotifier` under its `type`, with only
    // its `data`, and another under its `notification`, whole.
    if (command.name != "serverNotifier") {
        name = command.name == "notificationFromOthers" ? "relay" : command.name;
    } else if (record["notification"].text() == "dataChangeNotifier") {
        name = record["type"].text();
        kept = record["data"];
    } else {
        name = record["notification"].text();
    }
    _received[name].push_back(kept);
    _order.push_back(std::move(name));
}

} // namespace qb::test
