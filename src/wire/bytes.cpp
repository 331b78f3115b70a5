/*
 * Converts numbers to and from big-endian bytes by shifting, so the host's own byte order plays no
 * part.
 */
#include "wire/bytes.h"

#include <bit>

namespace qb {

ByteView ByteReader::take(std::size_t count) {
    // Checked before anything moves, so a failed read leaves the position as it was.
    if (count > _rest.size())
        throw WireError("the input ends too early");
    const ByteView taken = _rest.first(count);
    _rest = _rest.subspan(count);
    return taken;
}

double ByteReader::f64() {
    return std::bit_cast<double>(whole(8));
}

std::uint64_t ByteReader::whole(std::size_t width) {
    std::uint64_t number = 0;
    for (const std::uint8_t byte : take(width))
        number = number << 8 | byte;
    return number;
}

void ByteWriter::f64(double number) {
    whole(std::bit_cast<std::uint64_t>(number), 8);
}

void ByteWriter::shortText(std::string_view text) {
    if (text.size() > UINT16_MAX)
        throw WireError("a name is too long");
    u16(static_cast<std::uint16_t>(text.size()));
    append(asBytes(text));
}

// Writes the highest byte first: 0x0102 at width 2 gives 01, then 02. Bits above the width are
// dropped, which `u24` callers can rely on.
void ByteWriter::whole(std::uint64_t number, int width) {
    while (width-- > 0)
        u8(static_cast<std::uint8_t>(number >> 8 * width));
}

} // namespace qb
