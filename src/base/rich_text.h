#pragma once

#include "base/text.h"

#include <cstdint>
#include <initializer_list>

namespace qb {

/// Text with markup. A string literal is markup as it stands; any other text gets in only by being escaped.
///
///     Alert::show("Deleted <b>" + escaped(name) + "</b>");
///     Alert::show(rich("{} rejected the call", colored(user->name(), user->color())));
class RichText {
public:
    RichText() = default;
    template <std::size_t N> RichText(const char (&markup)[N]) : _markup(markup) {}

    /// For parsers and serialisers, whose output is markup by construction.
    static RichText fromTrustedMarkup(std::string markup);

    const std::string& markup() const { return _markup; }
    bool empty() const { return _markup.empty(); }

    RichText& operator+=(const RichText& more);
    friend RichText operator+(RichText text, const RichText& more) { return text += more; }
    bool operator==(const RichText&) const = default;

private:
    std::string _markup;
};

/// Rich text that shows `text` as typed. Also safe inside a quoted attribute.
RichText escaped(std::string_view text);

/// `text` in a colour, 0xRRGGBB; a top byte is ignored.
RichText colored(const RichText& text, std::uint32_t color);
template <class Text>
requires std::is_same_v<Text, std::string> || std::is_same_v<Text, std::string_view>
    RichText colored(const Text& text, std::uint32_t color) {
    return colored(escaped(text), color);
}

namespace detail {
RichText fillIn(const RichText& pattern, std::initializer_list<RichText> values);

template <class T> RichText insertable(const T& value) {
    if constexpr (std::is_same_v<T, RichText>)
        return value;
    else
        return escaped(concat(value));
}
} // namespace detail

/// Puts the values in place of each "{}". Rich text goes in as it is; texts and numbers are escaped.
template <class... Values> RichText rich(const RichText& pattern, const Values&... values) {
    return detail::fillIn(pattern, {detail::insertable(values)...});
}

} // namespace qb
