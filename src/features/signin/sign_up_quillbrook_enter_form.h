#pragma once

#include "ui/core/container.h"

namespace qb {

class TextInputWithErrorMessage;
class VBox;

/// The six fields of a sign-up by e-mail, and the checks that they pass before anything is sent.
class SignUpQuillbrookEnterForm : public Container {
public:
    static constexpr double WIDTH = 600;
    static constexpr double ROW_HEIGHT = 25;
    static constexpr double ROW_GAP = 10;
    static constexpr int ROWS = 6;

    /// Marks the first field that fails, and stops there.
    bool checkInputs();
    /// Takes every field's message away, as for a window that opens over the form.
    void hideErrors();

    const Ref<TextInputWithErrorMessage>& emailInput() const { return _emailInput; }
    const Ref<TextInputWithErrorMessage>& passwordInput() const { return _passwordInput; }
    const Ref<TextInputWithErrorMessage>& repasswordInput() const { return _repasswordInput; }
    const Ref<TextInputWithErrorMessage>& firstNameInput() const { return _firstNameInput; }
    const Ref<TextInputWithErrorMessage>& lastNameInput() const { return _lastNameInput; }
    const Ref<TextInputWithErrorMessage>& companyNameInput() const { return _companyNameInput; }

protected:
    void build() override;

private:
    Ref<TextInputWithErrorMessage> addRow(const std::string& label, const std::string& prompt);

    Ref<VBox> _column;
    std::vector<Ref<TextInputWithErrorMessage>> _rows;
    Ref<TextInputWithErrorMessage> _emailInput;
    Ref<TextInputWithErrorMessage> _passwordInput;
    Ref<TextInputWithErrorMessage> _repasswordInput;
    Ref<TextInputWithErrorMessage> _firstNameInput;
    Ref<TextInputWithErrorMessage> _lastNameInput;
    Ref<TextInputWithErrorMessage> _companyNameInput;
};

} // namespace qb
