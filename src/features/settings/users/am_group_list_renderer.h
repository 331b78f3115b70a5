#pragma once

#include "model/users/account_group.h"
#include "ui/controls/lists/list_renderer.h"

namespace qb {

class IconButton;

/// A group of the USERS page: its name and, for every group but the main one, a marker that asks to remove it.
class AMGroupListRenderer : public ListRenderer {
public:
    AMGroupListRenderer(AccountGroup group, bool enableControl);

    const AccountGroup& group() const { return _group; }
    /// Empty for the main group.
    const Ref<IconButton>& removeMarker() const { return _marker; }
    void remove() override;

protected:
    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;

private:
    void onMarker();

    AccountGroup _group;
    bool _enableControl;
    Ref<IconButton> _marker;
};

} // namespace qb
