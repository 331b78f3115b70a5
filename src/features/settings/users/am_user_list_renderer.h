#pragma once

#include "model/fwd.h"
#include "ui/controls/lists/list_renderer.h"

namespace qb {

class Button;
class IconImage;
class UserDetailsView;

/// A user of the USERS page: a header with his name and, once opened, his card under it and an "Edit" button where he
/// may be edited here. Deselecting the row closes it.
class AMUserListRenderer : public ListRenderer {
public:
    static constexpr double HEADER_HEIGHT = 50;

    AMUserListRenderer(const Ref<User>& user, bool enableControl);

    const Ref<User>& user() const { return _user; }
    bool enableControl() const { return _enableControl; }
    bool opened() const { return _opened; }
    const Ref<Button>& editButton() const { return _edit; }
    /// Empty unless the user has not accepted his invitation yet.
    const Ref<IconImage>& envelope() const { return _envelope; }
    const Ref<UserDetailsView>& details() const { return _details; }

    void setSelected(bool selected) override;
    void remove() override;

protected:
    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;

private:
    void fold(bool open);
    double openHeight() const { return _height; }
    void setOpenHeight(double height);
    void onEdit();
    bool inHeader(const MouseEvent& event) const;

    Ref<User> _user;
    bool _enableControl;
    bool _opened = false;
    Ref<Sprite> _header;
    Ref<IconImage> _envelope;
    Ref<Button> _edit;
    Ref<UserDetailsView> _details;
};

} // namespace qb
