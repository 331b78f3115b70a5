#include "wire/remoting.h"

namespace qb {

namespace {

constexpr const char* RESULT_SUFFIX = "/onResult";
constexpr const char* FAULT_SUFFIX = "/onStatus";
constexpr const char* NO_RESPONSE = "null";

void writeCount(ByteWriter& output, std::size_t count) {
    if (count > UINT16_MAX)
        throw WireError("too many entries for one envelope");
    output.u16(static_cast<std::uint16_t>(count));
}

void writeBody(ByteWriter& output, const Value& value, ObjectEncoding encoding, bool isArguments) {
    Bytes body;
    Amf0Writer writer(body, encoding);
    if (isArguments)
        writer.writeList(value.items());
    else
        writer.write(value);
    output.u32(static_cast<std::uint32_t>(body.size()));
    output.append(body);
}

Value readBody(ByteReader& input, AmfBudget& budget) {
    input.u32(); // its length, which a writer may leave unknown
    return Amf0Reader(input, budget).read();
}

} // namespace

RemotingMessage RemotingMessage::call(std::string method, unsigned number, const std::vector<Value>& arguments) {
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
        writeBody(output, header.value, packet.encoding, false);
    }
    writeCount(output, packet.messages.size());
    for (const RemotingMessage& message : packet.messages) {
        output.shortText(message.target);
        output.shortText(message.response);
        writeBody(output, message.body, packet.encoding, message.response != NO_RESPONSE && message.body.isList());
    }
    return bytes;
}

RemotingPacket decodeRemoting(ByteView bytes) {
    ByteReader input(bytes);
    AmfBudget budget(bytes.size());
    RemotingPacket packet{.encoding = static_cast<ObjectEncoding>(input.u16())};
    if (packet.encoding != ObjectEncoding::AMF0 && packet.encoding != ObjectEncoding::AMF3)
        throw WireError("not a remoting envelope");
    for (unsigned count = input.u16(); count > 0; --count)
        packet.headers.push_back({input.shortText(), input.u8() != 0, readBody(input, budget)});
    for (unsigned count = input.u16(); count > 0; --count)
        packet.messages.push_back({input.shortText(), input.shortText(), readBody(input, budget)});
    return packet;
}

} // namespace qb
