#pragma once

#include "ui/controls/inputs/text_input.h"

namespace qb {

/// A text input that can show what is wrong with it: a red ring and a bubble, until it is focused or leaves the stage.
class TextInputWithErrorMessage : public TextInput {
public:
    explicit TextInputWithErrorMessage(const std::string& font = AppFontNames::ARIAL, int size = 12);

    /// Replaces the error that is shown.
    void showError(const std::string& message);
    void hideError();

protected:
    void showFocus() override;

private:
    Ref<Sprite> _messageSprite;
};

} // namespace qb
