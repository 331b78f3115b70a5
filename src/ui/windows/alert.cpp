#include "ui/windows/alert.h"

#include "base/numbers.h"
#include "platform/display/stage.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {
constexpr int MIN_WIDTH = 50;
constexpr double MESSAGE_TO_BUTTON = 20;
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
    const Ref<Window> host = WindowManager::createWindow(this, {.showCloseButton = false});
    takeFocus();
    return host;
}

// The box holds the keys while it is open: Enter presses the focused OK, as a click would, and what was being typed
// beneath waits for the box to close.
void Alert::takeFocus() {
    Stage::instance().setFocus(_buttonOk);
}

void Alert::setWindow(const Ref<Window>& window) {
    IWindowContent::setWindow(window);
    if (window)
        window->on(Window::REMOVED, this, &Alert::forgetHandlers);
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

} // namespace qb
