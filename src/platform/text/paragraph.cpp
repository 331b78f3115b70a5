/*
 * Shapes one paragraph with a QTextLayout and answers questions about its lines. Callers use byte
 * offsets into the whole text and unmagnified pixels, while the layout uses UTF-16 indices from
 * the start of the paragraph and magnified pixels, so the methods convert on the way in and out.
 * The constructor sets text and fonts, breakLines makes the lines that the queries and painting
 * read, and the glyphs of a line are gathered when it is first painted.
 */
#include "platform/text/paragraph.h"

#include "platform/text/fonts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr int FRACTIONAL_MAGNIFICATION = 8;
constexpr double UNLIMITED_WIDTH = 8'000'000;
constexpr double TAB_WIDTH = 36;
constexpr double UNDERLINE_SHARE = 0.07;
constexpr QChar MASK = u'•';
constexpr QColor SHADOW_COLOR(0, 0, 0, 170);
constexpr QPointF SHADOW_OFFSET(1, 1);

QTextLayout::CursorMode cursorMode(TextStep step) {
    return step == TextStep::WORD ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
}

// Qt's own underline lands in the wrong place when glyphs are drawn as runs.
QRectF underlineOf(const QGlyphRun& run, const TextStyle& style, int magnification) {
    if (!style.underline)
        return {};
    const double thickness = std::max(std::round(style.size * UNDERLINE_SHARE), 1.0) * magnification;
    return {run.boundingRect().left(), thickness, run.boundingRect().width(), thickness};
}

} // namespace

// The text is kept by reference, so it must outlive the paragraph and keep its bytes in the range
// from begin to end.
Paragraph::Paragraph(const StyledText& text, int begin, int end, const TextStyle& style, bool masked)
    : _text(text), _begin(begin), _end(end), _style(style), _masked(masked) {
    // One fractional size magnifies the whole paragraph, as its runs share one layout. Sizes then
    // fall on eighths of a pixel: 12.3 is set at 98 pixels and painted as 12.25.
    for (const auto& run : text.runs(begin, end))
        if (run.style.size != std::floor(run.style.size))
            _magnification = FRACTIONAL_MAGNIFICATION;
    // With masking, toIndex(end) is the number of characters, since each counts as one index, so
    // the layout gets one bullet for each.
    _layout.setText(masked ? QString(toIndex(end), MASK) : QString::fromUtf8(text.text().data() + begin, end - begin));
    _layout.setCacheEnabled(true);
    applyFonts();
}

void Paragraph::applyFonts() {
    const QFont& base = fontOf(_style, _magnification);
    _layout.setFont(base);
    QList<QTextLayout::FormatRange> ranges;
    for (const auto& run : _text.runs(_begin, _end)) {
        const QFont& font = fontOf(run.style, _magnification);
        // Comparing addresses is enough, because fontOf returns the same object for the same font.
        // Runs in the base font need no range of their own.
        if (&font == &base)
            continue;
        QTextCharFormat format;
        format.setFont(font);
        ranges.append({toIndex(run.begin), toIndex(run.end) - toIndex(run.begin), format});
    }
    if (!ranges.empty())
        _layout.setFormats(ranges);
}

