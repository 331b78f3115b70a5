#pragma once

#include "ui/windows/dialog.h"

namespace qb {

class KeyboardEvent;
class TextInput;

/// A `Dialog` that asks for one line of text, and goes on asking while that is blank.
class Promt : public Dialog {
public:
    /// Gets the text as typed.
    using TextHandler = Callback<std::string, Ref<Window>>;

    static Ref<Window> show(const RichText& message, const TextHandler& onOk = {}, const Handler& onCancel = {},
                            const DialogOptions& options = {});

    explicit Promt(const RichText& message, const TextHandler& onOk = {}, const Handler& onCancel = {},
                   const DialogOptions& options = {});

    const Ref<TextInput>& input() const { return _input; }

protected:
    void build() override;
    void createBtnOk() override;
    void buttonOkClickHandler() override;
    void forgetHandlers() override;
    /// The input keeps the focus that it took on showing.
    void takeFocus() override {}

private:
    void focusInput();
    void onKeyDown(KeyboardEvent& event);

    Ref<TextInput> _input;
    TextHandler _onText;
};

} // namespace qb
