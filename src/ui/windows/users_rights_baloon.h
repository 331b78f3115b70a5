#pragma once

#include "ui/windows/baloon.h"

namespace qb {

class User;

/// Tells a conference leader that several members cannot follow to this place. Making one shows it, in place of the
/// one before, and it stays until `close`.
class UsersRightsBaloon : public Baloon {
public:
    /// The one that is shown now, if any.
    static Ref<UsersRightsBaloon> lastBallon();

    explicit UsersRightsBaloon(std::vector<Ref<User>> users);

    /// Closes the balloon with the last of them.
    void removeUser(const Ref<User>& user);
    void update();
    void close();
    void hide() override { stopListening(); }

protected:
    void build() override;
    void draw() override;
    void addedToStageHandler() override;

private:
    std::vector<Ref<User>> _users;
    bool _replacesAnother = false;
};

} // namespace qb
