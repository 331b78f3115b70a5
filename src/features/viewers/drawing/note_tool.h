#pragma once

#include "model/fwd.h"
#include "ui/core/conference_tool.h"
#include "ui/core/container.h"

#include <optional>

namespace qb {

class KeyboardEvent;
class MouseEvent;
class Shape;
class TextField;
class Timer;

/// One sticky note on a drawing board: a yellow box with a bar in its creator's colour, into which the user types,
/// which he moves, resizes, folds to a small tab and removes. The text is fitted to the box, so a bigger box shows
/// bigger text. The tool changes its `Note` in place and tells with `NoteToolEvent`; it sends nothing itself. A board
/// that lets the user write a note lets him type in it also while a conference leader drives.
class NoteTool : public Container, public IConferenceTool {
public:
    static constexpr double TOOL_BORDER = 30;
    static constexpr double MIN_FONT_SIZE = 2;
    static constexpr double MAX_FONT_SIZE = 200;
    static constexpr double TEXT_PADDING = 5;
    static constexpr double BAR_SIZE = 6;
    static constexpr int MAX_CHARS = 150;

    explicit NoteTool(Ref<Note> note);

    /// Empty after `remove`.
    const Ref<Note>& note() const { return _note; }

    const std::string& text() const;
    /// Also the note's; lays the box out again without fitting the font.
    void setText(const std::string& text);
    Color color() const;
    void setColor(Color color);

    bool enabled() const { return _enabled; }
    /// Switching it off ends a move, a resize and an edit as if they had ended by themselves.
    void setEnabled(bool enabled);
    /// Whether the text takes presses, while the tool is enabled.
    bool editable() const { return _editable; }
    void setEditable(bool editable);

    /// Without its handles, as a picture of the page shows the note; it stays as enabled as it was.
    void setBare(bool bare);
    bool bare() const { return _bare; }

    bool opened() const { return _opened; }
    void open(bool animation = true);
    void close(bool animation = true);
    bool isActive() const { return _isActive; }

    const Rect& viewport() const { return _viewport; }
    void setViewport(const Rect& viewport);
    void move(double x, double y);
    /// The board's scale, by which the note's own sizes are shown.
    void setScale(double scale);
    /// Lays out from the note's size and fits the font; after the note was changed from elsewhere.
    void update();
    /// Opens an edit, so that what is typed goes into the note.
    void setFocus();
    double textPadding() const { return TEXT_PADDING * _scale; }
    double fontSize() const { return _fontSize; }
    void remove();

    double minWidth() const { return _minWidth; }
    double minHeight() const { return _minHeight; }

protected:
    void build() override;

private:
    struct Box {
        double width;
        double height;
    };

    void validate();
    void layout();
    void showHandles();
    double fitFont(double width, double height);
    Box boxFor(double fontSize, double width);
    void applyFont(double size);
    /// Whether the text fits an area at that size.
    bool fits(double size, double width, double height);
    void measure(double size, double wrapWidth, const std::string& text);
    void onTextChange();
    void grow();
    void onFocusIn();
    void onStagePress(MouseEvent& event);
    void endEdit();
    void pollKeys();
    /// Whether Shift is held, which makes a typed return a line break.
    void onShiftKey(KeyboardEvent& event);
    void stopKeyPoll();
    void onKey(KeyboardEvent& event);
    void onResizePress(MouseEvent& event);
    void onResizeMove();
    void onResizeRelease();
    void onMovePress(MouseEvent& event);
    void onMoveRelease();
    void onSelfPress(MouseEvent& event);
    void stopDragging();
    Rect room() const;

    Ref<Note> _note;
    Ref<Sprite> _cont;
    Ref<Shape> _bg;
    Ref<Shape> _topLine;
    Ref<TextField> _textfield;
    Ref<TextField> _fictiveTextfield;
    Ref<Sprite> _hideMarker;
    Ref<Sprite> _removeMarker;
    Ref<Sprite> _resizeMarker;
    Ref<Sprite> _moveMarker;
    Ref<Sprite> _closedView;
    double _scale = 1;
    double _fontSize = 12;
    bool _opened = true;
    bool _enabled = true;
    bool _bare = false;
    bool _editable = true;
    bool _isActive = false;
    bool _removed = false;
    std::string _textOnActive;
    /// A tablet's own keyboard sends no keys, so a typed return is seen in the text.
    Ref<Timer> _keyPoll;
    std::optional<std::string> _storedValueOfText;
    bool _shiftHeld = false;
    double _minWidth = TOOL_BORDER;
    double _minHeight = TOOL_BORDER;
    Rect _viewport;
    bool _isDrag = false;
    bool _isResize = false;
    Point _press;
    Box _pressBox{};
};

} // namespace qb
