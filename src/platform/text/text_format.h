#pragma once

#include "base/geometry.h"

#include <optional>
#include <string>

/// How text looks: a format names some of the traits, a style has them all.
namespace qb {

enum class TextAlign { LEFT, CENTER, RIGHT };

/// Applying a format changes only the traits that it names: `{.size = 14, .bold = true}`.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size; // pixels; may be fractional
    std::optional<Color> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextAlign> align; // a paragraph follows its first character
    std::optional<double> leading;  // extra pixels between lines
    std::optional<std::string> url; // makes the text a link

    bool operator==(const TextFormat&) const = default;
};

struct TextStyle {
    std::string font = "ArialE";
    double size = 12;
    Color color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::LEFT;
    double leading = 0;
    std::string url;

    [[nodiscard]] TextStyle with(const TextFormat& format) const;
    operator TextFormat() const { return {font, size, color, bold, italic, underline, align, leading, url}; }
    bool operator==(const TextStyle&) const = default;
};

} // namespace qb
