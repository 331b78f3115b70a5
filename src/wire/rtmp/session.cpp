/*
 * Drives one end of an RTMP connection as a state machine over a byte buffer: `receive` stores
 * input and acknowledges it, and `next` takes it apart. The stages run from greeting to echo to
 * messages, and what the protocol has to answer on the way goes out through `_output`. After a
 * `receive`, call `next` until it gives nothing, since one batch of bytes may hold several
 * messages.
 */
#include "wire/rtmp/session.h"

namespace qb {

namespace {

constexpr std::uint8_t VERSION = 3;
constexpr std::size_t HANDSHAKE_SIZE = 1536;
constexpr std::uint32_t OUR_WINDOW = 2'500'000;

/// Zeros where a version could stand ask for the plain handshake, in which the rest is only echoed.
Bytes greeting() {
    Bytes bytes(1 + HANDSHAKE_SIZE);
    bytes[0] = VERSION;
    return bytes;
}

} // namespace

RtmpSession::RtmpSession(Role role, std::size_t limit, Output output)
    : _role(role), _output(std::move(output)), _chunks(limit) {}

void RtmpSession::start() {
    _output(greeting());
}

void RtmpSession::receive(ByteView bytes) {
    // What `next` has read is dropped here rather than there, so one erase serves a whole batch of
    // messages.
    _input.erase(_input.begin(), _input.begin() + static_cast<std::ptrdiff_t>(std::exchange(_consumed, 0)));
    ByteWriter(_input).append(bytes);
    _received += static_cast<std::uint32_t>(bytes.size());
    // Unsigned subtraction stays right when the count wraps: 5 received after 4'294'967'290
    // acknowledged makes 11.
    if (_window > 0 && _received - _acknowledged >= _window) {
        _acknowledged = _received;
        send(RtmpMessage::control(RtmpType::ACKNOWLEDGEMENT, _received));
    }
}

std::optional<RtmpMessage> RtmpSession::next() {
    ByteReader input(ByteView(_input).subspan(_consumed));
    std::optional<RtmpMessage> message = read(input);
    _consumed = _input.size() - input.remaining();
    return message;
}

std::optional<RtmpMessage> RtmpSession::read(ByteReader& input) {
    if (!shakeHands(input))
        return std::nullopt;
    while (std::optional<RtmpMessage> message = _chunks.read(input)) {
        if (message->isCommand() || message->isTag())
            return message;
        answerControl(*message);
    }
    return std::nullopt;
}

bool RtmpSession::shakeHands(ByteReader& input) {
    if (_stage == Stage::GREETING && !input.atEnd() && input.rest()[0] != VERSION)
        throw WireError("not RTMP");
    // More than 1536 bytes means that the version byte and the peer's whole block are there. A
    // server then sends 1537 + 1536 bytes; a client, having greeted in `start`, sends just the
    // echo.
    if (_stage == Stage::GREETING && input.remaining() > HANDSHAKE_SIZE) {
        Bytes answer = _role == Role::SERVER ? greeting() : Bytes();
        ByteWriter(answer).append(input.take(1 + HANDSHAKE_SIZE).subspan(1));
        _output(std::move(answer));
        _stage = Stage::ECHO;
    }
    if (_stage == Stage::ECHO && input.remaining() >= HANDSHAKE_SIZE) {
        input.take(HANDSHAKE_SIZE);
        _stage = Stage::MESSAGES;
        send(RtmpMessage::control(RtmpType::SET_CHUNK_SIZE, OUTGOING_CHUNK_SIZE));
        send(RtmpMessage::control(RtmpType::WINDOW_SIZE, OUR_WINDOW));
    }
    return _stage == Stage::MESSAGES;
}

void RtmpSession::answerControl(const RtmpMessage& message) {
    ByteReader input(message.payload);
    if (message.type == RtmpType::WINDOW_SIZE)
        _window = input.u32();
    else if (message.type == RtmpType::USER_CONTROL && RtmpControlEvent{input.u16()} == RtmpControlEvent::PING)
        send(RtmpMessage::control(RtmpControlEvent::PONG, input.u32()));
}

} // namespace qb
