#pragma once

#include "ui/core/container.h"
#include "ui/windows/i_title_provider.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class TextInputWithErrorMessage;
struct AMFResult;

/// The window behind "Forgot your password?": it asks the service to start a reset for an address, and shows what the
/// service said.
class RecoverPasswordForm : public Container, public ITitleProvider, public IWindowContent {
public:
    static constexpr Size SIZE{390, 160};

    /// Opens a new form in a modal window, starting with `email`.
    static Ref<RecoverPasswordForm> open(const std::string& email);

    explicit RecoverPasswordForm(std::string email) : _startEmail(std::move(email)) {}

    std::string title() const override { return "Forgot your password?"; }
    /// Escape closes the form as Cancel does.
    bool dismiss() override;

protected:
    void build() override;

private:
    void submit();
    void onAnswer(const AMFResult& answer);
    void close();

    std::string _startEmail;
    Ref<TextInputWithErrorMessage> _email;
};

} // namespace qb
