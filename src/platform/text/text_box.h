#pragma once

#include "platform/text/plain_text_field.h"
#include "platform/text/text_editor.h"

namespace qb {

/// Which of the user's marks a text box shows.
struct TextMarks {
    bool selection = false;
    bool caret = false;
};

/// A text in a rectangle: what is scrolled into view, where each line stands, and how it is painted.
class TextBox {
public:
    StyledText text;
    TextStyle defaultStyle;
    TextLayout layout{text, defaultStyle};
    TextEditor editor{text, layout, defaultStyle};
    AutoSize autoSize = AutoSize::NONE;
    bool editable = false;
    TextPaint look;
    std::optional<Color> background;
    std::optional<Color> border;

    // Changes by the program. Those with a result tell whether anything changed.

    bool setText(StyledText replacement);
    void replace(int begin, int end, const StyledText& replacement);
    bool applyFormat(const TextFormat& format, int begin, int end);
    bool resize(Size size);
    void setWraps(bool wraps);

    bool wraps() const { return _wraps; }
    Size givenSize() const { return _givenSize; }
    Size size() const;
    Rect bounds() const { return {0, 0, size().width, size().height}; }

    int firstLine() const { return std::min(_firstLine, maxFirstLine()); }
    int maxFirstLine() const { return firstLineToShow(std::ssize(layout.lines()) - 1); }
    /// The last line that fits whole, or else the first.
    int lastLine() const;
    void scrollToLine(int line);
    double scrollX() const { return std::min(_scrollX, maxScrollX()); }
    double maxScrollX() const;
    void scrollToX(double x);
    /// Scrolls sideways to the caret, and gives the first line from which it is in view.
    int revealCaret();

    /// The top left corner of a line's text.
    Point originOf(int line) const;
    int positionAt(Point point) const;
    std::optional<int> characterAt(Point point) const;
    Rect caretRect() const;
    Rect rangeBounds(int begin, int end) const;

    void paint(QPainter& painter, TextMarks marks) const;

private:
    Size room() const;
    int firstLineToShow(int line) const;
    int lineAt(double y) const;
    std::vector<Rect> rectsOf(int line, int begin, int end) const;
    void updateWrapWidth();
    void paintFrame(QPainter& painter) const;

    Size _givenSize{100, 100};
    bool _wraps = false;
    int _firstLine = 0;
    double _scrollX = 0;
};

} // namespace qb
