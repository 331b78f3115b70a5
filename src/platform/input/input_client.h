#pragma once

#include "base/geometry.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"

namespace qb {

/// What an input method needs to know of the text that is being edited.
struct TextInputState {
    /// In the client's own coordinates.
    Rect caret;
    bool password = false;
    bool multiline = false;
};

/// The built-in behaviour of a display object, such as a text field's editing. Each step runs after the listeners have
/// had the event, unless one of them prevented its default. Points are in the object's own coordinates.
class InputClient {
public:
    /// Whether a press gives it the focus.
    virtual bool takesFocus() const { return false; }
    virtual void focusChanged(bool /*focused*/) {}

    /// While focused. Returns whether the key was used; if not, its text goes to `insertText`.
    virtual bool keyPressed(const KeyboardEvent&) { return false; }
    /// Typed, or committed by an input method.
    virtual void insertText(const std::string&) {}
    /// The text that an input method is still composing; empty when there is none any more.
    virtual void setComposition(const std::string&) {}
    /// Whether input methods are wanted. Call `StageInput::textInputChanged` when this or the caret changes.
    virtual bool acceptsText() const { return false; }
    virtual TextInputState textInputState() const { return {}; }

    virtual void pointerPressed(Point, const MouseEvent&) {}
    /// After a press on it, wherever the pointer goes.
    virtual void pointerDragged(Point) {}
    virtual void pointerReleased(Point, bool /*clicked*/) {}
    virtual void wheelTurned(int /*delta*/) {}
    /// One of the names of `Cursors`, or empty to leave the choice to the ancestors.
    virtual std::string cursorAt(Point) const { return {}; }

protected:
    ~InputClient() = default;
};

} // namespace qb
