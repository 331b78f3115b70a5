#include "service/handlers/account_members.h"

#include "base/lists.h"
#include "base/text.h"
#include "service/records/records.h"
#include "service/site.h"
#include "service/store/places.h"
#include "service/store/users.h"

#include <algorithm>
#include <unordered_set>

namespace qb::service {

namespace {

std::vector<Id> without(std::vector<Id> places, const std::vector<Id>& kept) {
    std::erase_if(places, [&](Id place) { return contains(kept, place); });
    return places;
}

} // namespace

Row accountGroup(Call& call, Id group, Id account) {
    const std::optional<Row> row = call.db.row("SELECT * FROM user_groups WHERE id = ?", group);
    // A missing group is refused as another account's is, so that nobody learns which ids exist.
    if (!row || (account && row->id("account_id") != account))
        throw Refusal::forbidden();
    return *row;
}

std::vector<Id> AccountMembers::ofGroup(Id group) const {
    return _call.db.ids("SELECT user_id FROM members WHERE place_id = ? AND group_id = ? ORDER BY user_id", _account.id,
                        group);
}

bool AccountMembers::isMember(Id member) const {
    return _call.db.exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ?", _account.id, member);
}

Role AccountMembers::accountRole(Id member) const {
    return _call.access.roleOf(member, _account);
}

bool AccountMembers::mayManage(Id member) const {
    return member != _call.user() && isMember(member) &&
           _call.access.mayAssign(_call.user(), accountRole(member), _account);
}

void AccountMembers::requireManageable(Id member) const {
    if (!mayManage(member))
        throw Refusal::forbidden();
}

std::vector<Id> AccountMembers::othersThan(Id member) const {
    std::vector<Id> users = _call.others(_account);
    std::erase(users, member);
    return users;
}

Value AccountMembers::remove(Id member) {
    announceLeaving(member);
    _call.pushChange({member}, "user",
                     Value::record({{"action", "remove"}, {"userId", member}, {"accountId", concat(_account.id)}}));
    // His navigator still holds the account's places, which a reload of his session drops.
    tellMember(member, "remove");
    takeOut(member);
    // Another link mailed to him would bring him back.
    withdrawInvitations(_call.db, member, _account.id);
    return member;
}

void AccountMembers::takeOut(Id member) {
    std::vector<Id> others = _call.access.audience(_account);
    std::erase(others, member);
    _call.db.run("DELETE FROM members WHERE user_id = ? AND place_id IN (WITH RECURSIVE inside (id) AS (SELECT ? "
                 "UNION SELECT items.id FROM items JOIN inside ON parent_id = inside.id "
                 "WHERE kind IN ('company', 'project')) SELECT id FROM inside)",
                 member, _account.id);
    endFriendshipsOutsideAccounts(_call.db, member, others);
}

void AccountMembers::moveToGroup(Id member, Id group) {
    _call.db.run("UPDATE members SET group_id = ? WHERE place_id = ? AND user_id = ?", group, _account.id, member);
}

Id AccountMembers::addressee(const std::string& email) {
    if (!isEmailAddress(email))
        throw Refusal::invalid("Please enter correct email");
    const Id member = userWithEmail(_call.db, email);
    if (member == _call.user())
        throw Refusal::invalid("You are a member of this account already.");
    if (member)
        return member;
    const std::string name = email.substr(0, email.find('@'));
    // He chooses his password when he signs up.
    return createUser(_call.db, {.email = email,
                                 .passwordHash = std::string(NO_PASSWORD),
                                 .name = name,
                                 .accountName = concat(name, "'s account"),
                                 .invited = true});
}

void AccountMembers::addToAccount(Id member, Id group) {
    const Id present =
        _call.db.id("SELECT ifnull(group_id, 0) FROM members WHERE place_id = ? AND user_id = ?", _account.id, member);
    _call.db.run("INSERT OR IGNORE INTO members (place_id, user_id, role) VALUES (?, ?, ?)", _account.id, member,
                 Role::Viewer);
    moveToGroup(member, group ? group : present ? present : mainGroup(_call.db, _account.id));
}

void AccountMembers::grantInvitation(const Invitation& invitation) {
    if (invitation.group)
        accountGroup(_call, invitation.group, _account.id);
    addToAccount(invitation.user, invitation.group);
    applyAccessList(invitation.user, invitation.access, invitation.roleWord, Merge::Keep);
}

// The grant is tried and undone, so that a list that the caller may not give is refused now rather than when the
// invitee accepts it. Nothing is pushed on the way.
Value AccountMembers::previewInvitation(const Invitation& invitation) {
    _call.db.run("SAVEPOINT invitation_preview");
    const auto undo = [&] {
        _call.db.run("ROLLBACK TO invitation_preview");
        _call.db.run("RELEASE invitation_preview");
        _highestGranted = Role::Viewer;
    };
    try {
        grantInvitation(invitation);
        Value record = _call.records().accountUser(invitation.user, _account.id);
        undo();
        return record;
    } catch (...) {
        undo();
        throw;
    }
}

void AccountMembers::admit(const Invitation& invitation) {
    const Places before = placesOf(invitation.user);
    const bool joins = !isMember(invitation.user);
    grantInvitation(invitation);
    // A newcomer's client opens the account that he was invited into, not his own empty one.
    if (joins)
        setStartDirectory(_call.db, invitation.user, _account.id);
    announceAddition(invitation.user, before);
    // The inviter's client knew only of the invitation: it hears of the places as the others do.
    const Places after = placesOf(invitation.user);
    tellUsers({_call.user()}, invitation.user, Value::record({{"action", "add"}, {"accountId", concat(_account.id)}}),
              without(after.companies, before.companies), without(after.projects, before.projects), Unseen::Nobody);
}

Item AccountMembers::placeOfAccount(const Value& entry, Kind kind) const {
    const std::optional<Item> place = findItem(_call.db, entry["id"].toId());
    if (!place || place->kind != kind || place->account != _account.id)
        throw Refusal::forbidden();
    return *place;
}

// A null role takes him out of the place, unless the list only adds places.
void AccountMembers::setPlaceRole(Id member, const Item& place, const Value& roleWord, Merge merge) {
    if (roleWord.isNothing() || roleWord.text().empty()) {
        if (merge == Merge::Replace && _call.access.mayAssign(_call.user(), _call.access.roleOf(member, place), place))
            revoke(_call.db, member, place.id);
        return;
    }
    const Role role = roleNamed(roleWord.text());
    if (role == Role::None || !_call.access.mayAssign(_call.user(), role, place))
        throw Refusal::forbidden();
    // Adding places never lowers a role that he holds there already.
    if (merge == Merge::Keep &&
        _call.db.exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ? AND role >= ?", place.id, member,
                        role))
        return;
    grant(_call.db, member, place.id, role);
    _highestGranted = std::max(_highestGranted, role);
}

