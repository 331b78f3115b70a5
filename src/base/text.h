#pragma once

#include "base/numbers.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Helpers for text, which is UTF-8 throughout.
namespace qb {

namespace detail {
template <class T> void appendText(std::string& text, const T& piece) {
    if constexpr (std::is_same_v<T, bool>)
        text += piece ? "true" : "false";
    else if constexpr (std::is_floating_point_v<T>)
        text += numberText(piece);
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char>)
        text += std::to_string(piece);
    else
        text += piece;
}
} // namespace detail

/// Joins texts and numbers: `concat("page - ", page)`.
template <class... Pieces> std::string concat(const Pieces&... pieces) {
    std::string text;
    (detail::appendText(text, pieces), ...);
    return text;
}

/// Empty pieces are kept, so the empty text gives one.
std::vector<std::string> split(std::string_view text, std::string_view separator);

/// Joins a list of texts or numbers.
template <class List> std::string join(const List& pieces, std::string_view separator) {
    std::string text;
    std::string_view gap;
    for (const auto& piece : pieces) {
        text += gap;
        detail::appendText(text, piece);
        gap = separator;
    }
    return text;
}

bool containsText(std::string_view text, std::string_view piece);
std::string replaceAll(std::string_view text, std::string_view piece, std::string_view replacement);
std::string replaceFirst(std::string_view text, std::string_view piece, std::string_view replacement);
std::string trimmed(std::string_view text);
bool isBlank(std::string_view text);
std::string toLowerCase(std::string_view text);
std::string toUpperCase(std::string_view text);
/// -1, 0 or 1.
int compareIgnoringCase(std::string_view a, std::string_view b);

/// A text decoded once for many comparisons without regard to case, which order as `compareIgnoringCase` does.
class CaselessText {
public:
    explicit CaselessText(std::string_view text);
    /// -1, 0 or 1.
    int compare(const CaselessText& other) const;

private:
    std::u16string _text;
};

/// These count characters, not bytes, and tolerate positions beyond the end.
std::size_t characterCount(std::string_view text);
std::string characters(std::string_view text, std::size_t first, std::size_t count = std::string::npos);

/// Escapes all but letters, digits and "-._~".
std::string percentEncoded(std::string_view text);
std::string percentDecoded(std::string_view text);

/// Without the characters that reorder the text around them (U+202A to U+202E, U+2066 to U+2069), by which
/// "invoice\u202Egnp.exe" reads as a picture's name. For names that come from other people.
std::string withoutDirectionControls(std::string_view text);

/// The last path component of a name from outside: never empty, "." or "..", free of control characters, and at most
/// 255 bytes long, with its extension kept.
std::string safeFileName(std::string_view name);

} // namespace qb
