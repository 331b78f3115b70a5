#pragma once

#include "base/value.h"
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
    /// Gets the id of a user who signed up, and in, with Google.
    using GoogleHandler = Callback<Id>;

    static constexpr Size SIZE{600, 415};

    /// Opens a new one in a modal window.
    static Ref<SignUp> open(EmailHandler onSignedUp, GoogleHandler onGoogleSignUp = {});

    SignUp(EmailHandler onSignedUp, GoogleHandler onGoogleSignUp)
        : _onSignedUp(std::move(onSignedUp)), _onGoogleSignUp(std::move(onGoogleSignUp)) {}

protected:
    void build() override;

private:
    Ref<DisplayObject> separatorBand();
    void submit();
    void onAnswer(const AMFResult& answer);

    EmailHandler _onSignedUp;
    GoogleHandler _onGoogleSignUp;
    Ref<SignUpQuillbrookEnterForm> _form;
};

} // namespace qb
