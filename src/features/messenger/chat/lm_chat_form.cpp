/*
 * Turns key events, the Send button and changes of the device's own text entry into one send path.
 * Key-down notes the Shift state and holds back Enter's default action; key-up then either inserts
 * a line break or schedules the send and the return of the focus. The send method drops trailing
 * line breaks and announces what is left, but leaves the text in the input for the listener to
 * clear. The input and the button exist only after build, so enabling and clearing must wait for
 * it.
 */
#include "features/messenger/chat/lm_chat_form.h"

#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/customized_dg_text_input.h"
#include "ui/core/app_colors.h"
#include "ui/core/h_box.h"
#include "ui/core/i_text_input.h"

namespace qb {
namespace {

constexpr double SEND_WIDTH = 44;
constexpr int GAP = 2;
constexpr const char* HINT_ENABLED = "live chat";
constexpr const char* HINT_DISABLED = "Select user\nto chat";
constexpr const char* LINE_BREAKS = "\r\n";

} // namespace

LMChatForm::LMChatForm() {
    _width = 100;
    _height = 50;
}

void LMChatForm::build() {
    Container::build();
    _input = make<CustomizedDGTextInput>(AppFontNames::ARIAL, AppFontSizes::TEXT, 2);
    _input->setName("chatInput");
    _input->setTextColor(AppColors::TEXT);
    _input->setReturnKeyLabel("done");
    _input->setWatermark(" Select user to chat ");
    _input->input()->on(KeyboardEvent::KEY_DOWN, this, &LMChatForm::onKeyDown);
    _input->input()->on(KeyboardEvent::KEY_UP, this, &LMChatForm::onKeyUp);
    // The return key of a tablet's own text entry writes its line break into the text instead of a key event.
    if (TextInput::isStageTextAvaible())
        _input->on(Event::CHANGE, this, &LMChatForm::onOverlayChange);
    _input->setHAlign(LayoutTypes::JUSTIFY);
    _input->setVAlign(LayoutTypes::JUSTIFY);
    _btnSend = make<Button>("Send");
    _btnSend->setFixedWidth(SEND_WIDTH);
    _btnSend->setVAlign(LayoutTypes::JUSTIFY);
    _btnSend->on(MouseEvent::CLICK, this, &LMChatForm::send);
    // The input takes the width that Send leaves at the right end, both of the form's height.
    _row = add<HBox>();
    _row->setGap(GAP);
    _row->setElements({_input, _btnSend});
    draw();
}

void LMChatForm::enableSend(bool enabled) {
    _enabled = enabled;
    for (const Ref<Container>& control : {_btnSend.as<Container>(), _input.as<Container>()}) {
        control->setMouseEnabled(enabled);
        control->setMouseChildren(enabled);
        control->setAlpha(enabled ? 1 : 0.5);
    }
    _input->setEditable(enabled);
    _input->setWatermark(enabled ? HINT_ENABLED : HINT_DISABLED);
}

void LMChatForm::clearInput() {
    _input->setText("");
}

void LMChatForm::onKeyDown(KeyboardEvent& event) {
    // Shift is noted on key-down, so a line break is still meant when Shift is let go just before
    // Enter.
    _shiftKey = event.shiftKey;
    if (event.keyCode == Keyboard::ENTER)
        event.preventDefault();
}

void LMChatForm::onKeyUp(KeyboardEvent& event) {
    if (event.keyCode != Keyboard::ENTER)
        return;
    if (_shiftKey) {
        const Ref<ITextInput>& field = _input->input();
        const int anchor = field->selectionAnchorIndex();
        std::string text = field->text();
        // With "ab" and the caret at 1 the text becomes "a\rb" and the caret moves to 2, behind
        // the break. The clamp keeps the insert position within the text, as an insert beyond its
        // end would throw.
        text.insert(static_cast<std::size_t>(std::clamp(anchor, 0, static_cast<int>(text.size()))), "\r");
        field->setText(text);
        field->setSelection(anchor + 1, anchor + 1);
        return;
    }
    // Sending comes first at 100 ms and the focus returns at 200 ms, after the listeners had the
    // text.
    _sending = delay(SEND_DELAY_MS, {this, &LMChatForm::send});
    _focusing = delay(FOCUS_DELAY_MS, {this, &LMChatForm::focusInput});
}

void LMChatForm::onOverlayChange() {
    if (_input->text().find_first_of(LINE_BREAKS) != std::string::npos)
        send();
}

void LMChatForm::send() {
    // A delayed send can arrive after chatting was disabled, so the flag is checked here and not
    // only on the controls.
    if (!_enabled)
        return;
    std::string text = _input->text();
    // Only breaks at the end go: "a\rb\r\n" is sent as "a\rb". A text of nothing but breaks is
    // cleared and not announced.
    while (!text.empty() && std::string_view(LINE_BREAKS).find(text.back()) != std::string_view::npos)
        text.pop_back();
    if (text.empty())
        return clearInput();
    dispatchEvent(SEND_MESSAGE, text);
}

void LMChatForm::focusInput() {
    _input->setFocus();
}

void LMChatForm::draw() {
    // The row is missing until build has made it, and a draw before that does nothing.
    if (_row)
        _row->setSize(_width, _height);
}

} // namespace qb
