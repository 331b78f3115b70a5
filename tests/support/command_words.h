#pragma once

#include <string>
#include <vector>

/// The words of a line sent to the driver: `click tip:"Open Navigation" with:ctrl`.
namespace qb::test {

struct Word {
    std::string key; // what stands before the colon, if anything
    std::string text;
};

/// Text in double quotes, with \", \\, \n, \r and \t.
std::string quote(std::string_view text);
std::vector<Word> splitWords(std::string_view line);

} // namespace qb::test
