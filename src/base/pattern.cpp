/*
 * Lets callers that hold UTF-8 search with QRegularExpression, which works on UTF-16. One loop
 * decodes the text, walks the matches and turns their positions back into byte offsets. Finding
 * one or all matches only sets its limit, and replacing stitches its result together from the
 * offsets.
 */
#include "base/pattern.h"

#include <QRegularExpression>

#include <stdexcept>

namespace qb {

struct Pattern::Compiled {
    QRegularExpression expression;
};

Pattern::Pattern(std::string_view expression, Case letterCase) {
    const QRegularExpression compiled(QString::fromStdString(std::string(expression)),
                                      letterCase == Case::IGNORED ? QRegularExpression::CaseInsensitiveOption
                                                                  : QRegularExpression::NoPatternOption);
    if (!compiled.isValid())
        throw std::invalid_argument("Malformed pattern: " + std::string(expression));
    _compiled = std::make_shared<const Compiled>(Compiled{compiled});
}

std::vector<Pattern::Match> Pattern::search(std::string_view text, std::size_t most) const {
    const QString subject = QString::fromStdString(std::string(text));
    // A running position in both encodings, so that each stretch is measured once. It only moves
    // forward: offsets must be asked for in ascending order. In "é=1" the "=" is at unit 1 but
    // byte 2.
    qsizetype unitsPassed = 0;
    std::size_t bytesPassed = 0;
    const auto byteOffset = [&](qsizetype units) {
        bytesPassed += QStringView(subject).sliced(unitsPassed, units - unitsPassed).toUtf8().size();
        unitsPassed = units;
        // Malformed bytes grow when they are decoded, which must not carry an offset past the end.
        return std::min(bytesPassed, text.size());
    };

    std::vector<Match> matches;
    for (auto search = _compiled->expression.globalMatch(subject); matches.size() < most && search.hasNext();) {
        const QRegularExpressionMatch found = search.next();
        // Braces evaluate from left to right, so the start is converted before the end.
        Match match{byteOffset(found.capturedStart()), byteOffset(found.capturedEnd()), {}};
        // Group 0 is the whole match, hence captureCount() + 1 entries.
        for (int group = 0; group <= _compiled->expression.captureCount(); ++group)
            match.groups.push_back(found.captured(group).toStdString());
        matches.push_back(std::move(match));
    }
    return matches;
}

std::optional<Pattern::Match> Pattern::find(std::string_view text) const {
    const std::vector<Match> matches = search(text, 1);
    return matches.empty() ? std::nullopt : std::optional(matches.front());
}

std::vector<Pattern::Match> Pattern::findAll(std::string_view text) const {
    return search(text, std::string::npos);
}

std::string Pattern::replaceAll(std::string_view text,
                                const std::function<std::string(const Match&)>& replacement) const {
    std::string result;
    std::size_t copied = 0;
    // For digits in "a1b2" the matches are 1 to 2 and 3 to 4: "a" and "b" are copied, and the rest
    // from 4 is empty.
    for (const Match& match : findAll(text)) {
        result += text.substr(copied, match.begin - copied);
        result += replacement(match);
        copied = match.end;
    }
    return result += text.substr(copied);
}

} // namespace qb
