/*
 * Turns a pattern into a list of ranges once, then tests each code point of a text against that
 * list, where the last matching range decides.
 */
#include "platform/text/character_filter.h"

#include <QString>

namespace qb {
namespace {

std::u32string charactersOf(std::string_view text) {
    return QString::fromUtf8(text.data(), std::ssize(text)).toStdU32String();
}

} // namespace

CharacterFilter::CharacterFilter(std::string pattern) : _pattern(std::move(pattern)) {
    const std::u32string characters = charactersOf(_pattern);
    std::size_t at = 0;
    const auto take = [&] {
        if (characters[at] == '\\' && at + 1 < characters.size())
            ++at;
        return characters[at++];
    };
    for (bool accepted = true; at < characters.size();) {
        if (characters[at] == '^') {
            accepted = !accepted;
            ++at;
            continue;
        }
        const char32_t first = take();
        // A hyphen makes a range only if something follows it: in "a-" it stands for itself.
        const bool isRange = at + 1 < characters.size() && characters[at] == '-';
        at += isRange;
        _ranges.push_back({first, isRange ? take() : first, accepted});
    }
}

std::string CharacterFilter::apply(std::string_view text) const {
    std::u32string characters = charactersOf(text);
    std::erase_if(characters, [this](char32_t character) { return !accepts(character); });
    return QString::fromStdU32String(characters).toStdString();
}

bool CharacterFilter::accepts(char32_t character) const {
    // A character that no range names gets the opposite of the first range: "A-Z" refuses a digit,
    // while "^A-Z" accepts it.
    bool accepted = _ranges.empty() || !_ranges.front().accepted;
    for (const Range& range : _ranges)
        if (range.first <= character && character <= range.last)
            accepted = range.accepted;
    return accepted;
}

} // namespace qb
