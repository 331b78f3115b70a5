#pragma once

#include "features/settings/folding_row.h"
#include "model/fwd.h"

namespace qb {

class Button;
class IconImage;
class UserDetailsView;

/// A user of the USERS page: a header with his name and, once opened, his card under it and an "Edit" button where he
/// may be edited here. Deselecting the row closes it.
class AMUserListRenderer : public FoldingRow {
public:
    AMUserListRenderer(const Ref<User>& user, bool enableControl);

    const Ref<User>& user() const { return _user; }
    bool enableControl() const { return _enableControl; }
    const Ref<Button>& editButton() const { return _edit; }
    /// Empty unless the user has not accepted his invitation yet.
    const Ref<IconImage>& envelope() const { return _envelope; }
    const Ref<UserDetailsView>& details() const { return _details; }

    void remove() override;

protected:
    void draw() override;
    void clickHandler(MouseEvent& event) override;

private:
    void unfolding(bool open) override;
    double openHeight() const override;
    void onEdit();

    Ref<User> _user;
    bool _enableControl;
    Ref<Sprite> _header;
    Ref<IconImage> _envelope;
    Ref<Button> _edit;
    Ref<UserDetailsView> _details;
};

} // namespace qb
