// The selection of the contact list: whom the chat and a call are with, and what the dialogs' modes mark.
#include "base/lists.h"
#include "features/conference/abstract_conference.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/rows/conference_renderer.h"
#include "features/messenger/rows/contacts_workers_renderer.h"
#include "features/messenger/rows/group_chat_renderer.h"
#include "model/events/contact_list_event.h"
#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {
namespace {

using Mode = ContactListViewMode;

Value entryOf(const Ref<IListRenderer>& row) {
    return ContactListTab::entryOf(row);
}

// Null for a group's or the conference's row, so callers going through the users tab test the
// result before using it.
Ref<User> userOf(const Ref<IListRenderer>& row) {
    return entryOf(row).as<User>();
}

// Goes by id, so another object for the same user counts as a match.
bool listed(const Users& users, const Ref<User>& user) {
    return std::ranges::any_of(users, [&](const Ref<User>& other) { return other->id == user->id; });
}

bool singleTickInUsersTab(Mode mode) {
    return mode == Mode::DELETE_FRIEND;
}

// With `singleTickInUsersTab` this splits the modes by tab: DELETE_FRIEND limits the users tab to
// one tick, the other three limit the friends tab, and NORMAL limits neither.
bool singleTickInFriendsTab(Mode mode) {
    return mode == Mode::ADD_FRIEND || mode == Mode::CREATE_GROUP || mode == Mode::ADD_USERS_TO_GROUP;
}

// Outside "normal" a click toggles exactly its row, so the lists take several marks, and a list that allows one tick
// drops the others itself.
void untickOthers(const Ref<ContactListTab>& tab, const Ref<IListRenderer>& ticked) {
    // A click that took the tick away leaves nothing to drop, so the other rows stay as they are.
    if (!ticked->selected())
        return;
    for (const Ref<IListRenderer>& row : tab->rows())
        if (row != ticked && row->selected())
            row->setSelected(false);
}

} // namespace

// The signed-in user is listed among the place's users, but the service refuses him as his own friend.
ContactListViewMode ContactList::rowModeFor(const Ref<User>& user, ContactListViewMode mode) {
    // In ADD_FRIEND the signed-in user's own row gets NORMAL. `onWorkersPick` relies on that
    // difference: a result other than the list's mode means that the row refuses the tick. A null
    // user gets the mode unchanged.
    return mode == Mode::ADD_FRIEND && user && user->id == UserInfo::userId() ? Mode::NORMAL : mode;
}

// Gives each row the mode it may take and unmarks it. The selected user, group and conference stay
// stored meanwhile, which is what lets `showChatAgain` restore the marks on the way back to
// NORMAL. Asking for the current mode again changes nothing, so ticks already set survive it.
void ContactList::setCurrentMode(ContactListViewMode mode) {
    if (mode == _mode)
        return;
    const Mode previous = std::exchange(_mode, mode);
    if (_tabWorkers) {
        const bool groupModes = mode == Mode::ADD_USERS_TO_GROUP || mode == Mode::DELETE_USERS_FROM_GROUP;
        // Holds the selected group's members during the two group modes and is empty otherwise.
        // `onWorkersPick` consults the same list to refuse clicks.
        _ignoreUsers = groupModes && _selectedGroup ? _selectedGroup->users : Users();
        // Only the creator's own groups take DELETE_USER; a group with no creator counts as
        // someone else's.
        if (mode == Mode::DELETE_USER)
            for (const Ref<AbstractGroup>& group : groups())
                if (!group->creator || group->creator->id != UserInfo::userId())
                    _ignoreGroups.push_back(group);
        for (const Ref<IListRenderer>& row : _tabWorkers->rows()) {
            if (const auto userRow = row.as<ContactsWorkersRenderer>()) {
                const bool member = listed(_ignoreUsers, userRow->user());
                bool takes = true;
                // Without a selected group every user row takes the mode. With a group of users 1
                // and 2 selected, ADD_USERS_TO_GROUP leaves rows 1 and 2 in NORMAL and goes to the
                // others, while DELETE_USERS_FROM_GROUP goes to rows 1 and 2 alone.
                if (_selectedGroup) {
                    takes = mode == Mode::NORMAL || mode == Mode::ADD_FRIEND || mode == Mode::CREATE_GROUP ||
                            (mode == Mode::ADD_USERS_TO_GROUP && !member) ||
                            (mode == Mode::DELETE_USERS_FROM_GROUP && member);
                }
                userRow->setCurrentMode(takes ? rowModeFor(userRow->user(), mode) : Mode::NORMAL);
            } else if (const auto groupRow = row.as<GroupChatRenderer>()) {
                const bool ignored = mode == Mode::DELETE_USER && qb::contains(_ignoreGroups, groupRow->groupChat());
                groupRow->setCurrentMode(ignored ? Mode::NORMAL : mode);
            }
            row->setSelected(false);
        }
        _tabWorkers->list()->setAllowMultipleSelection(true);
    }
    for (const Ref<IListRenderer>& row : _tabFriends->rows()) {
        row.as<ContactListRenderer>()->setCurrentMode(mode);
        row->setSelected(false);
    }
    _tabFriends->list()->setAllowMultipleSelection(true);
    // Comes last, because the loops above unmark every row and would wipe the marks restored here.
    if (mode == Mode::NORMAL && previous != Mode::NORMAL)
        showChatAgain();
}

