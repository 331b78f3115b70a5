/*
 * Places a laid-out text inside a rectangle and paints the lines scrolled into view. The layout
 * measures in its own coordinates; originOf() and lineAt() convert between these and the field's,
 * and hit tests, caret, selection and painting go through them. The scroll position is limited
 * when it is set and again when it is read, since text and size may change in between. Changes to
 * the text notify the layout first and then alter the text.
 */
#include "platform/text/text_box.h"

#include <QPainter>

namespace qb {
namespace {

constexpr double GUTTER = PlainTextField::GUTTER;
constexpr double CARET_WIDTH = 1;
constexpr QColor SELECTION_COLOR(0x48, 0xB7, 0xF1, 110);

double shareOfSpareRoom(TextAlign align) {
    return align == TextAlign::LEFT ? 0 : align == TextAlign::CENTER ? 0.5 : 1;
}

QRectF toQt(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// In the painter's current coordinates: without a clip, the whole window is mapped back through
// the transform.
QRectF paintableArea(const QPainter& painter) {
    return painter.hasClipping() ? painter.clipBoundingRect()
                                 : painter.worldTransform().inverted().mapRect(QRectF(painter.window()));
}

} // namespace

bool TextBox::setText(StyledText replacement) {
    if (replacement == text)
        return false;
    // When only styles differ, the caret, the undo history and the sideways scroll are kept.
    const bool sameWords = replacement.text() == text.text();
    layout.invalidateFrom(0);
    text = std::move(replacement);
    if (!sameWords) {
        editor.reset();
        editor.moveTo(text.length(), false);
        _scrollX = 0;
    }
    return true;
}

void TextBox::replace(int begin, int end, const StyledText& replacement) {
    begin = text.snap(begin);
    layout.invalidateFrom(begin);
    // An `end` before `begin` makes this a plain insertion at `begin`.
    text.replace(begin, std::max(begin, text.snap(end)), replacement);
    editor.reset();
}

bool TextBox::applyFormat(const TextFormat& format, int begin, int end) {
    begin = text.snap(begin);
    end = text.snap(end);
    const auto holds = [&](const StyledText::Run& run) { return run.style.with(format) == run.style; };
    if (begin >= end || std::ranges::all_of(text.runs(begin, end), holds))
        return false;
    layout.invalidateFrom(begin);
    text.applyFormat(format, begin, end);
    return true;
}

bool TextBox::resize(Size size) {
    const bool changed = std::exchange(_givenSize, size) != size;
    updateWrapWidth();
    return changed;
}

void TextBox::setWraps(bool wraps) {
    _wraps = wraps;
    updateWrapWidth();
}

void TextBox::updateWrapWidth() {
    // A field 100 wide wraps at 96. However narrow the field, a width of 1 remains.
    layout.setWrapWidth(_wraps ? std::optional(std::max(_givenSize.width - 2 * GUTTER, 1.0)) : std::nullopt);
}

Size TextBox::size() const {
    if (autoSize == AutoSize::NONE)
        return _givenSize;
    return {_wraps ? _givenSize.width : std::ceil(layout.width()) + 2 * GUTTER, layout.height() + 2 * GUTTER};
}

Size TextBox::room() const {
    return bounds().inflated(-GUTTER, -GUTTER).size();
}

int TextBox::firstLineToShow(int line) const {
    const auto& lines = layout.lines();
    const auto first =
        std::ranges::lower_bound(lines, lines[line].bottom() - room().height - GUTTER, {}, &TextLine::top);
    return std::min<int>(first - lines.begin(), line);
}

int TextBox::lastLine() const {
    const auto& lines = layout.lines();
    const int first = firstLine();
    const auto after =
        std::ranges::upper_bound(lines, lines[first].top + room().height + GUTTER, {}, &TextLine::bottom);
    return std::max<int>(after - lines.begin() - 1, first);
}

void TextBox::scrollToLine(int line) {
    _firstLine = std::clamp(line, 0, maxFirstLine());
}

double TextBox::maxScrollX() const {
    return _wraps ? 0 : std::max(std::ceil(layout.width() - room().width), 0.0);
}

void TextBox::scrollToX(double x) {
    _scrollX = clamped(x, 0, maxScrollX());
}

int TextBox::revealCaret() {
    const double x = layout.xOf(editor.caret());
    // Moves no further than needed: in a room 96 wide, a caret at 200 asks for a scroll of at
    // least 104, one at 30 for at most 30.
    scrollToX(clamped(scrollX(), std::ceil(x - room().width), std::floor(x)));
    const int line = layout.lineOf(editor.caret());
    // Lines are not scrolled here; that is left to the caller.
    return std::clamp(firstLine(), firstLineToShow(line), line);
}

Point TextBox::originOf(int line) const {
    const auto& lines = layout.lines();
    const double indent = std::max(room().width - lines[line].width, 0.0) * shareOfSpareRoom(lines[line].align);
    return {GUTTER + std::floor(indent) - scrollX(), GUTTER + lines[line].top - lines[firstLine()].top};
}

int TextBox::lineAt(double y) const {
    return layout.lineAt(y - GUTTER + layout.lines()[firstLine()].top);
}

int TextBox::positionAt(Point point) const {
    const int line = lineAt(point.y);
    return layout.positionAt(line, point.x - originOf(line).x);
}

std::optional<int> TextBox::characterAt(Point point) const {
    const int line = lineAt(point.y);
    const Point inLine = point - originOf(line);
    // A point above or below the line hits no character, whereas positionAt() gives a position
    // even then.
    if (inLine.y < 0 || inLine.y >= layout.lines()[line].height)
        return {};
    return layout.characterAt(line, inLine.x);
}

Rect TextBox::caretRect() const {
    const int line = layout.lineOf(editor.caret());
    const Point origin = originOf(line);
    const TextLine& measured = layout.lines()[line];
    // Blanks at the end of a wrapped line hang beyond the edge.
    const double x = std::min(origin.x + layout.xOf(editor.caret()), size().width - GUTTER);
    return {std::floor(x), origin.y, CARET_WIDTH, measured.height - measured.leading};
}

std::vector<Rect> TextBox::rectsOf(int line, int begin, int end) const {
    const Point origin = originOf(line);
    std::vector<Rect> rects;
    for (const TextSpan& span : layout.spansOf(line, begin, end))
        rects.push_back({origin.x + span.left, origin.y, span.right - span.left, layout.lines()[line].height});
    return rects;
}

Rect TextBox::rangeBounds(int begin, int end) const {
    Rect around;
    const int last = std::min(layout.lineOf(end), lastLine());
    // Lines out of view are skipped, so a range that is wholly scrolled away adds nothing to the
    // rectangle.
    for (int line = std::max(layout.lineOf(begin), firstLine()); line <= last; ++line)
        for (const Rect& rect : rectsOf(line, text.snap(begin), text.snap(end)))
            around = around.united(rect);
    return around.intersected(bounds());
}

void TextBox::paint(QPainter& painter, TextMarks marks) const {
    paintFrame(painter);
    // Set after the frame is painted, so that it cuts only text and marks. It keeps them off the
    // outermost pixel at the left and right, where the border runs.
    if (maxScrollX() > 0 || layout.height() > room().height)
        painter.setClipRect(toQt(bounds().inflated(-1, 0)), Qt::IntersectClip);
    // One line more each way, for accents and shadows that reach into their neighbours.
    const QRectF area = paintableArea(painter);
    const int last = std::min(lineAt(area.bottom()) + 1, lastLine());
    for (int line = std::max(lineAt(area.top()) - 1, firstLine()); line <= last; ++line) {
        if (marks.selection)
            for (const Rect& rect : rectsOf(line, editor.begin(), editor.end()))
                painter.fillRect(toQt(rect), SELECTION_COLOR);
        const Point origin = originOf(line);
        layout.paintLine(painter, line, origin.x, origin.y, look);
    }
    // The caret's line may be scrolled out of view, hence the test against the bounds.
    if (marks.caret && !editor.hasSelection() && bounds().intersects(caretRect()))
        painter.fillRect(toQt(caretRect()), QColor::fromRgb(editor.typingStyle().color));
}

void TextBox::paintFrame(QPainter& painter) const {
    if (background)
        painter.fillRect(toQt(bounds()), QColor::fromRgb(*background));
    if (!border)
        return;
    painter.setPen(QColor::fromRgb(*border));
    // drawRect() would otherwise fill with whatever brush the painter still holds.
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards, the one-pixel line covers whole pixels inside the bounds: in a field
    // 100 wide, 0 to 1 and 99 to 100.
    painter.drawRect(toQt(bounds().inflated(-0.5, -0.5)));
}

} // namespace qb
