#pragma once

#include "model/fwd.h"
#include "ui/windows/baloon.h"

namespace qb {

class Loader;

/// Slides up at the bottom left to say that another user came online or went offline. Making it is all a caller does.
class UserStatusBaloon : public Baloon {
public:
    explicit UserStatusBaloon(const Ref<User>& user);

protected:
    void build() override;
    void draw() override;
    void addedToStageHandler() override;
    void removedFromStageHandler() override;

private:
    void onPicture();
    void onPresenceChanged();
    void showPicture(const Ref<DisplayObject>& picture);
    void comeIn();

    Ref<User> _user;
    bool _online;
    Ref<Loader> _loader;
    Ref<DisplayObject> _picture;
};

} // namespace qb
