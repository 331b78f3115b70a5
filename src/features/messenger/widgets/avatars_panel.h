#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class Avatar;
class HBox;

/// One line of member tiles, at the top of the expanded messenger window.
class AvatarsPanel : public Container {
public:
    AvatarsPanel();

    Ref<Avatar> addAvatar(const Ref<User>& user);
    void removeAll();
    const std::vector<Ref<Avatar>>& avatars() const { return _avatars; }

protected:
    void build() override;
    void draw() override;

private:
    Ref<HBox> _row;
    std::vector<Ref<Avatar>> _avatars;
};

} // namespace qb
