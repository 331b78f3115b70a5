#pragma once

#include "platform/text/styled_text.h"

#include <memory>

class QPainter;

namespace qb {

class Paragraph;

struct TextLine {
    int begin = 0;
    int end = 0; // without the line break
    double top = 0;
    double width = 0;
    double height = 0; // with the leading
    double ascent = 0;
    double leading = 0;
    TextAlign align = TextAlign::LEFT;

    double bottom() const { return top + height - leading; }
};

/// A horizontal stretch of one line.
struct TextSpan {
    double left;
    double right;
};

enum class TextStep { CHARACTER, WORD };

struct TextPaint {
    bool shadow = false;
    std::optional<Color> linkColor;
};

/// Breaks a styled text into lines, on demand. After a change only the paragraphs from the change onwards are set
/// again.
class TextLayout {
public:
    /// The default style gives an empty text its line. Both must outlive the layout.
    TextLayout(const StyledText& text, const TextStyle& defaultStyle);
    ~TextLayout();

    void invalidateFrom(int position);
    void setWrapWidth(std::optional<double> width);
    bool masked() const { return _masked; }
    void setMasked(bool masked);

    /// Never empty. Every x below counts from the line's own start, whatever its alignment.
    const std::vector<TextLine>& lines() const;
    double width() const;
    double height() const { return lines().back().bottom(); }

    int lineOf(int position) const;
    int lineAt(double y) const;
    double xOf(int position) const;
    /// The place for a caret nearest to x.
    int positionAt(int line, double x) const;
    std::optional<int> characterAt(int line, double x) const;
    /// Where the range lies on the line: several stretches when writing directions mix.
    std::vector<TextSpan> spansOf(int line, int begin, int end) const;
    int next(int position, TextStep step) const;
    int previous(int position, TextStep step) const;

    void paintLine(QPainter& painter, int line, double x, double y, const TextPaint& paint) const;

private:
    struct Block {
        std::unique_ptr<Paragraph> paragraph;
        int begin;
        int firstLine;
        double widestSoFar;
    };

    void complete() const;
    void addParagraph(int begin, int end) const;
    const Block& blockAt(int position) const;
    int nextBegin(int paragraphEnd) const;

    const StyledText& _text;
    const TextStyle& _defaultStyle;
    std::optional<double> _wrapWidth;
    bool _masked = false;
    mutable bool _complete = false;
    mutable std::vector<Block> _blocks;
    mutable std::vector<TextLine> _lines;
};

} // namespace qb
