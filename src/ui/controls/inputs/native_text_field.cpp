/*
 * Lets a device overlay stand in for a text field during an edit. When this is allowed, focus in
 * copies style and text to the overlay, places it over the field and hides the field. Changes in
 * the overlay are written back as they happen, and its focus out brings the field back. Without
 * it, the field takes the typing itself and can select its whole text on focus.
 */
#include "ui/controls/inputs/native_text_field.h"

#include "base/numbers.h"
#include "platform/display/display_event.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard_event.h"
#include "platform/system/device/native_text_overlay.h"
#include "ui/core/native_text.h"

namespace qb {

namespace {

constexpr double FOCUS_DELAY = 200;
/// Ahead of the owner's listeners.
constexpr ListenOptions FIRST{.priority = 1};

const char* alignmentWord(AutoSize autoSize) {
    return autoSize == AutoSize::RIGHT ? "right" : autoSize == AutoSize::CENTER ? "center" : "left";
}

} // namespace

NativeTextField::NativeTextField(const TextFormat& format, AutoSize autoSize) : PlainTextField(format, autoSize) {
    on(FocusEvent::FOCUS_IN, this, &NativeTextField::onFocusIn, FIRST);
    on(FocusEvent::FOCUS_OUT, this, &NativeTextField::onFocusOut, FIRST);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &NativeTextField::disposeStageText);
}

void NativeTextField::setAllowStageText(bool allow) {
    // Availability is settled here, so that onFocusIn() has one flag to test.
    _allowStageText = allow && NativeText::isAvailable();
    if (!_allowStageText)
        disposeStageText();
}

void NativeTextField::onFocusIn(FocusEvent& event) {
    if (_allowStageText) {
        event.preventDefault();
        showStageText();
    } else if (_fullSelect) {
        selectAll();
        // The press that brought the focus goes on to place the caret.
        _focusing = delay(0, {this, &PlainTextField::selectAll});
    }
}

void NativeTextField::onFocusOut(FocusEvent& event) {
    // The field's own focus out does not end a native edit, so the owner must not hear of it.
    if (_editingNatively)
        event.stopImmediatePropagation();
}

void NativeTextField::createStageText() {
    _stageText = NativeTextProvider::installed()->createOverlay(false);
    _stageText->on(Event::CHANGE, this, [this] {
        setText(_stageText->text());
        placeStageText();
    });
    for (const auto name : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP})
        _stageText->on(name, this, [this, name](KeyboardEvent& event) { dispatchEvent(name, event); });
    _stageText->on(FocusEvent::FOCUS_OUT, this, [this] {
        setText(_stageText->text());
        // Clears _editingNatively before the event below; otherwise onFocusOut() would swallow
        // that event too.
        hideStageText();
        dispatchEvent(FocusEvent::FOCUS_OUT, {});
    });
}

void NativeTextField::disposeStageText() {
    if (!_stageText)
        return;
    // Comes first, so that nothing the overlay sends while it is detached calls back into this
    // field.
    _stageText->off(this);
    hideStageText();
    _stageText = nullptr;
}

void NativeTextField::showStageText() {
    if (!_stageText)
        createStageText();
    const TextStyle& style = defaultTextFormat();
    _stageText->configure({.fontFamily = style.font,
                           .fontSize = toInt(style.size),
                           .color = style.color,
                           .textAlign = alignmentWord(autoSize()),
                           .softKeyboardType = _stageTextType});
    _stageText->setText(text());
    _stageText->setAttached(true);
    placeStageText();
    if (_fullSelect)
        _stageText->selectRange(0, length());
    // Set before the field is hidden, so that a focus out caused by the hiding is already held
    // back.
    _editingNatively = true;
    setVisible(false);
    _focusing.cancel();
    _focusing = delay(FOCUS_DELAY, {_stageText, &NativeTextOverlay::assignFocus});
}

void NativeTextField::hideStageText() {
    // An overlay put away before the delay is over must not take the focus afterwards.
    _focusing.cancel();
    _stageText->setAttached(false);
    // Only a field that an edit has hidden is shown again; one hidden by its owner stays so.
    if (std::exchange(_editingNatively, false))
        setVisible(true);
}

void NativeTextField::placeStageText() {
    const Rect area = getBounds(nullptr);
    _stageText->setViewPort(
        {roundHalfUp(area.x), roundHalfUp(area.y), roundHalfUp(area.width), roundHalfUp(area.height)});
}

} // namespace qb
