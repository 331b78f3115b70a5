/*
 * Formats captions, byte counts and typed address lists, each in a function that keeps no state
 * beyond constant patterns and tables.
 */
#include "model/utils/string_utils.h"

#include "base/pattern.h"
#include "base/text.h"

namespace qb {

std::string StringUtils::toCapitalized(std::string_view text, bool firstOnly) {
    // A word starts after a blank or at the beginning, so "well-known fact" becomes "Well-known
    // Fact".
    static const Pattern WORD_START(R"((?<!\S)\S)");
    if (firstOnly)
        return toUpperCase(characters(text, 0, 1)) + characters(text, 1);
    return WORD_START.replaceAll(text, [](const Pattern::Match& letter) { return toUpperCase(letter[0]); });
}

std::string StringUtils::bytesToString(std::int64_t bytes) {
    static constexpr std::string_view UNITS[] = {"bytes", "kb", "MB", "GB", "TB", "PB"};
    static constexpr double STEP = 1024;
    auto amount = static_cast<double>(bytes);
    std::size_t unit = 0;
    // Stops at the last unit, so larger amounts remain in PB; negative ones stay in bytes.
    for (; amount >= STEP && unit + 1 < std::size(UNITS); ++unit)
        amount /= STEP;
    return concat(toFixed(amount, unit == 0 ? 0 : 2), " ", UNITS[unit]);
}

std::string StringUtils::addSemicolonToString(std::string_view text) {
    // Matches the stretches between separators, so "ann, bob;; eve" gives "ann;bob;eve" without
    // empty entries.
    static const Pattern ADDRESS("[^:,; ]+");
    std::vector<std::string> addresses;
    for (const Pattern::Match& address : ADDRESS.findAll(text))
        addresses.push_back(address[0]);
    return join(addresses, ";");
}

} // namespace qb
