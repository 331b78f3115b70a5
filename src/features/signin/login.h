#pragma once

#include "base/value.h"
#include "ui/core/container.h"

namespace qb {

struct GoogleGrant;

class Button;
class Checkbox;
class KeyboardEvent;
class TextInput;
struct AMFResult;

/// The sign-in screen. It fills the application's area, and takes itself away once the user is signed in.
class Login : public Container {
public:
    /// Gets the id of the user who signed in.
    using Handler = Callback<Id>;

    explicit Login(Handler onSignedIn = {});

    /// Fills the fields and signs in at once.
    void autoLogin(const std::string& email, const std::string& password);
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    Ref<Button> addButton(const std::string& label, int fontSize, const Rect& place);
    Ref<TextInput> addField(const std::string& prompt, double y);
    void addGoogleSignIn();
    void signInWithGoogle();
    void onGoogleGrant(const GoogleGrant& grant);
    void addFields();
    void addEmailSignIn();
    void addFurtherChoices();
    void prefill();
    void focusFirstField();

    void onEmailKey(const KeyboardEvent& event);
    void onPasswordKey(const KeyboardEvent& event);
    void signInAsNewUser(const std::string& email, const std::string& password);
    void submit();
    void sendLogin();
    bool accepted(const AMFResult& answer);
    void complete(Id userId);

    Handler _onSignedIn;
    Ref<Sprite> _form;
    Ref<TextInput> _email;
    Ref<TextInput> _password;
    Ref<Checkbox> _rememberMe;
};

} // namespace qb
