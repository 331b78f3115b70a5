/*
 * Converts between `Value` trees and runs of AMF0 bytes. Reading and writing each branch on one
 * marker byte, or on the value's kind, and recurse through records and lists. Either side can hand
 * a value over to the AMF3 reader or writer that it holds, which works on the same bytes. One
 * reader or writer serves a whole run, since the tables that references count into carry over from
 * value to value.
 */
#include "wire/amf0.h"

namespace qb {

namespace {

// The numbers are spelled out because the sequence has gaps: 4 and 14 are not listed, so
// `readCompound` rejects them as unknown.
enum Marker : std::uint8_t {
    NUMBER = 0,
    BOOLEAN = 1,
    STRING = 2,
    OBJECT = 3,
    NULL_VALUE = 5,
    UNDEFINED = 6,
    REFERENCE = 7,
    ASSOCIATIVE_ARRAY = 8,
    OBJECT_END = 9,
    STRICT_ARRAY = 10,
    DATE = 11,
    LONG_STRING = 12,
    UNSUPPORTED = 13,
    XML_DOCUMENT = 15,
    TYPED_OBJECT = 16,
    SWITCH_TO_AMF3 = 17
};

} // namespace

Bytes encodeAmf0(const std::vector<Value>& values, ObjectEncoding encoding) {
    Bytes bytes;
    Amf0Writer writer(bytes, encoding);
    for (const Value& value : values)
        writer.write(value);
    return bytes;
}

std::vector<Value> decodeAmf0(ByteView bytes) {
    ByteReader input(bytes);
    AmfBudget budget(bytes.size());
    Amf0Reader reader(input, budget);
    std::vector<Value> values;
    while (!input.atEnd())
        values.push_back(reader.read());
    return values;
}

Value Amf0Reader::read() {
    _budget.chargeValue();
    switch (const std::uint8_t marker = _input.u8()) {
    case NUMBER:
        return _input.f64();
    case BOOLEAN:
        return _input.u8() != 0;
    case STRING:
        return readText(_input.u16());
    case LONG_STRING:
    case XML_DOCUMENT:
        return readText(_input.u32());
    case NULL_VALUE:
        return nullptr;
    case UNDEFINED:
    case UNSUPPORTED:
        return {};
    case REFERENCE:
        return _budget.refer(_objects, _input.u16());
    // What follows is numbered in the AMF3 reader's own tables, not in `_objects`.
    case SWITCH_TO_AMF3:
        return _amf3.read();
    case DATE: {
        // A date skips `define`, so it takes no number that a later `REFERENCE` could count.
        const Date date(_input.f64());
        _input.u16(); // a time zone, which the format reserves
        return date;
    }
    default:
        // Records and lists are read through `define` with the same table that `refer` looks in,
        // which is how a later `REFERENCE` finds them.
        return _budget.define(_objects, [&] { return readCompound(marker); });
    }
}

// Keys and class names come through here too, so they count against the budget like any text.
std::string Amf0Reader::readText(std::size_t length) {
    return _budget.chargeText(asText(_input.take(length)));
}

Value Amf0Reader::readCompound(std::uint8_t marker) {
    if (marker == OBJECT || marker == TYPED_OBJECT)
        return readRecord(marker == OBJECT ? "" : readText(_input.u16()));
    if (marker != STRICT_ARRAY && marker != ASSOCIATIVE_ARRAY)
        throw WireError("unknown AMF0 type");
    Value list = Value::list();
    // Both kinds of array carry this count, so it must be consumed even where it goes unused. Left
    // unread, a count of 3 (00 00 00 03) would look like an empty key followed by a byte that is
    // not `OBJECT_END`.
    std::uint32_t count = _input.u32();
    // Writers do not keep to the count of an associative array.
    if (marker == ASSOCIATIVE_ARRAY)
        fillList(list, readFields());
    else
        while (count-- > 0)
            list.push(read());
    return list;
}

Value Amf0Reader::readRecord(std::string alias) {
    Value record = Value::record();
    record.setAlias(std::move(alias));
    for (auto& [key, value] : readFields())
        record.set(key, std::move(value));
    return record;
}

std::vector<Value::Field> Amf0Reader::readFields() {
    std::vector<Value::Field> fields;
    // The bytes 00 01 61 01 01 00 00 09 give one field, `a` = true: a key of length 1, a boolean,
    // then the empty key and the end marker.
    for (std::string key = readText(_input.u16()); !key.empty(); key = readText(_input.u16()))
        fields.emplace_back(std::move(key), read());
    if (_input.u8() != OBJECT_END)
        throw WireError("an object does not end");
    return fields;
}

void Amf0Writer::write(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::UNDEFINED:
        return _output.u8(UNDEFINED);
    case Value::Kind::NULL_VALUE:
        return _output.u8(NULL_VALUE);
    case Value::Kind::FLAG:
        _output.u8(BOOLEAN);
        return _output.u8(value.truthy());
    case Value::Kind::NUMBER:
        _output.u8(NUMBER);
        return _output.f64(value.toNumber());
    case Value::Kind::TEXT:
        return writeText(value.text());
    default:
        break;
    }
    // Plain values have already returned above, so they stay AMF0 under either encoding. A value
    // object gets no further than the AMF3 writer, which throws for it.
    if (_encoding == ObjectEncoding::AMF3 || value.isBytes() || value.isObject()) {
        _output.u8(SWITCH_TO_AMF3);
        return _amf3.write(value);
    }
    if (!value.isDate())
        return writeCompound(value);
    _output.u8(DATE);
    _output.f64(value.toNumber());
    _output.u16(0);
}

