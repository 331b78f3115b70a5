#include "ui/windows/alert.h"

#include "base/numbers.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard_event.h"
#include "ui/windows/window_manager.h"

#include <utility>

namespace qb {

namespace {
constexpr int MIN_WIDTH = 50;
constexpr double MESSAGE_TO_BUTTON = 20;
/// At the stage itself, where keys go while nothing has the focus, ahead of the Escape that answers the top window.
constexpr ListenOptions BEFORE_ESCAPE{.priority = 1};
/// The box that has closed while its answering key is still down, and has yet to give the focus back.
Weak<Alert> unreleased;
} // namespace

Ref<Window> Alert::show(const RichText& message, const Handler& onOk, const AlertOptions& options) {
    return make<Alert>(message, onOk, options)->open();
}

Alert::Alert(const RichText& message, const Handler& onOk, const AlertOptions& options)
    : _text(add<TextField>(AppFontNames::ARIAL, 13, AppColors::GRAY_8)), _onOkClickHandler(onOk.retained()) {
    _text->setWordWrap(true);
    _text->setTextAlign(options.align);
    _text->setPosition(PADDING, PADDING);
    _text->setWidth(std::max(options.width, MIN_WIDTH) - 2 * PADDING);
    _text->setHtmlText(message);
}

void Alert::build() {
    Sprite::build();
    createBtnOk();
    drawArea();
}

void Alert::fitToText() {
    _buttonOk->setY(_text->y() + _text->height() + MESSAGE_TO_BUTTON);
    drawArea();
    WindowManager::updateDisplay();
}

void Alert::drawArea() {
    graphics()
        .clear()
        .beginFill(AppColors::BLACK, 0)
        .drawRect(0, 0, boxWidth(), _buttonOk->y() + _buttonOk->height() + PADDING);
}

Ref<Window> Alert::open() {
    _focusBefore = Stage::instance().focus();
    // Opened by the answer to a box whose key is still down, it gives back in its turn what that one would have, and
    // likewise not before that key is up.
    if (const Ref<Alert> answered = unreleased.lock()) {
        _keyDown = true;
        if (!_focusBefore)
            _focusBefore = std::exchange(answered->_focusBefore, {});
    }
    const Ref<Window> host = WindowManager::createWindow(this, {.showCloseButton = false});
    takeFocus();
    // Heard before a button or Escape answers the box: on the way down to it, or at the stage while nothing has the
    // focus.
    Stage::instance().on(KeyboardEvent::KEY_DOWN, this, &Alert::onKeyPressed, CAPTURE);
    Stage::instance().on(KeyboardEvent::KEY_DOWN, this, &Alert::onKeyPressed, BEFORE_ESCAPE);
    Stage::instance().on(KeyboardEvent::KEY_UP, this, &Alert::onKeyReleased, CAPTURE);
    Stage::instance().on(KeyboardEvent::KEY_UP, this, &Alert::onKeyReleased);
    // Once the application has left the front, a key that is down comes up in another window, unheard here.
    Stage::instance().on(Stage::DEACTIVATE, this, &Alert::onKeyReleased);
    return host;
}

// The box holds the keys while it is open: Enter presses the focused OK, as a click would, and what was being typed
// beneath waits for the box to close, and then has the focus back.
void Alert::takeFocus() {
    Stage::instance().setFocus(_buttonOk);
}

void Alert::setWindow(const Ref<Window>& window) {
    IWindowContent::setWindow(window);
    if (window)
        window->on(Window::REMOVED, this, &Alert::onRemoved);
}

void Alert::createBtnOk() {
    _buttonOk = addButton("OK");
    _buttonOk->setPosition(roundHalfUp((boxWidth() - BUTTON_SIZE.width) / 2),
                           _text->y() + _text->height() + MESSAGE_TO_BUTTON);
    _buttonOk->on(MouseEvent::CLICK, this, &Alert::buttonOkClickHandler);
}

void Alert::buttonOkClickHandler() {
    closeWith(_onOkClickHandler);
}

void Alert::forgetHandlers() {
    _onOkClickHandler = {};
}

Ref<Button> Alert::addButton(const std::string& label) {
    const auto button = add<Button>(label);
    button->setSize(BUTTON_SIZE.width, BUTTON_SIZE.height);
    return button;
}

void Alert::closeWith(Handler handler) {
    const auto host = window();
    forgetHandlers();
    WindowManager::removeWindow(host);
    handler(host);
}

// Answered or removed by code: either way what had the focus before takes it back. A field beneath that had it back
// while the answering key is still down would take its release for its own Enter or Escape, so it waits for that.
void Alert::onRemoved() {
    forgetHandlers();
    _closed = true;
    if (_keyDown) {
        _waitingForRelease = Ref<Alert>(this);
        unreleased = this;
    } else {
        giveFocusBack();
    }
}

// A key held down repeats into whatever has the focus. Its repeats neither answer a box that opened while it was held
// nor, once it has answered this one, reach what lies beneath. A press that is heard only on its way back up to the
// stage opened the box from a field beneath, and is held already.
void Alert::onKeyPressed(KeyboardEvent& event) {
    _keyDown = true;
    if (!event.repeat) {
        if (!_closed && event.eventPhase() != EventPhase::BUBBLING)
            _pressedHere.insert(event.keyCode);
        return;
    }
    // While nothing has the focus the key goes to the stage itself, whose own shortcuts listen beside this.
    if (_closed || !_pressedHere.contains(event.keyCode)) {
        event.stopImmediatePropagation();
        event.preventDefault();
    }
}

void Alert::onKeyReleased() {
    if (_closed)
        giveFocusBack();
    else
        _keyDown = false;
}

// Unless something else has taken the focus meanwhile, such as a box that the answer opened, which then gives it back.
void Alert::giveFocusBack() {
    const Ref<Alert> keep = std::exchange(_waitingForRelease, {});
    if (unreleased == this)
        unreleased = nullptr;
    Stage::instance().off(this);
    const Ref<DisplayObject> before = std::exchange(_focusBefore, {}).lock();
    if (before && before->stage() && !Stage::instance().focus())
        Stage::instance().setFocus(before);
}

} // namespace qb
