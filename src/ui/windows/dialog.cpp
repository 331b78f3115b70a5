/*
 * Adds a second button with its own handler to the alert's box and centres the two as a pair.
 * Either answer ends in `closeWith`, which forgets both handlers before it runs the chosen one, so
 * that one box gives one answer at most.
 */
#include "ui/windows/dialog.h"

#include "base/numbers.h"

namespace qb {

namespace {
constexpr double BUTTON_GAP = 5;
}

Ref<Window> Dialog::show(const RichText& message, const Handler& onOk, const Handler& onCancel,
                         const DialogOptions& options) {
    return make<Dialog>(message, onOk, onCancel, options)->open();
}

Dialog::Dialog(const RichText& message, const Handler& onOk, const Handler& onCancel, const DialogOptions& options)
    : Alert(message, onOk, {.width = options.width}), _options(options), _onCancelClickHandler(onCancel.retained()) {}

void Dialog::build() {
    Alert::build();
    if (!_options.okLabel.empty())
        buttonOk()->setLabel(_options.okLabel);
    // In a box 250 wide, (250 - 160 - 5) / 2 = 42.5 rounds to 43, which puts Cancel at 128.
    buttonOk()->setX(roundHalfUp((boxWidth() - 2 * BUTTON_SIZE.width - BUTTON_GAP) / 2));

    _buttonCancel = addButton(_options.cancelLabel.empty() ? "Cancel" : _options.cancelLabel);
    _buttonCancel->setPosition(buttonOk()->x() + BUTTON_SIZE.width + BUTTON_GAP, buttonOk()->y());
    _buttonCancel->on(MouseEvent::CLICK, this, &Dialog::buttonCancelClickHandler);
}

bool Dialog::dismiss() {
    buttonCancelClickHandler();
    return true;
}

void Dialog::buttonCancelClickHandler() {
    // Handed over by value, so the copy outlives `forgetHandlers`, which empties this field before
    // the call is made.
    closeWith(_onCancelClickHandler);
}

void Dialog::forgetHandlers() {
    Alert::forgetHandlers();
    _onCancelClickHandler = {};
}

} // namespace qb
