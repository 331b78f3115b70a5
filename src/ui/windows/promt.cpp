/*
 * Puts a text field into the two-button dialog and hands what was typed to the OK handler. The
 * base class gets an empty OK handler, because the click is overridden here to pass the text
 * along. Enter in the field and a click on OK take the same path.
 */
#include "ui/windows/promt.h"

#include "base/numbers.h"
#include "platform/display/stage.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/default_sizes.h"

namespace qb {

namespace {
constexpr double ROOM_FOR_INPUT = 20;
}

Ref<Window> Promt::show(const RichText& message, const TextHandler& onOk, const Handler& onCancel,
                        const DialogOptions& options) {
    return make<Promt>(message, onOk, onCancel, options)->open();
}

Promt::Promt(const RichText& message, const TextHandler& onOk, const Handler& onCancel, const DialogOptions& options)
    : Dialog(message, {}, onCancel, options), _onText(onOk.retained()) {}

void Promt::build() {
    Dialog::build();
    _input = add<TextInput>(AppFontNames::ARIAL, 14);
    // A message at y 5 and 16 high puts the input at 26, and OK at 61.
    _input->setPosition(PADDING, text()->y() + toInt(text()->height()) + PADDING);
    _input->setSize(text()->width(), DefaultSizes::LIGHT_INPUT_HEIGHT);
    _input->input()->on(KeyboardEvent::KEY_DOWN, this, &Promt::onKeyDown);
    // The input itself, so that it is on the stage by then.
    _input->input()->on(DisplayEvent::ADDED_TO_STAGE, this, &Promt::focusInput);
}

void Promt::createBtnOk() {
    Dialog::createBtnOk();
    // `Alert::build` calls this before it draws the area and before `Dialog::build` copies this y
    // to Cancel, so the box and both buttons make room together.
    buttonOk()->setY(buttonOk()->y() + ROOM_FOR_INPUT);
}

void Promt::buttonOkClickHandler() {
    const std::string typed = _input->text();
    // A blank answer leaves the box open with its handlers intact, and empties the field of any
    // spaces.
    if (isBlank(typed)) {
        _input->setText({});
        return focusInput();
    }
    Stage::instance().setFocus({});
    // The lambda carries copies of the handler and the text, as `_onText` is emptied before it
    // runs.
    closeWith([handler = _onText, typed](const Ref<Window>& window) { handler(typed, window); });
}

void Promt::forgetHandlers() {
    Dialog::forgetHandlers();
    _onText = {};
}

void Promt::focusInput() {
    _input->input()->setFocus();
}

void Promt::onKeyDown(KeyboardEvent& event) {
    if (event.keyCode == Keyboard::ENTER)
        buttonOkClickHandler();
}

} // namespace qb
