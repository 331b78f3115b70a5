#pragma once

#include "ui/windows/baloon.h"

namespace qb {

class Loader;
class User;

/// Tells a conference leader that one member cannot follow to this place. Making one shows it, in place of the one
/// before, and it stays until `close`.
class UserRightsBaloon : public Baloon {
public:
    /// The one that is shown now, if any.
    static Ref<UserRightsBaloon> lastBallon();

    /// `pictureUrl` is the address of the user's `userpic`, and is not used for a user without one.
    UserRightsBaloon(const Ref<User>& user, std::string pictureUrl);

    /// Closes the balloon when it speaks of that user.
    void removeUser(const Ref<User>& user);
    void close();
    void hide() override {}

protected:
    void build() override;
    void draw() override;
    void addedToStageHandler() override;
    void removedFromStageHandler() override;

private:
    void loadPicture();
    void onPictureSettled();
    void setPicture(const Ref<DisplayObject>& picture);
    void appear();

    Ref<User> _user;
    std::string _pictureUrl;
    Ref<Loader> _loader;
    bool _replacesAnother = false;
};

} // namespace qb