void AccountMembers::applyAccessList(Id member, const Value& list, const std::string& roleWord, Merge merge) {
    // Each list is short, but a workspace may come again and again with a list of projects each time.
    std::size_t places = list.size();
    for (const Value& entry : list.items())
        places += entry["projects"].size();
    if (places > Call::LONGEST_LIST)
        throw Refusal::longList(Call::LONGEST_LIST);
    // A client names each place once, so that the work is bounded by the places that the account has.
    std::unordered_set<Id> named;
    for (const Value& entry : list.items()) {
        bool once = named.insert(entry["id"].toId()).second;
        for (const Value& projectEntry : entry["projects"].items())
            once = named.insert(projectEntry["id"].toId()).second && once;
        if (!once)
            throw Refusal::invalid("A place is named twice in the list.");
    }
    for (const Value& entry : list.items()) {
        const Item company = placeOfAccount(entry, Kind::Company);
        setPlaceRole(member, company, entry["role"], merge);
        if (!entry["role"].isNothing())
            setAutoAdd(_call.db, member, company.id, entry["is_auto_add"].truthy());
        for (const Value& projectEntry : entry["projects"].items()) {
            const Item project = placeOfAccount(projectEntry, Kind::Project);
            if (project.company != company.id)
                throw Refusal::forbidden();
            setPlaceRole(member, project, projectEntry["role"], merge);
        }
    }
    // An account role above the places' is given only when it is chosen, and only by one who may give it.
    const Role chosen = roleNamed(roleWord);
    Role wanted = std::max(chosen, std::min(_highestGranted, Role::WorkspaceManager));
    if (merge == Merge::Keep)
        wanted = std::max(wanted, accountRole(member));
    if (!_call.access.mayAssign(_call.user(), wanted, _account))
        throw Refusal::forbidden();
    _call.db.run("UPDATE members SET role = ? WHERE place_id = ? AND user_id = ? AND role <> ?", wanted, _account.id,
                 member, Role::Owner);
}

void AccountMembers::tellMember(Id member, std::string_view action) {
    const Value caller = _call.records().user(_call.user());
    // Clients show the part of the label in brackets.
    const std::string label = concat(trimmed(concat(caller["first_name"].text(), " ", caller["last_name"].text())),
                                     " (", caller["name"].text(), ")");
    _call.pushChange({member}, "permissions",
                     Value::record({{"action", action}, {"userName", label}, {"userColor", caller["color"]}}));
}

AccountMembers::Places AccountMembers::placesOf(Id member) const {
    constexpr std::string_view HELD = "SELECT place_id FROM members JOIN items ON items.id = place_id "
                                      "WHERE user_id = ? AND kind = ? AND parent_id IN ";
    return {_call.db.ids(concat(HELD, "(?) ORDER BY place_id"), member, wordOf(Kind::Company), _account.id),
            _call.db.ids(concat(HELD, "(SELECT id FROM items WHERE parent_id = ? AND kind = ?) ORDER BY place_id"),
                         member, wordOf(Kind::Project), _account.id, wordOf(Kind::Company))};
}

