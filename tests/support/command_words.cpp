/*
 * Cuts a command line into words and writes any text so that it comes back as one word.
 * `splitWords` works from the front, taking an optional key and then a text each time, and undoes
 * the escapes that `quote` puts in.
 */
#include "support/command_words.h"

namespace qb::test {
namespace {

// Paired by position with `ESCAPES`: a line feed, third here, is written as a backslash and the
// third letter there, n.
constexpr std::string_view SPECIAL = "\"\\\n\r\t";
constexpr std::string_view ESCAPES = "\"\\nrt";

std::string takeKey(std::string_view& line) {
    const auto end = line.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
    // A word that starts with a quote has no key, whatever colons the quotes hold.
    if (end == 0 || end == line.npos || line[end] != ':')
        return {};
    std::string key(line.substr(0, end));
    line.remove_prefix(end + 1);
    return key;
}

std::string takeText(std::string_view& line) {
    const bool inQuotes = line.starts_with('"');
    std::string text;
    std::size_t at = inQuotes;
    for (; at < line.size() && line[at] != (inQuotes ? '"' : ' '); ++at) {
        const auto escape = line[at] == '\\' && at + 1 < line.size() ? ESCAPES.find(line[at + 1]) : line.npos;
        text += escape == line.npos ? line[at] : SPECIAL[escape];
        at += escape != line.npos;
    }
    line.remove_prefix(std::min(at + 1, line.size()));
    return text;
}

} // namespace

std::string quote(std::string_view text) {
    std::string result = "\"";
    for (const char byte : text) {
        const auto special = SPECIAL.find(byte);
        result += special == text.npos ? std::string{byte} : std::string{'\\', ESCAPES[special]};
    }
    return result + '"';
}

std::vector<Word> splitWords(std::string_view line) {
    std::vector<Word> words;
    for (auto start = line.find_first_not_of(' '); start != line.npos; start = line.find_first_not_of(' ')) {
        line.remove_prefix(start);
        std::string key = takeKey(line);
        words.push_back({std::move(key), takeText(line)});
    }
    return words;
}

} // namespace qb::test
