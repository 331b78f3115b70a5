// The input is what follows a handshake, and arrives in pieces whose size is its first byte.
#include "wire/rtmp/live_stream.h"
#include "wire/rtmp/session.h"

using namespace qb;

namespace {

constexpr std::size_t LIMIT = 1 << 20;
constexpr std::size_t HANDSHAKE_BYTES = 1 + 2 * 1536;
constexpr std::uint8_t VERSION = 3;

// Takes out all complete messages before the next piece arrives.
void consume(RtmpSession& session, LiveStream& stream) {
    while (std::optional<RtmpMessage> message = session.next()) {
        if (message->isCommand())
            RtmpCommand::fromMessage(*message);
        else
            stream.publish(std::move(*message).toTag());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        ByteReader input({data, size});
        // Gives 1 to 256, never 0, so each turn of the loop consumes input: a first byte of 255
        // makes pieces of 256.
        const std::size_t pieceSize = input.u8() + 1;
        RtmpSession session(RtmpSession::Role::SERVER, LIMIT, [](const Bytes&) {});
        LiveStream stream;
        // 1 + 2 * 1536 = 3073 bytes, each holding VERSION, put the handshake behind the session
        // before the fuzzed bytes begin.
        session.receive(Bytes(HANDSHAKE_BYTES, VERSION));
        while (!input.atEnd()) {
            session.receive(input.take(std::min(pieceSize, input.remaining())));
            consume(session, stream);
        }
    } catch (const WireError&) {
    }
    return 0;
}
