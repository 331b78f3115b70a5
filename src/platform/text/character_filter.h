#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qb {

/// The set of characters that an input accepts.
class CharacterFilter {
public:
    /// The pattern lists characters and ranges ("A-Z0-9@"). "^" switches between accepting and refusing what follows;
    /// a backslash makes the next character an ordinary one. The empty pattern accepts everything.
    explicit CharacterFilter(std::string pattern = {});

    const std::string& pattern() const { return _pattern; }
    /// The accepted characters of the text.
    std::string apply(std::string_view text) const;

private:
    struct Range {
        char32_t first;
        char32_t last;
        bool accepted;
    };

    bool accepts(char32_t character) const;

    std::string _pattern;
    std::vector<Range> _ranges;
};

} // namespace qb
