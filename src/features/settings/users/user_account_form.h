#pragma once

#include "model/fwd.h"
#include "model/users/access_list.h"
#include "model/users/account_group.h"
#include "ui/controls/combos/combo_box_utils.h"
#include "ui/core/container.h"

namespace qb {

class Button;
class ComplexList;
class KeyboardEvent;
class Shape;
class TextField;
class TextInput;
class UserAccessListController;
class UserDetails;
class VBox;
struct AMFResult;

enum class UserAccountFormState { ADD, EDIT };

/// Laid over the USERS page: invites people into the account, or changes one user's group and access, or deletes him
/// from the account. It tells its opener through `UserManagmentEvent`s, and never removes itself.
class UserAccountForm : public Container {
public:
    UserAccountForm();
    ~UserAccountForm() override;

    /// Set before `initForm`.
    Ref<User> user;
    Companies companies;
    Id accountId = 0;

    void initForm(UserAccountFormState state = UserAccountFormState::ADD);
    UserAccountFormState state() const { return _state; }

    /// Filled by the opener after `initForm`.
    const Ref<ComboBoxOf<AccountGroup>>& cmbGroup() const { return _cmbGroup; }
    const Ref<RoleComboBox>& cmbRole() const { return _cmbRole; }
    UserAccessListController& access() const { return *_controller; }

    const Ref<TextInput>& emailInput() const { return _email; }
    const Ref<TextInput>& noteInput() const { return _note; }
    const Ref<Button>& addButton() const { return _addPerson; }
    const Ref<Button>& deleteButton() const { return _delete; }

    void setFocus();
    void remove();

    /// The note as it is sent: empty for blanks or the prompt itself.
    static std::string noteOf(const std::string& typed);
    /// The role that the access list amounts to, at least "viewer".
    static UserRole defaultRoleOf(const AccessList& access);

protected:
    void build() override;
    void draw() override;
    void buildLayout();

private:
    void buildListStrip();
    void buildAddState();
    void buildEditState();
    Ref<Button> addStateButton(const std::string& label, void (UserAccountForm::*handler)());

    void onEmailChanged();
    bool sentByKey(const KeyboardEvent& event);
    void onEmailKey(const KeyboardEvent& event);
    void onNoteKey(const KeyboardEvent& event);
    void onCollapse();
    void onSelectAll();
    void invite();
    void onInvited(const AMFResult& answer);
    void askSave();
    void save();
    void onSaved(const AMFResult& answer);
    void askDelete();
    void onDeleted(const AMFResult& answer);
    void deleteUserFromAccount();
    void cancel();

    UserAccountFormState _state = UserAccountFormState::ADD;
    bool _expanded = true;
    AccessList _sentAccess;
    Ref<Sprite> _background;
    Ref<VBox> _column;
    Ref<TextField> _heading;
    Ref<TextField> _listHeading;
    Ref<Shape> _separator;
    Ref<Button> _collapse;
    Ref<Button> _selectAll;
    Ref<ComplexList> _foldersList;
    std::unique_ptr<UserAccessListController> _controller;
    Ref<TextField> _groupLabel;
    Ref<ComboBoxOf<AccountGroup>> _cmbGroup;
    Ref<TextField> _roleLabel;
    Ref<RoleComboBox> _cmbRole;
    Ref<TextInput> _email;
    Ref<TextInput> _note;
    Ref<Shape> _invalidBar;
    Ref<UserDetails> _card;
    Ref<Button> _addPerson;
    Ref<Button> _save;
    Ref<Button> _delete;
    Ref<Button> _cancel;
    std::vector<Ref<Button>> _buttons;
};

} // namespace qb
