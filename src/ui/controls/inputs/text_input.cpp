/*
 * Puts a box, a focus ring and a prompt around an entry, which is the device's own or a text field
 * behind the same interface. The entry's events drive the control: focus sets a flag and redraws,
 * a change rechecks the prompt, and key releases become enter and escape events. draw() places the
 * entry, clears the graphics, calls the overridable drawBg() and puts the ring on top.
 */
#include "ui/controls/inputs/text_input.h"

#include "base/clock.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/sunken_box.h"
#include "ui/core/native_text.h"
#include "ui/core/soft_keyboard.h"
#include "ui/core/text_field_input.h"

namespace qb {

namespace {

constexpr double INSET = 2;
constexpr double RING_WIDTH = 2;
constexpr double RING_ALPHA = 0.5;
constexpr double FOCUS_DELAY = 10;

Ref<ITextInput> makeEntry(const std::string& font, int size, int numberOfLines) {
    if (TextInput::isStageTextAvaible()) {
        const auto native = make<NativeText>(numberOfLines);
        native->setFontFamily(font);
        native->setFontSize(size);
        return native;
    }
    const auto field = make<TextFieldInput>(font, size);
    // A text field only tells one line from several: counts of 3 and 10 give the same field.
    field->setMultiline(numberOfLines > 1);
    field->setWordWrap(numberOfLines > 1);
    return field;
}

} // namespace

TextInput::TextInput(const std::string& font, int size, int numberOfLines)
    : _input(makeEntry(font, size, numberOfLines)), _promtLabel(make<TextField>(font, size, AppColors::GRAY_8)) {
    _promtLabel->setMouseEnabled(false);
    _input->setColor(AppColors::GRAY_8);
    _input->on(FocusEvent::FOCUS_IN, this, &TextInput::onFocusIn);
    _input->on(FocusEvent::FOCUS_OUT, this, &TextInput::onFocusOut);
    _input->on(KeyboardEvent::KEY_UP, this, &TextInput::onKeyUp);
    _input->on(Event::CHANGE, this, [this] {
        // Comes before the event, so that listeners find the prompt already up to date.
        validateLabels();
        dispatchEvent(Event::CHANGE);
    });
    setReturnKeyLabel(ReturnKeyLabels::GO);
    setTabEnabled(true);
    addChild(_input->node());
    if (!_input.is<NativeText>())
        on(MouseEvent::MOUSE_DOWN, this, &TextInput::onPress);
}

bool TextInput::isStageTextAvaible() {
    return NativeText::isAvailable();
}

void TextInput::build() {
    Container::build();
    setSize(100, 20);
}

void TextInput::setText(const std::string& text) {
    _input->setText(text);
    validateLabels();
    draw();
}

void TextInput::setPromt(const std::string& promt) {
    _promtLabel->setText(promt);
    validateLabels();
}

void TextInput::setDisplayAsPassword(bool masked) {
    _displayAsPassword = masked;
    _input->setDisplayAsPassword(masked);
    _input->validate();
}

void TextInput::setEditable(bool editable) {
    _editable = editable;
    _input->setEditable(editable);
}

void TextInput::setEnabled(bool enabled) {
    _enabled = enabled;
    applyEnabledLook(*this, enabled);
    // Shuts the mouse out of the entry but leaves its editable setting alone.
    setMouseChildren(enabled);
}

void TextInput::setReturnKeyLabel(const std::string& label) {
    _returnKeyLabel = label;
    _input->setReturnKeyLabel(label);
}

void TextInput::setSoftKeyboardType(const std::string& type) {
    _softKeyboardType = type;
    _input->setSoftKeyboardType(type);
}

void TextInput::setBackGroundAlpha(double alpha) {
    _backGroundAlpha = alpha;
    draw();
}

void TextInput::setHighlighted(bool highlighted) {
    _highlighted = highlighted;
    draw();
}

void TextInput::setInputTextOffsetY(double offset) {
    _inputTextOffsetY = offset;
    draw();
}

void TextInput::setX(double x) {
    Container::setX(x);
    // The entry's place within the box is unchanged, but its place on the stage is not, so it has
    // to be told.
    _input->validate();
}

void TextInput::setY(double y) {
    Container::setY(y);
    _input->validate();
}

void TextInput::draw() {
    DisplayObject& entry = *_input->node();
    // A 100 by 20 box with no offset gives an entry at 2, 2 that is 96 by 18 and ends at the
    // bottom edge. The offset moves the entry without changing its height.
    entry.setPosition(INSET, INSET + _inputTextOffsetY);
    entry.setWidth(_width - 2 * INSET);
    entry.setHeight(_height - INSET);
    graphics().clear();
    drawBg();
    // The highlight wins even without a colour: if hightlightColor is unset, no ring is drawn,
    // focused or not.
    if (_highlighted)
        drawHightlight(hightlightColor);
    else if (_isHasFocus)
        drawHightlight(focusColor);
}

void TextInput::drawBg() {
    drawSunkenBox(graphics(), {_width, _height}, _backGroundAlpha);
}

void TextInput::drawHightlight(std::optional<Color> color) {
    if (!color)
        return;
    const Rect box{0, 0, _width, _height};
    const double reach = _innerHightlight ? -RING_WIDTH : RING_WIDTH;
    // Both rectangles belong to one fill, which colours just the band between them. The second is
    // larger than the box for an outer ring and smaller for an inner one.
    graphics().beginFill(*color, RING_ALPHA).drawRect(box).drawRect(box.inflated(reach, reach)).endFill();
}

void TextInput::showFocus() {
    // draw() and validateLabels() read this flag, so an override has to call this version as well.
    _isHasFocus = true;
    draw();
}

void TextInput::hideFocus() {
    _isHasFocus = false;
    draw();
}

void TextInput::validateLabels() {
    // An empty input without a prompt text keeps its entry visible. The focus flag counts too, so
    // this must run after showFocus() or hideFocus().
    const bool prompting = !_isHasFocus && text().empty() && !promt().empty();
    _input->node()->setVisible(!prompting);
    setChildPresent(_promtLabel, prompting);
}

void TextInput::onPress() {
    // While the prompt shows, the entry is hidden and the prompt ignores the mouse, so a press
    // lands on the box. This passes the focus on to the entry, whose focus event then swaps the
    // prompt for it.
    delay(FOCUS_DELAY, {this, &TextInput::setFocus});
}

// A text field's focus events bubble up to the control by themselves; the native entry's do not.
void TextInput::onFocusIn(FocusEvent& event) {
    showFocus();
    validateLabels();
    if (!event.bubbles())
        dispatchEvent(FocusEvent::FOCUS_IN, {});
}

void TextInput::onFocusOut(FocusEvent& event) {
    hideFocus();
    validateLabels();
    if (!event.bubbles())
        dispatchEvent(FocusEvent::FOCUS_OUT, {});
}

void TextInput::onKeyUp(KeyboardEvent& event) {
    // Sent for inputs of several lines too, where Enter may also belong to the text.
    if (event.keyCode == Keyboard::ENTER)
        dispatchEvent(TextInputEvent::ENTER, TextInputEvent(this));
    else if (event.keyCode == Keyboard::ESCAPE)
        dispatchEvent(TextInputEvent::ESCAPE, TextInputEvent(this));
}

} // namespace qb
