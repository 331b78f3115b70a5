#pragma once

#include "base/clock.h"
#include "ui/core/container.h"

namespace qb {

class Button;
class CustomizedDGTextInput;
class HBox;
class KeyboardEvent;

/// The chat input under the board. Enter, or on iOS the return key of the device's entry, announces the text;
/// Shift+Enter starts a new line. Sending, showing and emptying the input is the messenger's.
class LMChatForm : public Container {
public:
    /// With the text to send.
    static constexpr EventName<std::string> SEND_MESSAGE{"sendMessage"};
    static constexpr double SEND_DELAY_MS = 100;
    static constexpr double FOCUS_DELAY_MS = 200;

    LMChatForm();

    const Ref<CustomizedDGTextInput>& input() const { return _input; }
    const Ref<Button>& btnSend() const { return _btnSend; }
    /// Whether chatting is possible; the hint says so. What was typed stays.
    void enableSend(bool enabled);
    /// Empties the input, as a new conversation does.
    void clearInput();

protected:
    void build() override;
    void draw() override;

private:
    void onKeyDown(KeyboardEvent& event);
    void onKeyUp(KeyboardEvent& event);
    void onOverlayChange();
    void send();
    void focusInput();

    Ref<HBox> _row;
    Ref<CustomizedDGTextInput> _input;
    Ref<Button> _btnSend;
    bool _shiftKey = false;
    bool _enabled = true;
    DelayedCall _sending;
    DelayedCall _focusing;
};

} // namespace qb