// Ticks never move the chat: back in "normal" the ticks are forgotten, the chat's partner, group or conference is
// marked again, and whoever follows the chat hears of it.
void ContactList::showChatAgain() {
    // The first of user, group and conference that is set wins. With none set, the list of
    // selected users stays without a value, and the event still goes out.
    _selectedUsers.reset();
    if (_selectedUser) {
        markRowsOf(_selectedUser);
        _selectedUsers = Users{_selectedUser};
    } else if (_selectedGroup) {
        setSelectedGroup(_selectedGroup);
    } else if (_selectedConference) {
        setSelectedConference(_selectedConference);
    }
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
}

void ContactList::setSelectedUser(const Ref<User>& user) {
    if (!user)
        return;
    // The friends tab is searched first and a match ends the search. The handler then copies the
    // mark to the same user's row in the users tab.
    for (const Ref<IListRenderer>& row : _tabFriends->rows()) {
        if (userOf(row) == user) {
            row->setSelected(true);
            changeSelectedUserHandler(_tabFriends->list(), nullptr, nullptr);
            return;
        }
    }
    if (!_tabWorkers)
        return;
    for (const Ref<IListRenderer>& row : _tabWorkers->rows()) {
        if (userOf(row) == user) {
            row->setSelected(true);
            return;
        }
    }
}

void ContactList::setSelectedConference(const Ref<AbstractConference>& conference) {
    _selectedConference = conference;
    // The field is stored even when there is no users tab to mark. Null clears the field and
    // leaves the marks alone.
    if (!conference || !_tabWorkers)
        return;
    for (const Ref<IListRenderer>& row : _tabWorkers->rows())
        if (row.as<ConferenceRenderer>())
            return row->setSelected(true);
}

void ContactList::setSelectedGroup(const Ref<AbstractGroup>& group) {
    _selectedGroup = group;
    if (!group || !_tabWorkers)
        return;
    // Sets every row of the users tab one way or the other, so users and the conference lose their
    // marks here. The friends tab is not touched.
    for (const Ref<IListRenderer>& row : _tabWorkers->rows())
        row->setSelected(entryOf(row) == Value(group));
}

// The clicked row already carries its new state when this runs. A click that the mode does not
// allow is therefore undone with `setSelected(false)`, and the others go on to the handler for a
// user, a group or the conference.
void ContactList::onWorkersPick(const Pick& pick) {
    if (!pick.item)
        return;
    const Value entry = entryOf(pick.item);
    // Must precede the user handler, which collects whatever is marked; otherwise the earlier tick
    // would be collected too.
    if (singleTickInUsersTab(_mode))
        untickOthers(_tabWorkers, pick.item);
    if (const Ref<User> user = entry.as<User>()) {
        const bool member = listed(_ignoreUsers, user);
        // A member is refused when adding to the group, a non-member when removing from it, and
        // the signed-in user when adding a friend.
        if ((_mode == Mode::ADD_USERS_TO_GROUP && member) || (_mode == Mode::DELETE_USERS_FROM_GROUP && !member) ||
            rowModeFor(user, _mode) != _mode)
            return pick.item->setSelected(false);
        return changeSelectedUserHandler(_tabWorkers->list(), &pick, nullptr);
    }
    // In the remaining modes a group or conference row cannot be ticked, and falls through to the
    // last line, which unmarks it.
    const bool choosing = _mode == Mode::NORMAL || _mode == Mode::DELETE_USER;
    if (const auto groupRow = pick.item.as<GroupChatRenderer>(); groupRow && choosing) {
        if (_mode == Mode::DELETE_USER && qb::contains(_ignoreGroups, groupRow->groupChat()))
            return pick.item->setSelected(false);
        return changeSelectedGroupHandler(groupRow);
    }
    if (pick.item.as<ConferenceRenderer>() && choosing)
        return changeSelectedConferenceHandler(pick.item);
    pick.item->setSelected(false);
}

