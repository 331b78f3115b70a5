#pragma once

#include "model/fwd.h"
#include "model/users/account_group.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/controls/lists/list_of.h"
#include "ui/core/tab_content.h"

namespace qb {

class AMGroupListRenderer;
class AMUserListRenderer;
class Bitmap;
class Button;
class MouseEvent;
class Shape;
class TextField;
class UserAccountForm;
class HBox;
class VBox;
class Window;
enum class UserAccountFormState;
struct AMFResult;
struct ManagedUser;

/// The USERS page of SETTINGS: the account's groups on the left, the users of the chosen group on the right. Users
/// move between groups by drag and drop; the account user form, laid over the page, invites and edits them.
class AccountUsersManagment : public TabContent {
public:
    /// `users` leaves out the signed-in user; `companies` are the workspaces that he manages.
    AccountUsersManagment(const Ref<Account>& account, Users users, Companies companies);

    /// Opens the form for the page's user with this id.
    void showUserSettings(const Ref<User>& user);

    void activate() override;
    void deactivate() override;
    void close() override;

    const Ref<ListOf<AMGroupListRenderer>>& groupList() const { return _groupList; }
    const Ref<ListOf<AMUserListRenderer, ComplexList>>& userList() const { return _userList; }
    const Ref<UserAccountForm>& form() const { return _form; }
    const Users& users() const { return _users; }
    /// "PLEASE SELECT A GROUP" or "NO USER IN SELECTED GROUP", or empty.
    std::string emptyListText() const;

protected:
    void build() override;
    void draw() override;
    void buildHalves();

private:
    void fillGroups();
    void fillUsers();
    void placeEmptyText();
    void selectGroup(Id groupId);
    std::optional<AccountGroup> selectedGroup() const;
    std::vector<Ref<User>> usersOf(Id groupId) const;
    bool mayEdit(const User& user) const;

    void showUserAccountForm(UserAccountFormState state, const Ref<User>& user = {});
    void fillGroupBox(const Ref<User>& user);
    void fillRoleCmb(const Ref<User>& user);
    void removeForm();

    void askGroupName();
    void onGroupAdded();
    void onRemoveGroup(const AccountGroup& group);
    void onGroupChoice(const AccountGroup& group, bool deleteGroup, const std::optional<AccountGroup>& target);
    void onGroupRemoved(const AMFResult& answer, AccountGroup group, std::optional<AccountGroup> target);
    void onGroupUsersRemoved(const AMFResult& answer, AccountGroup group);
    void removeFromPage(const Ref<User>& user, const std::vector<Id>& listedIds);
    void dropFromAccount(const Ref<User>& user);
    void checkRemoveFromFriends(const std::vector<Id>& ids, const User& user);

    void onStartEdit(const ManagedUser& edited);
    void onUserAdded(const ManagedUser& added);
    void onUserUpdated(const ManagedUser& updated);
    void onUserDeleted(const ManagedUser& deleted);

    void startDrag(const Ref<AMUserListRenderer>& row);
    void onDragMove(MouseEvent& event);
    void onDrop(MouseEvent& event);
    void endDrag();
    void moveToGroup(const Ref<User>& user, const AccountGroup& target);
    void onMoved(const AMFResult& answer, Ref<User> user, AccountGroup target, std::optional<AccountGroup> old);
    void putBack(const Ref<User>& user, const std::optional<AccountGroup>& old);

    Ref<Account> _account;
    Users _users;
    Companies _companies;
    Ref<Sprite> _background;
    Ref<Shape> _divider;
    Ref<HBox> _halves;
    std::vector<Ref<VBox>> _columns;
    std::vector<Ref<VBox>> _hintStrips;
    Ref<Button> _addGroup;
    Ref<Button> _inviteUser;
    Ref<TextField> _groupsTitle;
    Ref<TextField> _usersTitle;
    Ref<TextField> _groupsHint;
    Ref<TextField> _usersHint;
    Ref<TextField> _emptyText;
    Ref<ListOf<AMGroupListRenderer>> _groupList;
    Ref<ListOf<AMUserListRenderer, ComplexList>> _userList;
    Ref<UserAccountForm> _form;
    /// The prompt for a new group's name, while it asks.
    Weak<Window> _groupPrompt;
    Ref<User> _dragged;
    Ref<Bitmap> _dragPicture;
    Point _dragOffset;
};

} // namespace qb
