#pragma once

#include "model/fwd.h"
#include "model/users/user_role.h"
#include "ui/controls/combos/combo_box_of.h"

namespace qb {

class ComplexList;
class EmptySpace;
class Shape;
class TextInput;
class VBox;

/// The lower half of the workspace and project forms: users of the account to tick, the group and role that the
/// invited get, and a field for the addresses of new users.
///
/// It announces `USERS_TICKED` when a row is ticked or cleared, with whether any is ticked now, and
/// `ADDRESSES_CHANGED` when the typed text changes, with whether it holds an address.
class InvitationBlock : public Container {
public:
    static constexpr EventName<bool> USERS_TICKED{"usersTicked"};
    static constexpr EventName<bool> ADDRESSES_CHANGED{"addressesChanged"};

    /// `placeWord` is "workspace" or "project".
    explicit InvitationBlock(std::string placeWord);

    /// Whether the text holds an address anywhere.
    static bool containsAddress(std::string_view text);

    /// Lists the account's users and groups, and offers the roles that someone with `role` may give.
    void fill(const Ref<Account>& account, UserRole role);
    bool hasUsers() const;
    /// Whether the typed text is empty.
    bool noAddressTyped() const;

    /// Tests every typed address, and writes them back joined by ";". A failure selects that entry and names it in a
    /// balloon over `owner`.
    bool checkMails(const Ref<Container>& owner);
    /// The addresses of the ticked users in list order, then the typed ones.
    std::vector<std::string> addresses() const;
    Id groupId() const;
    UserRole role() const;

    const Ref<TextInput>& addressField() const { return _inputEmail; }

protected:
    void build() override;
    void draw() override;

private:
    std::vector<std::string> typedAddresses() const;
    void onRowTicked();
    void onAddressChanged();

    std::string _placeWord;
    Ref<ComplexList> _existingUsersList;
    Ref<EmptySpace> _listGap;
    Ref<Container> _divider;
    Ref<ComboBoxOf<Id>> _cmbGroup;
    Ref<ComboBoxOf<UserRole>> _cmbRole;
    Ref<TextInput> _inputEmail;
    Ref<Shape> _validEmailBar;
    Ref<VBox> _column;
};

} // namespace qb
