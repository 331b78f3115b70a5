/*
 * Splits the text into paragraphs at "\r", "\n" or "\r\n" and stacks the lines that each
 * `Paragraph` breaks itself into. Changes only drop blocks and lines from the end; the next query
 * runs `complete`, which goes on from the last block kept. `_blocks` and `_lines` must stay in
 * step, as each block stores the index of its first line. Whoever changes the text has to call
 * `invalidateFrom` before the next query.
 */
#include "platform/text/text_layout.h"

#include "platform/text/paragraph.h"

#include <algorithm>

namespace qb {

TextLayout::TextLayout(const StyledText& text, const TextStyle& defaultStyle)
    : _text(text), _defaultStyle(defaultStyle) {}

// Defined here because destroying the blocks needs the full `Paragraph`, which the header only
// declares.
TextLayout::~TextLayout() = default;

void TextLayout::invalidateFrom(int position) {
    _complete = false;
    // The paragraph that ends just before the change goes too: its "\r" may have gained or lost a "\n".
    while (!_blocks.empty() && _blocks.back().paragraph->end() + 2 >= position) {
        // The block knows where its lines begin, so they are cut before it goes. In "ab\r\ncd" the
        // first paragraph ends at 2: a change at 4 drops it too, as 2 + 2 >= 4, while one at 5
        // keeps it.
        _lines.resize(_blocks.back().firstLine);
        _blocks.pop_back();
    }
}

void TextLayout::setWrapWidth(std::optional<double> width) {
    if (std::exchange(_wrapWidth, width) != width)
        invalidateFrom(0);
}

void TextLayout::setMasked(bool masked) {
    if (std::exchange(_masked, masked) != masked)
        invalidateFrom(0);
}

const std::vector<TextLine>& TextLayout::lines() const {
    complete();
    return _lines;
}

double TextLayout::width() const {
    complete();
    // Each block carries the widest line up to and including its own, so the last one answers for
    // the whole text, even after later blocks were dropped.
    return _blocks.back().widestSoFar;
}

int TextLayout::lineOf(int position) const {
    const auto after = std::ranges::upper_bound(lines(), position, {}, &TextLine::begin);
    return std::max<int>(after - _lines.begin() - 1, 0);
}

int TextLayout::lineAt(double y) const {
    const auto after = std::ranges::upper_bound(lines(), y, {}, &TextLine::top);
    return std::max<int>(after - _lines.begin() - 1, 0);
}

double TextLayout::xOf(int position) const {
    const Block& block = blockAt(position);
    return block.paragraph->xOf(lineOf(position) - block.firstLine, position);
}

int TextLayout::positionAt(int line, double x) const {
    const Block& block = blockAt(lines()[line].begin);
    const int position = block.paragraph->positionAt(line - block.firstLine, x);
    // The end of a wrapped line is the start of the next, where the caret would show.
    return lineOf(position) > line ? previous(position, TextStep::CHARACTER) : position;
}

std::optional<int> TextLayout::characterAt(int line, double x) const {
    const Block& block = blockAt(lines()[line].begin);
    // Beside the line there is no character, unlike `positionAt`, which gives the nearest caret
    // place.
    if (x < 0 || x >= _lines[line].width)
        return {};
    return block.paragraph->characterAt(line - block.firstLine, x);
}

std::vector<TextSpan> TextLayout::spansOf(int line, int begin, int end) const {
    const TextLine& shown = lines()[line];
    begin = std::max(begin, shown.begin);
    end = std::min(end, shown.end);
    if (begin >= end)
        return {};
    // A fully covered line is one stretch even when writing directions mix.
    if (begin == shown.begin && end == shown.end)
        return {{0, shown.width}};
    const Block& block = blockAt(begin);
    return block.paragraph->spansOf(line - block.firstLine, begin, end);
}

int TextLayout::next(int position, TextStep step) const {
    const Paragraph& paragraph = *blockAt(position).paragraph;
    // At a paragraph's end either step crosses just the line break, with "\r\n" as one, and stops
    // at the text's end.
    if (position >= paragraph.end())
        return std::min(nextBegin(paragraph.end()), _text.length());
    return paragraph.next(position, step);
}

int TextLayout::previous(int position, TextStep step) const {
    const Block& block = blockAt(position);
    if (position > block.begin)
        return block.paragraph->previous(position, step);
    // From a paragraph's start the step goes to the end of the one before, in front of its line
    // break.
    return position > 0 ? blockAt(position - 1).paragraph->end() : 0;
}

void TextLayout::paintLine(QPainter& painter, int line, double x, double y, const TextPaint& paint) const {
    const Block& block = blockAt(lines()[line].begin);
    block.paragraph->paintLine(painter, line - block.firstLine, {x, y + _lines[line].ascent}, paint);
}

void TextLayout::complete() const {
    if (std::exchange(_complete, true))
        return;
    // The bound includes the text's length, so an empty text gets one paragraph and a final line
    // break is followed by an empty one. "a\r\nb" gives 0 to 1 and 3 to 4; the next begin, 5, ends
    // the loop.
    for (int begin = _blocks.empty() ? 0 : nextBegin(_blocks.back().paragraph->end()); begin <= _text.length();) {
        const int end = std::min(_text.text().find_first_of("\r\n", begin), _text.text().size());
        addParagraph(begin, end);
        begin = nextBegin(end);
    }
}

void TextLayout::addParagraph(int begin, int end) const {
    const TextStyle* first = _text.styleAt(begin);
    auto paragraph = std::make_unique<Paragraph>(_text, begin, end, first ? *first : _defaultStyle, _masked);
    const int firstLine = std::ssize(_lines);
    double widest = _blocks.empty() ? 0 : _blocks.back().widestSoFar;
    for (TextLine line : paragraph->breakLines(_wrapWidth)) {
        // A line's top depends on all lines above it, which is why it is set here and not by the
        // paragraph.
        line.top = _lines.empty() ? 0 : _lines.back().top + _lines.back().height;
        widest = std::max(widest, line.width);
        _lines.push_back(line);
    }
    _blocks.push_back({std::move(paragraph), begin, firstLine, widest});
}

const TextLayout::Block& TextLayout::blockAt(int position) const {
    complete();
    // The first block begins at 0 and positions are raised to at least 0, so there is always a
    // block to step back to. A position inside a line break belongs to the paragraph before it.
    return *std::prev(std::ranges::upper_bound(_blocks, std::max(position, 0), {}, &Block::begin));
}

int TextLayout::nextBegin(int paragraphEnd) const {
    return paragraphEnd + (_text.text().compare(paragraphEnd, 2, "\r\n") == 0 ? 2 : 1);
}

} // namespace qb
