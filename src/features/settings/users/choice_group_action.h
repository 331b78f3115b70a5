#pragma once

#include "base/callback.h"
#include "model/users/account_group.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/core/container.h"
#include "ui/windows/i_window_content.h"

#include <array>

namespace qb {

class Button;
class HBox;
class RadioButton;
class TextField;

/// Asks what becomes of a group that still has users: delete it and move them, delete only them, or delete both.
/// It hands the choice to `okHandler` and calls the service itself for nothing.
class ChoiceGroupAction : public Container, public IWindowContent {
public:
    /// The group, whether it goes, and where its users go (none: they are deleted).
    using OkHandler = Callback<AccountGroup, bool, std::optional<AccountGroup>>;

    ChoiceGroupAction(AccountGroup group, std::vector<AccountGroup> groups);

    OkHandler okHandler;

    /// The choice that is ticked: 0 moves the users, 1 keeps the group, 2 deletes both.
    int chosen() const { return _chosen; }
    void choose(int choice);
    const Ref<ComboBoxOf<Id>>& targetBox() const { return _targetBox; }
    const std::array<Ref<RadioButton>, 3>& radios() const { return _radios; }
    /// Closes the window, once.
    void remove();
    /// Escape answers as "Cancel" does: the group stays as it is.
    bool dismiss() override {
        remove();
        return true;
    }

protected:
    void build() override;

private:
    void onOk();
    std::optional<AccountGroup> target() const;
    Ref<HBox> choiceRow(int index);

    AccountGroup _group;
    std::vector<AccountGroup> _groups;
    std::array<Ref<RadioButton>, 3> _radios;
    std::array<Ref<TextField>, 3> _texts;
    Ref<ComboBoxOf<Id>> _targetBox;
    Ref<Button> _ok;
    Ref<Button> _cancel;
    int _chosen = 0;
    bool _removed = false;
};

} // namespace qb
