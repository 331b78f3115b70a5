/*
 * Turns keys, typed or composed text, pointer presses and wheel turns into calls on the field's
 * editor and scroll position. Handlers that move the caret or edit end in `finish`, which reports
 * the caret's move and, after an edit, sends the change event. `keyPressed` tries navigation
 * before editing, so a field that is selectable but not editable can still move, select and copy.
 * Blinking runs only while the field has the focus, and `showCaret` starts it anew.
 */
#include "platform/text/text_interaction.h"

#include "base/timer.h"
#include "platform/display/stage.h"
#include "platform/input/cursors.h"
#include "platform/input/stage_input.h"
#include "platform/system/address_opener.h"

namespace qb {
namespace {

using Motion = TextEditor::Motion;

constexpr double BLINK_MILLISECONDS = 530;
// The caret then stays lit, so that a window left alone paints nothing.
constexpr int BLINKS = 20;

struct MotionKey {
    int keyCode;
    Motion plain;
    Motion withCtrl;
};

// Page Up and Page Down go to the ends of the whole text, not by a screenful. Ctrl makes no
// difference to them, nor to the up and down arrows.
constexpr MotionKey MOTION_KEYS[] = {
    {Keyboard::LEFT, Motion::LEFT, Motion::WORD_LEFT},
    {Keyboard::RIGHT, Motion::RIGHT, Motion::WORD_RIGHT},
    {Keyboard::UP, Motion::UP, Motion::UP},
    {Keyboard::DOWN, Motion::DOWN, Motion::DOWN},
    {Keyboard::HOME, Motion::LINE_START, Motion::START},
    {Keyboard::END, Motion::LINE_END, Motion::END},
    {Keyboard::PAGE_UP, Motion::START, Motion::START},
    {Keyboard::PAGE_DOWN, Motion::END, Motion::END},
};

// Some keyboards type characters with Ctrl and Alt together.
bool isShortcut(const KeyboardEvent& key, int keyCode) {
    // Shift is not looked at: Ctrl+Shift+Z also matches 'Z', so a caller that treats it
    // differently must test for Shift first.
    return key.ctrlKey && !key.altKey && key.keyCode == keyCode;
}

} // namespace

void TextInteraction::showCaret() {
    if (!_focused)
        return;
    // Starting lit and with a new timer keeps the caret visible while it moves or text is typed.
    _caretLit = true;
    _blinking = Timer::every(BLINK_MILLISECONDS, {&_field, [this] { blink(); }});
    _field.invalidate();
    _field.setScrollV(_box.revealCaret() + 1);
    Stage::instance().input().textInputChanged();
}

void TextInteraction::blink() {
    _caretLit = !_caretLit;
    // Without editing no caret is drawn, so there is nothing to repaint.
    if (_box.editable)
        _field.invalidate(_box.caretRect());
    // Stopping in a dark phase would leave the caret hidden, so the timer waits for a lit one.
    // With 20 blinks of 530 ms that takes roughly 11 seconds.
    if (_blinking->currentCount() >= BLINKS && _caretLit)
        _blinking->stop();
}

void TextInteraction::focusChanged(bool focused) {
    // Must be set before `showCaret`, which does nothing without the focus.
    _focused = focused;
    if (focused)
        return showCaret();
    _blinking = nullptr;
    // Text still being composed is dropped with the focus.
    _editor.compose({});
    _box.scrollToX(0);
    _field.changed();
}

// Tells whether the key was used, not whether the text changed: an undo with no history changes
// nothing but still counts as used.
bool TextInteraction::keyPressed(const KeyboardEvent& key) {
    if (_field.selectable() && navigate(key)) {
        finish(false);
        return true;
    }
    const auto edited = _box.editable ? edit(key) : std::nullopt;
    if (edited)
        finish(*edited);
    return edited.has_value();
}

bool TextInteraction::navigate(const KeyboardEvent& key) {
    const auto motion = std::ranges::find(MOTION_KEYS, key.keyCode, &MotionKey::keyCode);
    if (motion != std::end(MOTION_KEYS))
        _editor.move(key.ctrlKey ? motion->withCtrl : motion->plain, key.shiftKey);
    else if (isShortcut(key, 'A'))
        _editor.select(0, _field.length());
    else if (isShortcut(key, 'C') || isShortcut(key, Keyboard::INSERT))
        _editor.copy();
    else
        return false;
    return true;
}

// Whether the text changed; nothing for a key that does not edit.
std::optional<bool> TextInteraction::edit(const KeyboardEvent& key) {
    if (isShortcut(key, 'X') || (key.shiftKey && key.keyCode == Keyboard::DELETE))
        return _editor.cut();
    if (isShortcut(key, 'V') || (key.shiftKey && key.keyCode == Keyboard::INSERT))
        return _editor.paste();
    // Tested before plain Ctrl+Z, which would otherwise take Ctrl+Shift+Z as an undo. In the same
    // way Shift+Delete has to be seen as a cut before Delete erases.
    if (isShortcut(key, 'Y') || (isShortcut(key, 'Z') && key.shiftKey))
        return _editor.redo();
    if (isShortcut(key, 'Z'))
        return _editor.undo();
    if (key.keyCode == Keyboard::BACKSPACE)
        return _editor.erase(key.ctrlKey ? Motion::WORD_LEFT : Motion::LEFT);
    if (key.keyCode == Keyboard::DELETE)
        return _editor.erase(key.ctrlKey ? Motion::WORD_RIGHT : Motion::RIGHT);
    // Ctrl+Enter gives false rather than nothing: the key is used up, but types no line break.
    if (key.keyCode == Keyboard::ENTER)
        return !key.ctrlKey && _editor.type("\r");
    return {};
}

void TextInteraction::insertText(const std::string& text) {
    if (_box.editable)
        finish(_editor.type(text));
}

void TextInteraction::setComposition(const std::string& text) {
    if (!_box.editable)
        return;
    // The composition replaces the selection. Only that erasure counts as an edit here; text that
    // is merely being composed sends no change event.
    const bool erased = !text.empty() && _editor.hasSelection() && _editor.erase(Motion::LEFT);
    _editor.compose(text);
    finish(erased);
}

void TextInteraction::finish(bool edited) {
    _field.caretMoved();
    if (edited)
        _field.dispatchEvent(Event::CHANGE);
}

TextInputState TextInteraction::textInputState() const {
    return {_box.caretRect(), _field.displayAsPassword(), _field.multiline()};
}

void TextInteraction::pointerPressed(Point point, const MouseEvent& event) {
    // Set before the early return, so that a press on an unselectable field also ends an earlier
    // drag.
    _dragSelects = _field.selectable() && event.clickCount <= 1;
    if (!_field.selectable())
        return;
    // Comes before the position is looked up, because removing composed text shifts the positions
    // after it.
    _editor.compose({});
    const int position = _box.positionAt(point);
    if (_dragSelects)
        _editor.moveTo(position, event.shiftKey);
    else if (event.clickCount == 2)
        _editor.selectWordAt(_box.characterAt(point).value_or(position));
    else
        _editor.selectParagraphAt(position);
    finish(false);
}

void TextInteraction::pointerDragged(Point point) {
    if (!_dragSelects)
        return;
    _editor.moveTo(_box.positionAt(point), true);
    finish(false);
}

void TextInteraction::pointerReleased(Point point, bool clicked) {
    // A release that ends a drag, or leaves a selection, does not follow the link. Otherwise the
    // address opens only if dispatching the link event returns true.
    const std::string address = clicked && !_editor.hasSelection() ? linkAt(point) : "";
    if (!address.empty() && _field.dispatchEvent(PlainTextField::LINK, address))
        openAddress(address);
}

void TextInteraction::wheelTurned(int delta) {
    // A positive delta lowers the scroll position, towards the first line.
    if (wheelEnabled && (_field.multiline() || _field.wordWrap()) && _field.selectable())
        _field.setScrollV(_field.scrollV() - delta / MouseEvent::WHEEL_NOTCH);
}

std::string TextInteraction::cursorAt(Point point) const {
    if (!linkAt(point).empty())
        return Cursors::BUTTON;
    return _field.selectable() ? Cursors::IBEAM : "";
}

std::string TextInteraction::linkAt(Point point) const {
    const auto position = _box.characterAt(point);
    return position ? _field.getTextFormat(*position).url : "";
}

} // namespace qb
