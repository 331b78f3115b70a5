#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

/// A Perl-style regular expression over UTF-8 text. Compile it once, in a static.
class Pattern {
public:
    enum class Case { SENSITIVE, IGNORED };

    struct Match {
        /// Byte offsets into the text.
        std::size_t begin = 0;
        std::size_t end = 0;
        /// The whole match, then every group; empty for one that took no part.
        std::vector<std::string> groups;

        const std::string& operator[](std::size_t group) const { return groups.at(group); }
    };

    /// Throws when the expression is malformed.
    explicit Pattern(std::string_view expression, Case letterCase = Case::SENSITIVE);

    bool foundIn(std::string_view text) const { return find(text).has_value(); }
    std::optional<Match> find(std::string_view text) const;
    std::vector<Match> findAll(std::string_view text) const;
    std::string replaceAll(std::string_view text, const std::function<std::string(const Match&)>& replacement) const;

private:
    struct Compiled;
    std::vector<Match> search(std::string_view text, std::size_t most) const;

    std::shared_ptr<const Compiled> _compiled;
};

} // namespace qb
