/*
 * Shortens a text by binary search: `fittedText` tries candidates with "..." at the cut on the
 * caller's test, and `mostThatFit` finds the longest that passes.
 */
#include "ui/core/text_fit.h"

#include "base/text.h"

namespace qb {

namespace {
constexpr std::string_view CUT = "...";
} // namespace

std::size_t mostThatFit(std::size_t count, const std::function<bool(std::size_t kept)>& fits) {
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        // Rounded up so that each round narrows the range: low 3 and high 4 try 4, while 3 would
        // repeat for ever.
        const std::size_t kept = (low + high + 1) / 2;
        if (fits(kept))
            low = kept;
        else
            high = kept - 1;
    }
    return low;
}

std::string fittedText(const std::string& text, KeptEnd kept, const std::function<bool(const std::string&)>& fits) {
    if (fits(text))
        return text;
    const std::size_t count = characterCount(text);
    const auto shortened = [&](std::size_t keep) {
        return kept == KeptEnd::BEGINNING ? concat(trimmed(characters(text, 0, keep)), CUT)
                                          : concat(CUT, characters(text, count - keep));
    };
    return shortened(mostThatFit(count, [&](std::size_t keep) { return fits(shortened(keep)); }));
}

} // namespace qb
