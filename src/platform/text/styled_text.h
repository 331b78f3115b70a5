#pragma once

#include "platform/text/text_format.h"

#include <span>
#include <string_view>
#include <vector>

namespace qb {

/// UTF-8 text with a style for every character. Positions are byte offsets.
class StyledText {
public:
    struct Run {
        int begin;
        int end;
        TextStyle style;

        bool operator==(const Run&) const = default;
    };

    StyledText() = default;
    StyledText(std::string_view text, const TextStyle& style) { append(text, style); }

    const std::string& text() const { return _text; }
    int length() const { return static_cast<int>(_text.size()); }
    /// The runs that overlap the range; the first and last may reach beyond it.
    std::span<const Run> runs(int begin, int end) const;
    /// The style of the character at the position, or of the last one; null for the empty text.
    const TextStyle* styleAt(int position) const;
    /// The nearest position at or before the given one that lies in the text and splits no character.
    int snap(int position) const;
    StyledText slice(int begin, int end) const;

    /// Bytes that are not UTF-8 become the replacement character.
    void append(std::string_view text, const TextStyle& style);
    void append(const StyledText& other);
    void replace(int begin, int end, const StyledText& replacement);
    void applyFormat(const TextFormat& format, int begin, int end);

    bool operator==(const StyledText&) const = default;

private:
    void appendValid(std::string_view text, const TextStyle& style);
    void truncate(int end);

    std::string _text;
    std::vector<Run> _runs;
};

inline bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace qb
