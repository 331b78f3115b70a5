#pragma once

#include "model/fwd.h"
#include "platform/display/sprite.h"
#include "ui/controls/i_selectable.h"

namespace qb {

class AvatarPicture;
class Container;
class Shape;
class TextField;

/// A participant's tile in the strip of the full-screen view: his video over a grey card and his name under it; while
/// he is shown large, a frame and his picture.
class AvatarTile : public Sprite, public ISelectable {
public:
    static constexpr double AVATAR_WIDTH = 164;
    static constexpr double AVATAR_HEIGHT = 124;

    const Ref<User>& user() const { return _user; }
    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;
    virtual void remove();

protected:
    explicit AvatarTile(Ref<User> user);

    /// For constructors: the video at its place.
    void setVideo(const Ref<Container>& video);
    void setNameColor(Color color);
    /// What a selected tile hides.
    virtual void showSelection(bool selected);

    Ref<Shape> _videoBackground;
    Ref<Shape> _frame;
    Ref<Container> _video;
    Ref<TextField> _name;
    Ref<AvatarPicture> _picture;

private:
    Ref<User> _user;
    bool _selected = false;
};

} // namespace qb