// The list itself never switches format, but its items go through `write`, so under `AMF3` a
// record among them does.
void Amf0Writer::writeList(const std::vector<Value>& items) {
    _output.u8(STRICT_ARRAY);
    _output.u32(static_cast<std::uint32_t>(items.size()));
    for (const Value& item : items)
        write(item);
}

void Amf0Writer::writeText(const std::string& text) {
    // The limit counts bytes, not characters: 65535 still fit the short form, 65536 take the long
    // one.
    if (text.size() <= UINT16_MAX) {
        _output.u8(STRING);
        return _output.shortText(text);
    }
    _output.u8(LONG_STRING);
    _output.u32(static_cast<std::uint32_t>(text.size()));
    _output.append(asBytes(text));
}

// Shared values are written out each time, since few RTMP programs read AMF0 references. A cycle meets the depth limit.
void Amf0Writer::writeCompound(const Value& value) {
    // Counts the records and lists open on the current path, not all those written: siblings do
    // not add up, as each lowers the depth again when it is done.
    if (++_depth > MAX_AMF_DEPTH)
        throw WireError("a value is nested too deeply, or contains itself");
    if (value.isRecord()) {
        _output.u8(value.alias().empty() ? OBJECT : TYPED_OBJECT);
        if (!value.alias().empty())
            _output.shortText(value.alias());
        writeFields(value.fields());
    } else if (value.fields().empty()) {
        // Only a list without named fields fits a strict array, which has no place for keys.
        writeList(value.items());
    } else {
        const std::vector<Value::Field> entries = value.entries();
        _output.u8(ASSOCIATIVE_ARRAY);
        _output.u32(static_cast<std::uint32_t>(entries.size()));
        writeFields(entries);
    }
    --_depth;
}

void Amf0Writer::writeFields(const std::vector<Value::Field>& fields) {
    for (const auto& [key, value] : fields) {
        // The empty name ends the fields, so the format has no place for it.
        if (key.empty())
            continue;
        _output.shortText(key);
        write(value);
    }
    // Written even when there are no fields: `readFields` stops only at these three bytes, 00 00
    // 09.
    _output.shortText("");
    _output.u8(OBJECT_END);
}

} // namespace qb
