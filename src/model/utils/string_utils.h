#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

/// Captions, size texts and typed address lists.
class StringUtils {
public:
    StringUtils() = delete;

    /// Puts the first character in upper case, or the first of every word.
    static std::string toCapitalized(std::string_view text, bool firstOnly = true);
    /// "1000 bytes", "1.50 kb", "2.00 MB".
    static std::string bytesToString(std::int64_t bytes);
    /// Joins addresses that were separated by any mix of colons, commas, semicolons and blanks with single semicolons.
    static std::string addSemicolonToString(std::string_view text);
};

} // namespace qb
