#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class Button;
class Loader;
class TextField;

/// The user card: one user's picture, name and contact lines; the signed-in user's own card also offers "Sign out".
class UserDetails : public Container, public IWindowContent {
public:
    static constexpr double MIN_HEIGHT = 140;

    explicit UserDetails(const Ref<User>& user, bool isLogout = false);

    void setWindow(const Ref<Window>& window) override;
    bool isLogoutForm() const { return _isLogoutForm; }
    /// The own card's triangle that points at the name above it; empty on other cards.
    const Ref<Sprite>& arrow() const { return _arrow; }
    const Ref<TextField>& details() const { return _details; }
    const Ref<Button>& signOutButton() const { return _signOut; }
    void close();

protected:
    void build() override;

private:
    void buildTexts();
    void buildOwnCardParts();
    void requestPicture();
    void onCachedPicture();
    void onLoadedPicture();
    void showPicture(Ref<DisplayObject> picture, bool keep);
    void askSignOut();

    Ref<User> _user;
    bool _isLogoutForm;
    std::string _pictureTag;
    Ref<Sprite> _pictureFrame;
    Ref<Loader> _loader;
    Ref<TextField> _details;
    Ref<Button> _signOut;
    Ref<Sprite> _arrow;
};

} // namespace qb
