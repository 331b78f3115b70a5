#pragma once

#include "model/fwd.h"
#include "ui/controls/i_selectable.h"
#include "ui/core/container.h"

namespace qb {

class Loader;
class TextField;

/// The tile of one conference member: picture and name. A member who is not taking part is drawn faded.
class Avatar : public Container, public ISelectable {
public:
    static constexpr Size TILE{63, 78};

    explicit Avatar(const Ref<User>& user);

    const Ref<User>& user() const { return _user; }
    bool active() const { return _active; }
    void setActive(bool active);
    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;
    void remove();

protected:
    void build() override;

private:
    void applyOnline();
    void onPicture();

    Ref<User> _user;
    Ref<Container> _background;
    Ref<Container> _frame;
    Ref<TextField> _name;
    Ref<Loader> _loader;
    Ref<DisplayObject> _picture;
    bool _active = true;
    bool _selected = false;
};

} // namespace qb