std::vector<TextLine> Paragraph::breakLines(std::optional<double> wrapWidth) {
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setUseDesignMetrics(true);
    option.setTabStopDistance(TAB_WIDTH * _magnification);
    option.setWrapMode(wrapWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    if (!wrapWidth)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    _layout.setTextOption(option);

    std::vector<TextLine> lines;
    _layout.beginLayout();
    for (QTextLine line = _layout.createLine(); line.isValid(); line = _layout.createLine()) {
        // The width is magnified like the fonts, so lines break where they would at normal size.
        line.setLineWidth(wrapWidth ? std::min(*wrapWidth * _magnification, UNLIMITED_WIDTH) : UNLIMITED_WIDTH);
        lines.push_back(describe(line));
    }
    _layout.endLayout();
    return lines;
}

// Heights come from the chosen fonts alone, so that an emoji does not make its line taller than the others.
TextLine Paragraph::describe(const QTextLine& line) const {
    const int begin = toPosition(line.textStart());
    const int end = toPosition(line.textStart() + line.textLength());
    // An empty line has no runs, so the paragraph's style gives its height. Otherwise the extent
    // starts at zero and the runs alone decide.
    FontExtent extent = begin == end ? extentOf(_style) : FontExtent{};
    for (const auto& run : _text.runs(begin, end)) {
        const FontExtent own = extentOf(run.style);
        extent = {std::max(extent.ascent, own.ascent), std::max(extent.descent, own.descent)};
    }
    // Only the width comes from the magnified layout and is divided; the extents are in normal
    // pixels already.
    return {.begin = begin,
            .end = end,
            .width = line.naturalTextWidth() / _magnification,
            .height = extent.ascent + extent.descent + _style.leading,
            .ascent = extent.ascent,
            .leading = _style.leading,
            .align = _style.align};
}

double Paragraph::xOf(int line, int position) const {
    return _layout.lineAt(line).cursorToX(toIndex(position)) / _magnification;
}

// Finds the gap between characters that is nearest to x, for placing a caret. The clamp lets even
// an infinite x end up at an end of the line.
int Paragraph::positionAt(int line, double x) const {
    return toPosition(_layout.lineAt(line).xToCursor(std::clamp(x * _magnification, -1.0, UNLIMITED_WIDTH)));
}

// Finds the character that x lies on, where positionAt would move on to the next position in its
// right half.
int Paragraph::characterAt(int line, double x) const {
    return toPosition(_layout.lineAt(line).xToCursor(x * _magnification, QTextLine::CursorOnCharacter));
}

// Gives one span per glyph run, so a range with several fonts or writing directions can give
// several.
std::vector<TextSpan> Paragraph::spansOf(int line, int begin, int end) const {
    const int from = toIndex(begin);
    std::vector<TextSpan> spans;
    for (const QGlyphRun& run : _layout.lineAt(line).glyphRuns(from, toIndex(end) - from))
        spans.push_back({run.boundingRect().left() / _magnification, run.boundingRect().right() / _magnification});
    return spans;
}

int Paragraph::next(int position, TextStep step) const {
    return toPosition(_layout.nextCursorPosition(toIndex(position), cursorMode(step)));
}

int Paragraph::previous(int position, TextStep step) const {
    return toPosition(_layout.previousCursorPosition(toIndex(position), cursorMode(step)));
}

void Paragraph::paintLine(QPainter& painter, int line, QPointF baseline, const TextPaint& paint) const {
    const QTransform original = painter.worldTransform();
    if (_magnification != 1)
        painter.scale(1.0 / _magnification, 1.0 / _magnification);
    // Qt places the glyphs from the top of the line, so its ascent is taken off to put them on the
    // baseline. It comes from the layout and is already magnified, unlike the place.
    const QPointF toTop(0, -_layout.lineAt(line).ascent());
    const auto draw = [&](const Glyphs& glyphs, QPointF place, const QColor& color) {
        painter.setPen(color);
        painter.drawGlyphRun(place * _magnification + toTop, glyphs.run);
        if (!glyphs.underline.isEmpty())
            painter.fillRect(glyphs.underline.translated(place * _magnification), color);
    };
    // All shadows are painted before any letters, so that the shadow of one run never covers the
    // letters of its neighbour. Emoji get none.
    for (const Glyphs& glyphs : glyphsOf(line))
        if (paint.shadow && !glyphs.isPicture)
            draw(glyphs, baseline + SHADOW_OFFSET, SHADOW_COLOR);
    for (const Glyphs& glyphs : glyphsOf(line))
        draw(glyphs, baseline, QColor::fromRgb(glyphs.isLink ? paint.linkColor.value_or(glyphs.color) : glyphs.color));
    if (_magnification != 1)
        painter.setWorldTransform(original);
}

// The stored glyphs keep the colour of their text, but link colour and shadow are chosen while
// painting, so a change of those needs no new glyphs.
const std::vector<Paragraph::Glyphs>& Paragraph::glyphsOf(int line) const {
    _glyphs.resize(_layout.lineCount());
    std::vector<Glyphs>& glyphs = _glyphs[line];
    const QTextLine shaped = _layout.lineAt(line);
    // An empty list means not gathered yet, except for a line without text, which has nothing to
    // gather.
    if (!glyphs.empty() || shaped.textLength() == 0)
        return glyphs;
    const int lineEnd = shaped.textStart() + shaped.textLength();
    for (const auto& run : _text.runs(toPosition(shaped.textStart()), toPosition(lineEnd))) {
        const int from = std::max(toIndex(run.begin), shaped.textStart());
        for (const QGlyphRun& part : shaped.glyphRuns(from, std::min(toIndex(run.end), lineEnd) - from))
            glyphs.push_back({part, run.style.color, !run.style.url.empty(),
                              part.rawFont().familyName().contains("Emoji"),
                              underlineOf(part, run.style, _magnification)});
    }
    return glyphs;
}

// Gives the UTF-16 units that a UTF-8 byte adds: 1 for a byte that starts a character, 2 if it
// starts a four-byte one, 0 for the rest. "€" has three bytes and counts 1+0+0; an emoji of four
// bytes counts 2+0+0+0. A masked character is a single bullet and counts 1.
int Paragraph::indicesOf(char byte) const {
    const bool startsSurrogatePair = static_cast<unsigned char>(byte) >= 0xF0;
    return startsCharacter(byte) + (startsSurrogatePair && !_masked);
}

// Walks from the start of the paragraph, so the cost grows with the distance. Positions outside
// the paragraph give its first or last index.
int Paragraph::toIndex(int position) const {
    int index = 0;
    for (int at = _begin; at < std::min(position, _end); ++at)
        index += indicesOf(_text.text()[at]);
    return index;
}

int Paragraph::toPosition(int index) const {
    int at = _begin;
    // Goes on over the remaining bytes of a character once the index is used up, so the result
    // never splits one. An index in the middle of a surrogate pair gives the position after that
    // character.
    while (at < _end && (index > 0 || !startsCharacter(_text.text()[at])))
        index -= indicesOf(_text.text()[at++]);
    return at;
}

} // namespace qb