Id AccountMembers::companyOf(Id project) const {
    return getItem(_call.db, project).company;
}

// Only the owner's client lists the members of the account, on its settings page. It may not hold one who shares
// no workspace with him, and then lets records of him pass: the notice of invitations reloads the page all the same.
void AccountMembers::reloadOwnersListUnlessHeSees(Id member, const std::vector<Id>& companies) {
    std::vector<Id> owner;
    for (const Id other : othersThan(member))
        if (accountRole(other) == Role::Owner &&
            std::ranges::none_of(companies, [&](Id company) { return _call.access.may(other, Right::See, company); }))
            owner.push_back(other);
    _call.pushChange(owner, "invite", Value::record({{"action", "change"}}));
}

void AccountMembers::announceChange(Id member, const Places& before) {
    const Places after = placesOf(member);
    const Value removal = Value::record({{"action", "remove"}});
    const std::vector<Id> leftCompanies = without(before.companies, after.companies);
    tellOthers(member, removal, leftCompanies, {}, Unseen::Nobody);
    // Leaving a workspace takes him out of its projects already.
    std::vector<Id> leftProjects = without(before.projects, after.projects);
    std::erase_if(leftProjects, [&](Id project) { return contains(leftCompanies, companyOf(project)); });
    tellOthers(member, removal, {}, leftProjects, Unseen::Nobody);
    tellOthers(member, Value::record({{"action", "add"}}), without(after.companies, before.companies),
               without(after.projects, before.projects), Unseen::Nobody);
    _call.pushChange(othersThan(member), "user", Value::record({{"action", "change"}, {"userId", member}}));
    std::vector<Id> held = before.companies;
    held.insert(held.end(), after.companies.begin(), after.companies.end());
    reloadOwnersListUnlessHeSees(member, held);
    // Removing a group moves its author with the others, and his own page has changed already.
    if (member != _call.user())
        tellMember(member, "change");
}

void AccountMembers::announceAddition(Id member, const Places& before) {
    const Places after = placesOf(member);
    const std::vector<Id> joinedCompanies = without(after.companies, before.companies);
    tellOthers(member, Value::record({{"action", "add"}, {"accountId", concat(_account.id)}}), joinedCompanies,
               without(after.projects, before.projects), Unseen::Nobody);
    reloadOwnersListUnlessHeSees(member, joinedCompanies);
    tellMember(member, "add");
}

// Every workspace that he leaves is named, also those that the caller does not share with him: each of the others
// drops him from those that he sees.
void AccountMembers::announceLeaving(Id member) {
    const std::vector<Id> companies = placesOf(member).companies;
    tellOthers(member, Value::record({{"action", "remove"}, {"accountId", concat(_account.id)}}), companies, {},
               Unseen::Everyone);
    reloadOwnersListUnlessHeSees(member, companies);
}

// The owner is told also when he took him out himself: he did so from the place's members, which leaves his settings
// page as it was.
void AccountMembers::announceLeavingPlace(Id member, const Item& place) {
    const Value removal = Value::record({{"action", "remove"}});
    if (place.kind == Kind::Project)
        tellOthers(member, removal, {}, {place.id}, Unseen::Nobody);
    else
        tellOthers(member, removal, {place.id}, {}, Unseen::Nobody);
    std::vector<Id> owner;
    for (const Id other : _call.access.audience(_account))
        if (other != member && accountRole(other) == Role::Owner &&
            (other == _call.user() || !_call.access.may(other, Right::See, place.id)))
            owner.push_back(other);
    _call.pushChange(owner, "invite", Value::record({{"action", "change"}}));
}

// A project is named with its workspace, which clients look it up in.
void AccountMembers::tellOthers(Id member, const Value& record, const std::vector<Id>& companies,
                                const std::vector<Id>& projects, Unseen told) {
    tellUsers(othersThan(member), member, record, companies, projects, told);
}

void AccountMembers::tellUsers(const std::vector<Id>& users, Id member, const Value& record,
                               const std::vector<Id>& companies, const std::vector<Id>& projects, Unseen told) {
    for (const Id other : users) {
        const auto seen = [&](const std::vector<Id>& places) {
            std::vector<Id> shown;
            for (const Id place : places)
                if (_call.access.may(other, Right::See, place))
                    shown.push_back(place);
            return shown;
        };
        const std::vector<Id> shownProjects = seen(projects);
        std::vector<Id> shownCompanies = seen(companies);
        for (const Id project : shownProjects)
            addOnce(shownCompanies, companyOf(project));
        std::ranges::sort(shownCompanies);
        if (shownCompanies.empty() && told == Unseen::Nobody)
            continue;
        Value sent = record.clone();
        sent.set("userId", member);
        sent.set("companyId", join(shownCompanies, ","));
        sent.set("projectId", join(shownProjects, ","));
        _call.pushChange({other}, "user", sent);
    }
}

} // namespace qb::service
