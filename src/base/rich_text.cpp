/*
 * Makes markup out of plain text, by escaping it character by character, and out of patterns, by
 * putting values in their "{}" places. Colouring is such a pattern too.
 */
#include "base/rich_text.h"

#include <stdexcept>

namespace qb {

// Takes a reference because the default case returns a view of the character itself, which would
// dangle if it were a copy.
static std::string_view entityFor(const char& character) {
    switch (character) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    default:
        return {&character, 1};
    }
}

RichText RichText::fromTrustedMarkup(std::string markup) {
    RichText text;
    text._markup = std::move(markup);
    return text;
}

RichText& RichText::operator+=(const RichText& more) {
    _markup += more._markup;
    return *this;
}

RichText escaped(std::string_view text) {
    std::string markup;
    for (const char& character : text)
        markup += entityFor(character);
    return RichText::fromTrustedMarkup(std::move(markup));
}

RichText colored(const RichText& text, std::uint32_t color) {
    return rich("<font color=\"#{}\">{}</font>", hexText(color & 0xFFFFFF, 6), text);
}

RichText detail::fillIn(const RichText& pattern, std::initializer_list<RichText> values) {
    // The pattern is split before any value goes in, so a "{}" inside a value stays as it is. "{}:
    // {}" gives three pieces, two of them empty, and needs two values.
    const std::vector<std::string> pieces = split(pattern.markup(), "{}");
    if (pieces.size() != values.size() + 1)
        throw std::invalid_argument("Wrong number of values for " + pattern.markup());
    auto piece = pieces.begin();
    std::string markup = *piece;
    for (const RichText& value : values)
        markup += value.markup() + *++piece;
    return RichText::fromTrustedMarkup(std::move(markup));
}

} // namespace qb
