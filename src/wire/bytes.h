#pragma once

#include "base/value.h"

#include <span>
#include <stdexcept>

/// Reading and writing bytes in network order.
namespace qb {

using ByteView = std::span<const std::uint8_t>;

/// Input that breaks its format or our limits, or a value that the format cannot carry.
struct WireError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline ByteView asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view asText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Walks over bytes that it does not own. Reading past their end throws `WireError`.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : _rest(bytes) {}

    bool atEnd() const { return _rest.empty(); }
    std::size_t remaining() const { return _rest.size(); }
    ByteView rest() const { return _rest; }

    ByteView take(std::size_t count);
    std::uint8_t u8() { return take(1)[0]; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(whole(2)); }
    std::uint32_t u24() { return static_cast<std::uint32_t>(whole(3)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(whole(4)); }
    double f64();
    /// A text behind its 16-bit length.
    std::string shortText() { return std::string(asText(take(u16()))); }

private:
    std::uint64_t whole(std::size_t width);

    ByteView _rest;
};

/// Appends to bytes that it does not own.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& target) : _target(target) {}

    void append(ByteView bytes) { _target.insert(_target.end(), bytes.begin(), bytes.end()); }
    void u8(std::uint8_t number) { _target.push_back(number); }
    void u16(std::uint16_t number) { whole(number, 2); }
    void u24(std::uint32_t number) { whole(number, 3); }
    void u32(std::uint32_t number) { whole(number, 4); }
    void f64(double number);
    void shortText(std::string_view text);
    /// How many bytes the target holds.
    std::size_t size() const { return _target.size(); }

private:
    void whole(std::uint64_t number, int width);

    Bytes& _target;
};

} // namespace qb
