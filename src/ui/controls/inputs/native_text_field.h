#pragma once

#include "base/clock.h"
#include "platform/text/plain_text_field.h"
#include "ui/core/soft_keyboard.h"

namespace qb {

class FocusEvent;
class NativeTextOverlay;

/// A bare input field that can select its text when it is focused, and hand the typing to the device's own entry.
class NativeTextField : public PlainTextField {
public:
    explicit NativeTextField(const TextFormat& format = {}, AutoSize autoSize = AutoSize::NONE);

    void setFullSelect(bool fullSelect) { _fullSelect = fullSelect; }
    /// Has no effect on a device without a text entry of its own.
    void setAllowStageText(bool allow);
    /// One of `KeyboardType`.
    void setStageTextType(const std::string& type) { _stageTextType = type; }

private:
    void createStageText();
    void disposeStageText();
    void showStageText();
    void hideStageText();
    void placeStageText();
    void onFocusIn(FocusEvent& event);
    void onFocusOut(FocusEvent& event);

    Ref<NativeTextOverlay> _stageText;
    std::string _stageTextType = KeyboardType::DEFAULT;
    DelayedCall _focusing;
    bool _fullSelect = false;
    bool _allowStageText = false;
    bool _editingNatively = false;
};

} // namespace qb
