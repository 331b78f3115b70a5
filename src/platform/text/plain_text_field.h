#pragma once

#include "base/rich_text.h"
#include "platform/display/display_object.h"
#include "platform/text/text_format.h"

namespace qb {

class TextBox;
class TextInteraction;

/// With any but `NONE` a field takes the size of its text (only the height, when it wraps), and that side stays put.
enum class AutoSize { NONE, LEFT, CENTER, RIGHT };
enum class TextFieldType { DYNAMIC, INPUT };

struct TextLineMetrics {
    double x;
    double width;
    double height;
    double ascent;
};

/// Shows text, and lets the user edit it when its type is `INPUT`. It starts 100 by 100, not selectable, in black
/// "ArialE" 12. It announces `Event::CHANGE` after each edit by the user, and `Event::SCROLL`.
///
/// Positions are byte offsets into `text()`. "\n", "\r" and "\r\n" each break a line; the user's own breaks are "\r".
/// Every measure is up to date as soon as it is read.
class PlainTextField : public DisplayObject {
public:
    /// A link was clicked. Unless a listener prevents it, its address is then opened outside the application.
    static constexpr EventName<std::string> LINK{"link", Bubbles::YES};
    /// Between the text and each edge of the field.
    static constexpr double GUTTER = 2;

    explicit PlainTextField(const TextFormat& format = {}, AutoSize autoSize = AutoSize::NONE);
    ~PlainTextField() override;

    // Text. What is set or appended starts from the default format.

    const std::string& text() const;
    virtual void setText(const std::string& text);
    /// Reads back with font, size and colour, so that another field shows it the same way.
    RichText htmlText() const;
    virtual void setHtmlText(const RichText& text);
    /// These cost no more for a long text than for a short one.
    void appendText(const std::string& text);
    void appendHtmlText(const RichText& text);
    void replaceText(int begin, int end, const std::string& text);
    /// The position after the last character.
    int length() const { return static_cast<int>(text().size()); }
    /// One bullet for each character of a password.
    std::string shownText() const override;

    // Look

    const TextStyle& defaultTextFormat() const;
    /// Changes the traits that the format names, for text that is set later.
    void setDefaultTextFormat(const TextFormat& format);
    const TextStyle& getTextFormat(int position = 0) const;
    /// Changes the text that is there: all of it, or a range.
    void setTextFormat(const TextFormat& format) { setTextFormat(format, 0, length()); }
    void setTextFormat(const TextFormat& format, int begin, int end);
    /// Changes both the text that is there and the default.
    void applyFormat(const TextFormat& format);
    Color textColor() const { return defaultTextFormat().color; }
    void setTextColor(Color color) { applyFormat({.color = color}); }
    void setLinkColor(Color color);
    /// A dark copy of the letters, one pixel down and to the right. Far cheaper than a filter or a cached bitmap.
    void setTextShadow(bool shadow);
    void setBackgroundColor(std::optional<Color> color);
    void setBorderColor(std::optional<Color> color);

    // Size. Writing it resizes the field, and never stretches the letters.

    void setWidth(double width) override;
    void setHeight(double height) override;
    AutoSize autoSize() const;
    void setAutoSize(AutoSize autoSize);
    bool wordWrap() const;
    void setWordWrap(bool wrap);

    // Measures. The empty text has one line.

    /// Of the widest line. Without wrapping, blanks at its end count.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    /// Lines count from 0.
    TextLineMetrics getLineMetrics(int line) const;
    std::string getLineText(int line) const;
    int getLineOffset(int line) const;
    int getLineIndexOfChar(int position) const;
    /// Around as much of the range as is scrolled into view.
    Rect getRangeBounds(int begin, int end) const;

    // Scrolling. Here lines count from 1.

    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    int bottomScrollV() const;
    void setMouseWheelEnabled(bool enabled);

    // Entry. The limits bind the user, not the program.

    TextFieldType type() const;
    virtual void setType(TextFieldType type);
    /// Whether Enter breaks the line.
    bool multiline() const;
    void setMultiline(bool multiline);
    /// In characters; 0 for no limit.
    int maxChars() const;
    void setMaxChars(int count);
    /// The characters that may be entered, such as "A-Za-z0-9@._\\-" or "^ "; empty for all.
    const std::string& restrict() const;
    void setRestrict(const std::string& pattern);
    bool displayAsPassword() const;
    void setDisplayAsPassword(bool masked);

    // Selection. The text of an input can always be selected.

    bool selectable() const;
    void setSelectable(bool selectable);
    void setSelection(int anchor, int caret);
    void selectAll() { setSelection(0, length()); }
    int selectionBeginIndex() const;
    int selectionEndIndex() const;
    int caretIndex() const;

    InputClient* inputClient() override;
    bool blocksTouchScrolling() const override { return type() == TextFieldType::INPUT; }

protected:
    void paint(QPainter& painter) const override;
    Rect contentBounds() const override;
    Extent contentExtent() const override;

private:
    friend class TextInteraction;

    void changed();
    void caretMoved();

    std::unique_ptr<TextBox> _box;
    std::unique_ptr<TextInteraction> _interaction;
};

} // namespace qb
