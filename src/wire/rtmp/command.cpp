/*
 * Converts between commands and the messages that carry them. The payload is a plain run of
 * values: name, transaction, properties, then the arguments up to the end, with no count. Answers
 * take over the stream and transaction of the command they answer, which is how the caller pairs
 * them.
 */
#include "wire/rtmp/command.h"

namespace qb {

RtmpCommand RtmpCommand::status(std::uint32_t streamId, std::string_view code) {
    return {ON_STATUS, Value::list({RtmpStatus(code).toRecord()}), streamId};
}

RtmpCommand RtmpCommand::result(Value value) const {
    return {RESULT, Value::list({std::move(value)}), streamId, transaction};
}

RtmpCommand RtmpCommand::fault(const RtmpStatus& status) const {
    return {FAULT, Value::list({status.toRecord()}), streamId, transaction};
}

RtmpMessage RtmpCommand::toMessage(ObjectEncoding encoding) const {
    RtmpMessage message{RtmpType::COMMAND, streamId};
    if (encoding == ObjectEncoding::AMF3) {
        message.type = RtmpType::COMMAND_AMF3;
        // The AMF3 kind of command opens with a format byte of 0, which RtmpMessage::values()
        // skips on the way back.
        message.payload.push_back(0);
    }
    Amf0Writer writer(message.payload, encoding);
    writer.write(name);
    writer.write(transaction);
    writer.write(properties);
    for (const Value& argument : arguments.items())
        writer.write(argument);
    return message;
}

RtmpCommand RtmpCommand::fromMessage(const RtmpMessage& message) {
    ByteReader input(message.values());
    AmfBudget budget(input.remaining());
    Amf0Reader reader(input, budget);
    const Value name = reader.read();
    if (!name.isText())
        throw WireError("a command has no name");
    // The initializers run in the order written, so this read takes the second value, right after
    // the name.
    RtmpCommand command{.name = name.text(), .streamId = message.streamId, .transaction = reader.read().toUint()};
    // A command may end after its transaction; its properties then stay null and its arguments
    // empty.
    if (!input.atEnd())
        command.properties = reader.read();
    while (!input.atEnd())
        command.arguments.push(reader.read());
    return command;
}

} // namespace qb
