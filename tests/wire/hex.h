#pragma once

#include "base/text.h"
#include "wire/bytes.h"

namespace qb::test {

/// Bytes from pairs of hexadecimal digits; blanks are for the reader.
inline Bytes hex(std::string_view text) {
    const std::string digits = replaceAll(text, " ", "");
    Bytes bytes;
    for (std::size_t at = 0; at < digits.size(); at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(at, 2), nullptr, 16)));
    return bytes;
}

inline std::string repeated(std::string_view text, int count) {
    std::string all;
    while (count-- > 0)
        all += text;
    return all;
}

} // namespace qb::test
