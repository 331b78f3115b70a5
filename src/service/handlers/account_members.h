// Changes to who belongs to an account, in its groups and places, with the rights of the caller checked at each step.
#pragma once

#include "service/api/call.h"
#include "service/store/database.h"
#include "service/store/invitations.h"

namespace qb::service {

/// The group, if it exists and, when an account is named, belongs to it; otherwise the call is refused.
Row accountGroup(Call& call, Id group, Id account = 0);

/// One call's changes to the members of one account. The caller's right to manage the account is checked before.
class AccountMembers {
public:
    /// Whether an access list replaces what it names, or only adds to a member's present places.
    enum class Merge { Replace, Keep };

    AccountMembers(Call& call, const Item& account) : _call(call), _account(account) {}

    std::vector<Id> ofGroup(Id group) const;
    bool isMember(Id member) const;
    /// Members whom the caller may change: never himself, the owner, or one above him.
    bool mayManage(Id member) const;
    void requireManageable(Id member) const;
    bool mayRemove(Id member) const { return mayManage(member); }

    /// Takes him out of the account and all its places, withdraws his invitations into it, and tells those who remain
    /// and him. Returns his id.
    Value remove(Id member);
    /// Takes him out of the account and all its places, ending his friendships with those whom he then no longer
    /// shares an account with. Tells nobody.
    void takeOut(Id member);
    void moveToGroup(Id member, Id group);
    /// The user of an address that the caller invites, made for it if nobody has it yet.
    Id addressee(const std::string& email);
    /// Without a group, a member keeps his and anybody else joins the main one.
    void addToAccount(Id member, Id group);
    /// Refuses the call unless the caller may give what the invitation grants. Changes nothing, and returns the
    /// invitee's record in the account as it would be once he accepts.
    Value previewInvitation(const Invitation& invitation);
    /// Gives what the invitation grants, in the caller's name, and tells those who see it and the invitee.
    void admit(const Invitation& invitation);
    /// Roles per workspace and project, and the account role derived from them and the chosen role word.
    void applyAccessList(Id member, const Value& list, const std::string& roleWord, Merge merge = Merge::Replace);

    /// The workspaces and projects of the account that he belongs to, each in the order of their ids.
    struct Places {
        std::vector<Id> companies;
        std::vector<Id> projects;
    };
    Places placesOf(Id member) const;

    /// Tells the others of the account which places he has joined and left since `before`, each only of those that
    /// he sees, then that his rights have changed; and the member himself that they have, unless he made the change.
    void announceChange(Id member, const Places& before);
    /// Tells those who see the places that he has joined since `before` that he is there now, and him that he was
    /// added.
    void announceAddition(Id member, const Places& before);
    /// Tells the others that he leaves the account and the workspaces of it that they see. Before he is taken out.
    void announceLeaving(Id member);
    /// Tells those who see the workspace or project that he leaves it, and the owner, unless that reaches him, to
    /// reload the list of the account's members. Before he is taken out.
    void announceLeavingPlace(Id member, const Item& place);

private:
    void grantInvitation(const Invitation& invitation);
    Role accountRole(Id member) const;
    Item placeOfAccount(const Value& entry, Kind kind) const;
    void setPlaceRole(Id member, const Item& place, const Value& role, Merge merge);
    void tellMember(Id member, std::string_view action);
    std::vector<Id> othersThan(Id member) const;
    Id companyOf(Id project) const;
    /// The owner, unless he is the caller or sees one of these workspaces of the member, is told to reload the list
    /// of the account's members.
    void reloadOwnersListUnlessHeSees(Id member, const std::vector<Id>& companies);

    /// Who of the others hears of a record that names none of the places that he sees.
    enum class Unseen { Nobody, Everyone };
    /// A "user" change record for each of the others, naming only those of the places that he may see himself.
    void tellOthers(Id member, const Value& record, const std::vector<Id>& companies, const std::vector<Id>& projects,
                    Unseen told);
    void tellUsers(const std::vector<Id>& users, Id member, const Value& record, const std::vector<Id>& companies,
                   const std::vector<Id>& projects, Unseen told);

    Call& _call;
    Item _account;
    /// The highest role granted by the access list being applied.
    Role _highestGranted = Role::Viewer;
};

} // namespace qb::service
