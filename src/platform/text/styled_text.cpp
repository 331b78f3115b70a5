/*
 * Keeps a UTF-8 string beside a sorted list of style runs that cover it without gaps, and cuts or
 * joins both together. Edits are put together from slice(), truncate() and appendValid(), which
 * alone lengthens the string and the runs. Because appendValid() merges neighbours of equal style,
 * two texts that look the same also have the same runs, on which the defaulted comparison relies.
 */
#include "platform/text/styled_text.h"

#include <QString>
#include <algorithm>

namespace qb {

std::span<const StyledText::Run> StyledText::runs(int begin, int end) const {
    const auto first =
        std::partition_point(_runs.begin(), _runs.end(), [=](const Run& run) { return run.end <= begin; });
    const auto last = std::partition_point(first, _runs.end(), [=](const Run& run) { return run.begin < end; });
    return {first, last};
}

const TextStyle* StyledText::styleAt(int position) const {
    if (_runs.empty())
        return nullptr;
    position = std::clamp(position, 0, length() - 1);
    return &runs(position, position + 1).front().style;
}

int StyledText::snap(int position) const {
    position = std::clamp(position, 0, length());
    // Stops at the end of the text too, where the string yields a zero byte. In "é", two bytes
    // long, position 1 becomes 0.
    while (!startsCharacter(_text[position]))
        --position;
    return position;
}

StyledText StyledText::slice(int begin, int end) const {
    StyledText part;
    for (const Run& run : runs(begin, end)) {
        const int from = std::max(run.begin, begin);
        part.appendValid(std::string_view(_text).substr(from, std::min(run.end, end) - from), run.style);
    }
    return part;
}

void StyledText::append(std::string_view text, const TextStyle& style) {
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; }))
        return appendValid(text, style);
    // A bad byte can grow into the three bytes of U+FFFD, so the length added may differ from
    // `text.size()`.
    appendValid(QString::fromUtf8(text.data(), std::ssize(text)).toStdString(), style);
}

void StyledText::append(const StyledText& other) {
    for (const Run& run : other._runs)
        appendValid(std::string_view(other._text).substr(run.begin, run.end - run.begin), run.style);
}

void StyledText::replace(int begin, int end, const StyledText& replacement) {
    const StyledText tail = slice(end, length());
    truncate(begin);
    append(replacement);
    append(tail);
}

void StyledText::applyFormat(const TextFormat& format, int begin, int end) {
    StyledText part = slice(begin, end);
    for (Run& run : part._runs)
        run.style = run.style.with(format);
    // Runs that the format made alike are merged here, as replace() appends them one by one.
    replace(begin, end, part);
}

void StyledText::appendValid(std::string_view text, const TextStyle& style) {
    if (text.empty())
        return;
    if (_runs.empty() || _runs.back().style != style)
        _runs.push_back({length(), length(), style});
    _text += text;
    _runs.back().end = length();
}

void StyledText::truncate(int end) {
    // Keeps the runs that begin before `end`. Of runs 0 to 4 and 4 to 9, truncating at 6 keeps
    // both and ends the second at 6.
    _runs.resize(runs(0, end).size());
    _text.resize(end);
    if (!_runs.empty())
        _runs.back().end = end;
}

} // namespace qb
