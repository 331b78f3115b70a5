#pragma once

#include "wire/amf3.h"

/// AMF0, from which any value may switch to AMF3. Faults throw `WireError`, as they do there.
namespace qb {

enum class ObjectEncoding { AMF0 = 0, AMF3 = 3 };

/// A run of values, as RTMP commands and FLV script tags hold them.
Bytes encodeAmf0(const std::vector<Value>& values, ObjectEncoding encoding = ObjectEncoding::AMF0);
std::vector<Value> decodeAmf0(ByteView bytes);

/// Reads values that share their reference tables. An associative array reads as a list with fields.
class Amf0Reader {
public:
    Amf0Reader(ByteReader& input, AmfBudget& budget) : _input(input), _budget(budget), _amf3(input, budget) {}

    Value read();

private:
    std::string readText(std::size_t length);
    Value readCompound(std::uint8_t marker);
    Value readRecord(std::string alias);
    std::vector<Value::Field> readFields();

    ByteReader& _input;
    AmfBudget& _budget;
    AmfBudget::Table _objects;
    Amf3Reader _amf3;
};

/// Writes values. Under `AMF3`, lists, records and dates switch to that format; bytes always do.
class Amf0Writer {
public:
    Amf0Writer(Bytes& target, ObjectEncoding encoding) : _output(target), _encoding(encoding), _amf3(target) {}

    void write(const Value& value);
    /// An AMF0 list under either encoding, as the arguments of a remote call must be.
    void writeList(const std::vector<Value>& items);

private:
    void writeText(const std::string& text);
    void writeCompound(const Value& value);
    void writeFields(const std::vector<Value::Field>& fields);

    ByteWriter _output;
    ObjectEncoding _encoding;
    Amf3Writer _amf3;
    int _depth = 0;
};

} // namespace qb
