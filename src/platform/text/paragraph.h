#pragma once

#include "platform/text/text_layout.h"

#include <QGlyphRun>
#include <QTextLayout>

namespace qb {

/// One paragraph of a styled text, shaped by Qt. Turns byte offsets into Qt's UTF-16 indices and back.
class Paragraph {
public:
    /// The style is the one that gives the paragraph its alignment, and its height when it is empty.
    Paragraph(const StyledText& text, int begin, int end, const TextStyle& style, bool masked);

    int end() const { return _end; }
    /// Called once, before anything below.
    std::vector<TextLine> breakLines(std::optional<double> wrapWidth);

    double xOf(int line, int position) const;
    int positionAt(int line, double x) const;
    int characterAt(int line, double x) const;
    std::vector<TextSpan> spansOf(int line, int begin, int end) const;
    int next(int position, TextStep step) const;
    int previous(int position, TextStep step) const;

    void paintLine(QPainter& painter, int line, QPointF baseline, const TextPaint& paint) const;

private:
    struct Glyphs {
        QGlyphRun run;
        Color color;
        bool isLink;
        bool isPicture;
        /// Below the baseline; empty without one.
        QRectF underline;
    };

    void applyFonts();
    TextLine describe(const QTextLine& line) const;
    const std::vector<Glyphs>& glyphsOf(int line) const;
    int indicesOf(char byte) const;
    int toIndex(int position) const;
    int toPosition(int index) const;

    const StyledText& _text;
    const int _begin;
    const int _end;
    const TextStyle _style;
    const bool _masked;
    /// Qt knows whole font sizes only, so a paragraph with a fractional one is set larger and painted smaller.
    int _magnification = 1;
    QTextLayout _layout;
    mutable std::vector<std::vector<Glyphs>> _glyphs;
};

} // namespace qb