void ContactList::onFriendsPick(const Pick& pick) {
    if (pick.item && singleTickInFriendsTab(_mode))
        untickOthers(_tabFriends, pick.item);
    if (_mode == Mode::DELETE_FRIEND)
        return void(dispatchEvent(ContactListEvent::CHANGE_SELECTED_FRIEND_LIST));
    // A pick without a row goes on as null: the marks are still collected, but no row is singled
    // out.
    changeSelectedUserHandler(_tabFriends->list(), pick.item ? &pick : nullptr, nullptr);
}

// Brings both tabs into step after a change in `sender`, then lets `setSelectedUsers` derive the
// selection from the marks. A non-null `user` has his first row in each list marked, and skips the
// narrowing to one row that an ordinary click causes.
void ContactList::changeSelectedUserHandler(const Ref<TabList>& sender, const Pick* pick, const Ref<User>& user) {
    if (_mode == Mode::NORMAL) {
        // The group and conference rows are unmarked before the two fields are cleared, since the
        // fields tell which rows to look for.
        if (_tabWorkers) {
            for (const Ref<IListRenderer>& row : _tabWorkers->rows()) {
                const Value entry = entryOf(row);
                if ((_selectedGroup && entry == Value(_selectedGroup)) ||
                    (_selectedConference && row.as<ConferenceRenderer>()))
                    row->setSelected(false);
            }
        }
        _selectedConference = nullptr;
        _selectedGroup = nullptr;
    }
    const Ref<User> previous = _selectedUser;
    const std::optional<Users> markedBefore = _selectedUsers;

    const bool fromFriends = sender == _tabFriends->list();
    const Ref<TabList> other = fromFriends ? (_tabWorkers ? _tabWorkers->list() : nullptr) : _tabFriends->list();
    // The clicked tab wins: each of its rows passes its state, marked or not, to the first row
    // with the same entry in the other tab. Without this, a friend unmarked in one tab would still
    // be collected through his mark in the other.
    if (other) {
        for (const Ref<IListRenderer>& row : sender->items()) {
            const Value entry = entryOf(row);
            for (const Ref<IListRenderer>& mirror : other->items())
                if (entryOf(mirror) == entry) {
                    mirror->setSelected(row->selected());
                    break;
                }
        }
    }
    if (user) {
        for (const Ref<TabList>& list : {sender, other}) {
            if (!list)
                continue;
            for (const Ref<IListRenderer>& row : list->items())
                if (const Ref<User> rowUser = userOf(row); rowUser && rowUser->id == user->id) {
                    row->setSelected(true);
                    break;
                }
        }
    } else if (pick && pick->item->selected() && !pick->isLongTap && _mode == Mode::NORMAL) {
        // An ordinary click narrows the selection to one user: with A and B marked, a click on C
        // leaves only C. A long tap skips this, so A and B stay marked beside C.
        resetSelectedUsers(userOf(pick->item));
    }
    setSelectedUsers();
    // Follows `setSelectedUsers`, because it watches whoever is the selected user by then.
    watchCallFlag();
    if (_selectedUser != previous && _mode == Mode::NORMAL)
        dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
    // A second user marked for a conference leaves the partner, but changes what may be started.
    if (_mode != Mode::NORMAL || _selectedUsers != markedBefore)
        dispatchEvent(ContactListEvent::CHANGE_SELECTED_USERS_LIST);
}

// Outside "normal" a group's row is only a tick for the dialog.
void ContactList::changeSelectedGroupHandler(const Ref<GroupChatRenderer>& row) {
    if (_mode != Mode::NORMAL)
        return void(dispatchEvent(ContactListEvent::CHANGE_SELECTED_USERS_LIST));
    _selectedConference = nullptr;
    if (row->selected()) {
        _selectedGroup = row->groupChat();
        if (row->hasUnreadMessage()) {
            row->setHasUnreadMessage(false);
            _selectedGroup->hasUnreadMessage = false;
        }
        // Unmarks every row, this one included, so the mark is set again below. It also announces
        // CHANGE_SELECTED_USER, which the other branch has to do itself.
        resetSelectedUsers();
        row->setSelected(true);
    } else {
        _selectedGroup = nullptr;
        dispatchEvent(ContactListEvent::CHANGE_SELECTED_USERS_LIST);
        dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
    }
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_GROUP);
}

