/*
 * Converts between markup and styled text. The reader works from the front of a string_view, and
 * its helpers take what they consume off that view; tags change a stack of open styles, and text
 * is appended in the style on top. The writer needs no stack, since it wraps each run in a
 * complete set of tags of its own.
 */
#include "platform/text/markup.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <map>

namespace qb {
namespace {

constexpr std::string_view BLANKS = " \t\r\n";
// Counts the "&" and the ";" too: "&#x10FFFF;", the highest code point, has exactly ten
// characters.
constexpr std::size_t LONGEST_ENTITY = 10;
constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {
    {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\u00A0"},
};

// Reads as far as the number goes and ignores the rest, so "12px" gives 12. Empty text, a leading
// blank or a number too large for the type gives nothing.
template <class Number, class... Base> std::optional<Number> readNumber(std::string_view text, Base... base) {
    Number number{};
    if (std::from_chars(text.data(), text.data() + text.size(), number, base...).ec != std::errc())
        return {};
    return number;
}

std::optional<std::string> decodeEntity(std::string_view entity) {
    for (const auto& [name, character] : ENTITIES)
        if (name == entity)
            return std::string(character);
    if (!entity.starts_with("&#"))
        return {};
    const bool hexadecimal = entity.starts_with("&#x");
    // For "&#x41;" three characters are dropped and "41" is read in base 16, giving "A"; the
    // semicolon ends the number. An unreadable number becomes 0, which is refused below along with
    // surrogates and codes beyond Unicode.
    const char32_t code =
        readNumber<std::uint32_t>(entity.substr(hexadecimal ? 3 : 2), hexadecimal ? 16 : 10).value_or(0);
    if (code == 0 || code > QChar::LastValidCodePoint || QChar::isSurrogate(code))
        return {};
    return QString::fromUcs4(&code, 1).toStdString();
}

std::string decodeEntities(std::string_view text) {
    std::string decoded;
    for (auto at = text.find('&'); at != text.npos; at = text.find('&')) {
        decoded += text.substr(0, at);
        // Without a semicolon in reach, find gives npos, and npos + 1 wraps to 0. The entity is
        // then empty and decodes to nothing, so the "&" stays as text and only that one character
        // is consumed.
        const std::string_view entity = text.substr(at, text.substr(at, LONGEST_ENTITY).find(';') + 1);
        const auto character = decodeEntity(entity);
        decoded += character.value_or("&");
        // Decoded characters are never looked at again, so "&amp;lt;" gives the text "&lt;" and
        // not "<".
        text.remove_prefix(at + (character ? entity.size() : 1));
    }
    return decoded += text;
}

// Double quotes are escaped as well, which lets the result stand inside a quoted attribute.
std::string encodeEntities(std::string_view text) {
    return QString::fromUtf8(text.data(), std::ssize(text)).toHtmlEscaped().toStdString();
}

// Takes the start of the text, up to the first of the given characters.
std::string_view takeUntil(std::string_view& text, std::string_view stops) {
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

void skipAny(std::string_view& text, std::string_view characters) {
    // When nothing else follows, find_first_not_of gives npos, which is cut down to the size
    // because remove_prefix must not go past the end.
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

bool skip(std::string_view& text, char character) {
    const bool found = text.starts_with(character);
    text.remove_prefix(found);
    return found;
}

std::string takeName(std::string_view& text) {
    std::string name(takeUntil(text, " \t\r\n=/>"));
    // The letter is taken as unsigned char because std::tolower is undefined for negative values,
    // which bytes of UTF-8 can be.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return name;
}

// A quoted value runs to the same kind of quote, or to the end of the markup if that is missing.
// Entities are decoded only after the end is found, so "&quot;" cannot end a value. An unquoted
// value may contain slashes, as in href=a/b.
std::string takeValue(std::string_view& text) {
    for (const char quote : {'"', '\''}) {
        if (!skip(text, quote))
            continue;
        const std::string_view value = takeUntil(text, {&quote, 1});
        skip(text, quote);
        return decodeEntities(value);
    }
    return decodeEntities(takeUntil(text, " \t\r\n>"));
}

struct Tag {
    bool closes = false;
    std::string name;
    std::map<std::string, std::string> attributes;

    std::optional<std::string> attribute(const std::string& key) const {
        const auto found = attributes.find(key);
        return found == attributes.end() ? std::nullopt : std::optional(found->second);
    }
};

// Takes the tag that the text starts with, after its "<".
Tag takeTag(std::string_view& text) {
    Tag tag;
    tag.closes = skip(text, '/');
    tag.name = takeName(text);
    // Slashes are skipped like blanks, so "<br/>" reads as "<br>". Every round consumes something,
    // even at a stray "=" with an empty name, so the loop ends at ">" or at the end of the markup.
    for (skipAny(text, " \t\r\n/"); !text.empty() && !skip(text, '>'); skipAny(text, " \t\r\n/")) {
        std::string key = takeName(text);
        skipAny(text, BLANKS);
        // An attribute without a value is dropped. If a key occurs twice, the later value wins.
        if (!skip(text, '='))
            continue;
        skipAny(text, BLANKS);
        tag.attributes[std::move(key)] = takeValue(text);
    }
    return tag;
}

// A colour is a hexadecimal number however short: "#ff" is blue.
std::optional<std::uint32_t> readColor(std::string_view text) {
    return skip(text, '#') ? readNumber<std::uint32_t>(text, 16) : std::nullopt;
}

// Nothing means that the tag has no style to give and is ignored; a format with empty fields still
// opens an element, so that its closing tag finds a partner.
std::optional<TextFormat> formatOf(const Tag& tag) {
    if (tag.name == "b")
        return TextFormat{.bold = true};
    if (tag.name == "i")
        return TextFormat{.italic = true};
    if (tag.name == "u")
        return TextFormat{.underline = true};
    if (tag.name == "a")
        return TextFormat{.url = tag.attribute("href")};
    if (tag.name != "font")
        return {};
    return TextFormat{.font = tag.attribute("face"),
                      .size = readNumber<double>(tag.attribute("size").value_or("")),
                      .color = readColor(tag.attribute("color").value_or(""))};
}

// A "<" counts as a tag only before a slash or a letter, so "a < b" remains text.
bool startsWithTag(std::string_view text) {
    return text.size() > 1 && text[0] == '<' && (text[1] == '/' || std::isalpha(static_cast<unsigned char>(text[1])));
}

// The elements that are open at one place of the markup, innermost last.
class OpenElements {
public:
    // The bottom element holds the base style under an empty name. No tag with a format has that
    // name, so it is never removed and style() always finds an element.
    explicit OpenElements(const TextStyle& base) : _elements{{"", base}} {}

    const TextStyle& style() const { return _elements.back().style; }

    void follow(const Tag& tag) {
        const auto format = formatOf(tag);
        if (!format)
            return;
        if (!tag.closes)
            return _elements.push_back({tag.name, style().with(*format)});
        // Searches from the innermost element and removes everything opened inside the match too:
        // after "<b><i>x</b>" neither bold nor italic is left. A closing tag without a partner
        // changes nothing.
        const auto open = std::ranges::find(_elements.rbegin(), _elements.rend(), tag.name, &Element::name);
        // The base of a reverse iterator points one past its element, hence the step back.
        if (open != _elements.rend())
            _elements.erase(open.base() - 1, _elements.end());
    }

private:
    struct Element {
        std::string name;
        TextStyle style;
    };

    std::vector<Element> _elements;
};

std::string runToMarkup(std::string_view text, const TextStyle& style) {
    std::string markup = encodeEntities(text);
    const auto enclose = [&markup](const std::string& name, const std::string& attributes = "") {
        markup = "<" + name + attributes + ">" + markup + "</" + name + ">";
    };
    if (style.bold)
        enclose("b");
    if (style.italic)
        enclose("i");
    if (style.underline)
        enclose("u");
    if (!style.url.empty())
        enclose("a", " href=\"" + encodeEntities(style.url) + "\"");
    // Starts with the quote that closes the face attribute opened in the next line. The colour is
    // padded to six digits, so 0xFF is written as "#0000FF".
    const QString look = QString::asprintf(R"(" size="%g" color="#%06X")", style.size, style.color);
    enclose("font", " face=\"" + encodeEntities(style.font) + look.toStdString());
    return markup;
}

} // namespace

StyledText parseMarkup(std::string_view markup, const TextStyle& base) {
    StyledText text;
    OpenElements open(base);
    while (!markup.empty()) {
        if (startsWithTag(markup)) {
            skip(markup, '<');
            const Tag tag = takeTag(markup);
            // A break adds text and opens nothing, so it never reaches the stack; "</br>" breaks
            // the line as well.
            if (tag.name == "br")
                text.append("\n", open.style());
            open.follow(tag);
        } else {
            // A "<" that starts no tag is taken alone, since takeUntil would stop in front of it
            // and the loop would never advance.
            text.append(skip(markup, '<') ? "<" : decodeEntities(takeUntil(markup, "<")), open.style());
        }
    }
    return text;
}

std::string toMarkup(const StyledText& text) {
    std::string markup;
    for (const auto& run : text.runs(0, text.length()))
        markup += runToMarkup(std::string_view(text.text()).substr(run.begin, run.end - run.begin), run.style);
    return markup;
}

} // namespace qb
