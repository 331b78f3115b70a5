#pragma once

#include "ui/core/container.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class SignUpQuillbrookEnterForm;
struct AMFResult;

/// The window behind "Create free account": a new account by e-mail, with the terms of service a click away.
class SignUp : public Container, public IWindowContent {
public:
    /// Gets the e-mail and the password of the new account, with which it can sign in.
    using EmailHandler = Callback<const std::string&, const std::string&>;

    static constexpr Size SIZE{600, 335};

    /// Opens a new one in a modal window.
    static Ref<SignUp> open(EmailHandler onSignedUp);

    explicit SignUp(EmailHandler onSignedUp) : _onSignedUp(std::move(onSignedUp)) {}

protected:
    void build() override;

private:
    void submit();
    void onAnswer(const AMFResult& answer);

    EmailHandler _onSignedUp;
    Ref<SignUpQuillbrookEnterForm> _form;
};

} // namespace qb
