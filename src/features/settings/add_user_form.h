#pragma once

#include "model/selection.h"
#include "model/users/access_list.h"
#include "model/users/account_group.h"
#include "ui/controls/combos/combo_box_utils.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"

namespace qb {

class Button;
class ComplexList;
class Shape;
class TextField;
class TextInput;
struct AMFResult;

/// Adds people to the navigator's place, its account, a workspace or a project: users of the account who are not
/// members yet, whose roles are updated, or new addresses, which the service invites. The place's account is used
/// throughout. It announces
/// `Event::COMPLETE` once its invitations are on their way, and still handles their answers afterwards.
class AddUserForm : public DataContainer, public ITitleProvider {
public:
    static constexpr double DEFAULT_WIDTH = 400;
    static constexpr double DEFAULT_HEIGHT = 230;

    explicit AddUserForm(Selection place);

    std::string title() const override { return _title; }
    /// The users of the account who are not members of the place, each once.
    const Users& candidates() const { return _candidates; }
    /// What is granted: the chosen role on the place and what lies under it.
    AccessList accessList(UserRole role) const;

    const Ref<Button>& existingButton() const { return _existing; }
    const Ref<Button>& newButton() const { return _new; }
    const Ref<ComplexList>& candidateList() const { return _list; }
    const Ref<Button>& confirmButton() const { return _confirm; }
    const Ref<TextInput>& addressInput() const { return _addresses; }
    const Ref<Button>& sendButton() const { return _send; }

protected:
    void build() override;

private:
    Ref<Place> place() const { return _place.currentTarget(); }
    std::string levelWord() const;
    void fillCandidates();
    void fillPickers();
    void showCandidates();
    void showAddresses();
    void onAddressChanged();
    void sendInvites();
    void inviteExisting();
    void openContactUsers();
    void setTitle(std::string title);
    void invite(const std::string& address, std::optional<Id> group, UserRole role);
    void onInvited(const AMFResult& answer, const AccessList& sent);
    void relayAddition(const User& user, const AccessList& sent);
    void takeOffRightsBalloons(const std::string& email);
    void addExisting(Id user);
    void updateRoles(const AMFResult& users, Id user);
    void onRolesUpdated(const AMFResult& answer, const Ref<User>& user, AccessList sent,
                        std::optional<AccountGroup> group);
    void relayRoles(const User& user);
    /// The place's other members, to be told of a change to `user`; none while the channel is down.
    std::vector<Id> othersToTell(const User& user) const;
    /// `present` with the place and what lies under it added in the chosen role.
    AccessList joined(AccessList present, UserRole role) const;
    void onGroupPicked();
    void onGroupAdded(const AccountGroup& group);
    std::optional<Id> chosenGroup() const;

    Selection _place;
    std::string _title;
    Users _candidates;
    Ref<Button> _existing;
    Ref<Button> _new;
    Ref<ComplexList> _list;
    Ref<Button> _confirm;
    Ref<TextField> _groupLabel;
    Ref<ComboBoxOf<Id>> _group;
    Ref<TextField> _roleLabel;
    Ref<RoleComboBox> _role;
    Ref<TextInput> _addresses;
    Ref<Shape> _invalidBar;
    Ref<Button> _send;
};

} // namespace qb
