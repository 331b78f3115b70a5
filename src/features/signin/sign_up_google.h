#pragma once

#include "base/value.h"
#include "ui/core/container.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class TextInput;
class KeyboardEvent;
struct AMFResult;
struct GoogleGrant;

/// The window behind "Sign Up with Google": a new account for the Google address, with only a user name and an
/// account name to type. It signs in by itself.
class SignUpGoogle : public Container, public IWindowContent {
public:
    /// Gets the new user's id.
    using Handler = Callback<Id>;

    static constexpr Size SIZE{400, 380};

    /// Opens a new one in a modal window with a border and a close button.
    static Ref<SignUpGoogle> open(Handler onSignedUp);

    explicit SignUpGoogle(Handler onSignedUp) : completeHandler(std::move(onSignedUp)) {}

    void setWindow(const Ref<Window>& window) override;
    void remove();

    Handler completeHandler;

protected:
    void build() override;

private:
    Ref<TextInput> addField(const std::string& prompt, const std::string& hint, double y);
    void addButtons(double y);
    void addTerms(double y);
    void onUserNameKey(const KeyboardEvent& event);
    void onAccountNameKey(const KeyboardEvent& event);
    void giveCaretBack();
    /// Whether the call succeeded; a refusal puts the caret back before its message shows, so that the message's box
    /// hands it on once answered.
    bool accepted(const AMFResult& answer);
    bool isFilled(const Ref<TextInput>& field, const char* message);
    void submit();
    void onGrant(const GoogleGrant& grant);
    void onDetails(const AMFResult& answer);
    void onSignedUp(const AMFResult& answer);
    void onSignedIn(const AMFResult& answer);

    Ref<TextInput> _userName;
    Ref<TextInput> _accountName;
    std::string _accessToken;
};

} // namespace qb
