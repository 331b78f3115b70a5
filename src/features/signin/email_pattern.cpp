/*
 * Looks for an address anywhere in the text, without regard to case, and is content with the first
 * one found.
 */
#include "features/signin/email_pattern.h"

#include <regex>

namespace qb {
namespace {

const std::regex& emailPattern() {
    static const std::regex pattern(R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                                    R"(@([a-z0-9]([a-z0-9-]*[a-z0-9])?\.)+)"
                                    R"(([a-z]{2}|com|org|net|edu|gov|mil|biz|info|mobi|name|aero|asia|jobs|museum)\b)",
                                    std::regex::icase | std::regex::optimize);
    return pattern;
}

} // namespace

bool isEmail(std::string_view text) {
    return std::regex_search(text.begin(), text.end(), emailPattern());
}

} // namespace qb
