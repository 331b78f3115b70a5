/*
 * Compares versions by packing their parts into one number, after checking that the candidate has
 * only digits and points.
 */
#include "base/version.h"

#include "base/text.h"
#include "base/value.h"

namespace qb {
namespace {

constexpr std::size_t VERSION_PARTS = 3;
constexpr double PART_RANGE = 1000;

/// Major, minor and patch in one number.
double rank(const std::string& version) {
    std::vector<std::string> parts = split(version, ".");
    parts.resize(VERSION_PARTS);
    double number = 0;
    // "1.2.46" gives 1002046 and "1.2" gives 1002000. Parts must stay below 1000, or they spill
    // into the next.
    for (const std::string& part : parts)
        number = number * PART_RANGE + Value(part).numberOr(0);
    return number;
}

} // namespace

std::string versionNumber() {
    return QB_VERSION;
}

bool isNewerVersion(const std::string& version, const std::string& than) {
    return version.find_first_not_of("0123456789.") == std::string::npos && rank(version) > rank(than);
}

} // namespace qb
