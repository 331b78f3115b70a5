/*
 * Turns a packet of headers and messages into the bytes of one envelope, and back. Both directions
 * go through the same order: encoding, counted headers, counted messages, each with a body that
 * has its length in front. An answer finds its call by address alone: resultOf and faultOf append
 * a suffix to the call's response, and isResultOf and isFaultOf compare with the same text.
 */
#include "wire/remoting.h"

namespace qb {

namespace {

constexpr const char* RESULT_SUFFIX = "/onResult";
constexpr const char* FAULT_SUFFIX = "/onStatus";
constexpr const char* NO_RESPONSE = "null";

// The envelope has 16 bits for a count. Without the check the cast would cut 65536 down to 0, and
// the entries would no longer match their count.
void writeCount(ByteWriter& output, std::size_t count) {
    if (count > UINT16_MAX)
        throw WireError("too many entries for one envelope");
    output.u16(static_cast<std::uint16_t>(count));
}

// Straight into the envelope, its length written in front once it is known.
void writeBody(Bytes& bytes, const Value& value, ObjectEncoding encoding, bool isArguments) {
    // An offset, not a pointer, because the bytes may move as they grow. The four zeros hold the
    // place of the length, which then goes in with its high byte first: 258 becomes 0, 0, 1, 2.
    const std::size_t start = bytes.size();
    ByteWriter(bytes).u32(0);
    Amf0Writer writer(bytes, encoding);
    if (isArguments)
        writer.writeList(value.items());
    else
        writer.write(value);
    const std::size_t length = bytes.size() - start - 4;
    for (int byte = 0; byte < 4; ++byte)
        bytes[start + byte] = static_cast<std::uint8_t>(length >> (8 * (3 - byte)));
}

Value readBody(ByteReader& input, AmfBudget& budget) {
    // The length is read only to step over it; where the value ends comes from decoding it.
    input.u32(); // its length, which a writer may leave unknown
    return Amf0Reader(input, budget).read();
}

} // namespace

RemotingMessage RemotingMessage::call(std::string method, unsigned number, const std::vector<Value>& arguments) {
    // Call number 1 gets the response "/1", so its result comes to "/1/onResult" and its fault to
    // "/1/onStatus".
    return {std::move(method), "/" + std::to_string(number), Value(arguments)};
}

RemotingMessage RemotingMessage::resultOf(const RemotingMessage& call, Value result) {
    return {call.response + RESULT_SUFFIX, NO_RESPONSE, std::move(result)};
}

RemotingMessage RemotingMessage::faultOf(const RemotingMessage& call, Value status) {
    return {call.response + FAULT_SUFFIX, NO_RESPONSE, std::move(status)};
}

bool RemotingMessage::isResultOf(const RemotingMessage& call) const {
    return target == call.response + RESULT_SUFFIX;
}

bool RemotingMessage::isFaultOf(const RemotingMessage& call) const {
    return target == call.response + FAULT_SUFFIX;
}

Bytes encodeRemoting(const RemotingPacket& packet) {
    Bytes bytes;
    ByteWriter output(bytes);
    output.u16(static_cast<std::uint16_t>(packet.encoding));
    writeCount(output, packet.headers.size());
    for (const RemotingHeader& header : packet.headers) {
        output.shortText(header.name);
        output.u8(header.mustUnderstand);
        writeBody(bytes, header.value, packet.encoding, false);
    }
    writeCount(output, packet.messages.size());
    for (const RemotingMessage& message : packet.messages) {
        output.shortText(message.target);
        output.shortText(message.response);
        // Only a call's list is written as arguments. An answer, known by its "null" response, may
        // also hold a list, and that is written as an ordinary value.
        writeBody(bytes, message.body, packet.encoding, message.response != NO_RESPONSE && message.body.isList());
    }
    return bytes;
}

RemotingPacket decodeRemoting(ByteView bytes) {
    ByteReader input(bytes);
    // One budget, set by the size of the input, serves all headers and messages together.
    AmfBudget budget(bytes.size());
    RemotingPacket packet{.encoding = static_cast<ObjectEncoding>(input.u16())};
    if (packet.encoding != ObjectEncoding::AMF0 && packet.encoding != ObjectEncoding::AMF3)
        throw WireError("not a remoting envelope");
    // Braces evaluate their parts from left to right, so the reads follow the order of the bytes.
    // The arguments of an ordinary function call would not promise that.
    for (unsigned count = input.u16(); count > 0; --count)
        packet.headers.push_back({input.shortText(), input.u8() != 0, readBody(input, budget)});
    for (unsigned count = input.u16(); count > 0; --count)
        packet.messages.push_back({input.shortText(), input.shortText(), readBody(input, budget)});
    return packet;
}

} // namespace qb
