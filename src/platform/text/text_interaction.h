/*
 * Holds the focus, blink and drag state of one text field and answers the input calls for it. The
 * overrides are the entry points, and the private helpers split a key press into moving and
 * editing. Field, box and the box's editor are held by reference, so they must outlive this
 * object.
 */
#pragma once

#include "platform/input/input_client.h"
#include "platform/text/text_box.h"

namespace qb {

class Timer;

/// What the keys and the pointer do in a text field.
class TextInteraction final : public InputClient {
public:
    TextInteraction(PlainTextField& field, TextBox& box) : _field(field), _box(box), _editor(box.editor) {}

    bool selectable = false;
    bool wheelEnabled = true;

    TextMarks marks() const { return {_focused, _focused && _box.editable && _caretLit}; }
    /// While focused: scrolls to the caret and starts its blinking anew.
    void showCaret();

    bool takesFocus() const override { return _field.selectable(); }
    void focusChanged(bool focused) override;
    bool keyPressed(const KeyboardEvent& key) override;
    void insertText(const std::string& text) override;
    void setComposition(const std::string& text) override;
    bool acceptsText() const override { return _box.editable; }
    TextInputState textInputState() const override;
    void pointerPressed(Point point, const MouseEvent& event) override;
    void pointerDragged(Point point) override;
    void pointerReleased(Point point, bool clicked) override;
    void wheelTurned(int delta) override;
    std::string cursorAt(Point point) const override;

private:
    bool navigate(const KeyboardEvent& key);
    std::optional<bool> edit(const KeyboardEvent& key);
    void finish(bool edited);
    void blink();
    std::string linkAt(Point point) const;

    PlainTextField& _field;
    TextBox& _box;
    TextEditor& _editor;
    bool _focused = false;
    bool _caretLit = false;
    // Set anew by each press: true only for a single click on a selectable field, and drags are
    // ignored otherwise.
    bool _dragSelects = false;
    // Null while the field is without the focus; each `showCaret` with focus replaces it.
    Ref<Timer> _blinking;
};

} // namespace qb
