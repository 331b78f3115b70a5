#pragma once

#include "base/event.h"

namespace qb {

class TextInput;

/// What a text control announces on itself.
class TextInputEvent : public Event {
public:
    /// Sent when the key is released.
    static constexpr EventName<TextInputEvent> ENTER{"enter"};
    static constexpr EventName<TextInputEvent> ESCAPE{"escape"};
    // `CHANGE` and `CANCEL` are those of `Event`.

    explicit TextInputEvent(TextInput* textInput) : _textInput(textInput) {}

    TextInput* textInput() const { return _textInput; }

private:
    TextInput* _textInput;
};

} // namespace qb