void ContactList::changeSelectedConferenceHandler(const Ref<IListRenderer>& row) {
    if (_mode != Mode::NORMAL) {
        row->setSelected(false);
        return void(dispatchEvent(ContactListEvent::CHANGE_SELECTED_USERS_LIST));
    }
    if (row->selected() && _mode == Mode::NORMAL) {
        _selectedConference = row.as<ConferenceRenderer>()->conference();
        // The reset announces an event before it returns; the kept reference puts the conference
        // back whatever happened to the field meanwhile.
        const Ref<AbstractConference> kept = _selectedConference;
        resetSelectedUsers(nullptr, true);
        _selectedConference = kept;
        row->setSelected(true);
    } else {
        _selectedConference = nullptr;
        row->setSelected(false);
    }
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_USERS_LIST);
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_CONFERENCE);
}

// Rebuilds the selection from the marked rows, friends first, then the users tab. In NORMAL the
// first marked user is taken even when offline, later ones only when online: with A offline, B
// online and C offline marked, the result is A and B, and C's row is unmarked.
void ContactList::setSelectedUsers() {
    const Ref<User> previous = _selectedUser;
    _selectedUsers.reset();
    const bool normal = _mode == Mode::NORMAL;
    if (normal) {
        _selectedConference = nullptr;
        _selectedUser = nullptr;
    }
    Users users;
    bool marked = false;
    for (const Ref<IListRenderer>& row : _tabFriends->rows()) {
        if (!row->selected())
            continue;
        marked = true;
        const Ref<User> user = userOf(row);
        if (users.empty() || user->online())
            users.push_back(user);
        else if (normal)
            row->setSelected(false);
    }
    if (_tabWorkers) {
        for (const Ref<IListRenderer>& row : _tabWorkers->rows()) {
            if (!row->selected())
                continue;
            marked = true;
            const Ref<User> user = userOf(row);
            // Skips groups and the conference, which have no user, and friends already collected
            // from the first tab.
            if (!user || qb::contains(users, user))
                continue;
            if (!users.empty() && normal) {
                if (user->online())
                    users.push_back(user);
                else
                    row->setSelected(false);
            } else if (!qb::contains(_ignoreUsers, user)) {
                users.push_back(user);
            }
        }
    }
    // No value means that no row was marked; an empty list means that the marked rows yielded no
    // user.
    if (marked)
        _selectedUsers = users;
    // Outside "normal" the marks are ticks for a dialog, and leave the chat where it is.
    if (!normal)
        return;
    if (users.size() == 1)
        _selectedUser = users.front();
    // None or several marked leave no single partner, so the previous one stays. With A as
    // partner, marking B as well gives two users and A remains; unmarking A's only row marks it
    // again.
    if (!_selectedUser && previous) {
        _selectedUser = previous;
        markRowsOf(previous);
    }
}

void ContactList::markRowsOf(const Ref<User>& user) {
    for (const Ref<ContactListTab>& tab : {_tabFriends, _tabWorkers.as<ContactListTab>()}) {
        if (!tab)
            continue;
        for (const Ref<IListRenderer>& row : tab->rows())
            if (const Ref<User> rowUser = userOf(row); rowUser && rowUser->id == user->id)
                row->setSelected(true);
    }
}

void ContactList::resetSelectedUsers(const Ref<User>& excludeUser, bool excludeGroups) {
    // The flag decides only whether the group is forgotten; its row is unmarked either way.
    if (excludeGroups)
        _selectedGroup = nullptr;
    unmarkRows(excludeUser);
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
}

void ContactList::unmarkRows(const Ref<User>& excludeUser) {
    _selectedUsers.reset();
    // Cleared even when `excludeUser` keeps his marks; `setSelectedUsers` has to run afterwards to
    // make him the partner again.
    _selectedUser = nullptr;
    for (const Ref<ContactListTab>& tab : {_tabFriends, _tabWorkers.as<ContactListTab>()}) {
        if (!tab)
            continue;
        for (const Ref<IListRenderer>& row : tab->rows())
            if (row->selected() && (!excludeUser || userOf(row) != excludeUser))
                row->setSelected(false);
    }
}

void ContactList::watchCallFlag() {
    // The old handler goes first, so repeated calls for the same user leave just one in place.
    if (_callWatched)
        _callWatched->removeHandler(this, &ContactList::onCallFlag);
    _callWatched = _selectedUser;
    if (_callWatched)
        _callWatched->addHandler(this, &ContactList::onCallFlag, "call");
}

void ContactList::onCallFlag() {
    // Choosing a group or the conference clears the partner without coming through
    // `watchCallFlag`, so the flag of a former partner can still arrive here.
    if (_selectedUser)
        dispatchEvent(ContactListEvent::USER_CALL_STATUS_CHANGED, _selectedUser);
}

} // namespace qb
