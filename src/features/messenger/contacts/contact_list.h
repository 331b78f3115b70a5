#pragma once

#include "model/fwd.h"
#include "model/selection.h"
#include "model/view_modes.h"
#include "ui/controls/accordion/accordion.h"
#include "ui/controls/accordion/tab_list.h"

#include <functional>

namespace qb {

class AbstractConference;
class AbstractGroup;
class ConferenceContactListTab;
class ContactListTab;
class ContactPresence;
class FriendOperations;
class GroupChatRenderer;
class IconButton;
class ToggleIconButton;
struct MemberAdded;
struct MemberRemoved;
struct ManagedUser;
struct CreatedGroup;

using Groups = std::vector<Ref<AbstractGroup>>;

/// The accordion at the top of the messenger: friends, the users of the place selected in the navigator with the chat
/// groups and the running conference, and those with unread messages who are in neither. It keeps who is selected, the
/// selection mode of the dialogs, and the friends, and announces the `ContactListEvent`s on itself.
class ContactList : public Accordion {
public:
    /// Both lists are the store's own, held by reference.
    ContactList(Users& users, Users& friends);

    Users& allUsers() const { return _allUsers; }
    Users& friends() const { return _friends; }
    /// The entries that the users tab was last filled from; empty until then.
    const std::optional<std::vector<Value>>& workers() const { return _workers; }
    const Ref<ContactListTab>& tabFriends() const { return _tabFriends; }
    const Ref<ConferenceContactListTab>& tabWorkers() const { return _tabWorkers; }
    const Ref<ContactListTab>& tabNewMessages() const { return _tabNewMessages; }
    const Ref<ToggleIconButton>& btnCreateGroup() const { return _btnCreateGroup; }
    void setBtnCreateGroup(Ref<ToggleIconButton> button) { _btnCreateGroup = std::move(button); }

    /// The chat groups in their order; the group store plugs itself in here.
    std::function<Groups()> groups = [] { return Groups(); };

    void updateNewMessages();
    void addConference(const Ref<AbstractConference>& conference);
    void removeConference(const Ref<AbstractConference>& conference);
    void addGroupChat(const Ref<AbstractGroup>& group, bool selected = true);
    Ref<GroupChatRenderer> getGroupRenderer(const Ref<AbstractGroup>& group) const;
    /// Re-orders the friends tab and the users tab.
    void reorder();
    /// Has the presence changes since the last settled in the layout pass, before the next paint or hit test.
    void settleBeforePaint() { requestLayout(); }
    void close();

    // Selection
    const Ref<User>& selectedUser() const { return _selectedUser; }
    /// Marks the user's row, as a click would; null changes nothing.
    void setSelectedUser(const Ref<User>& user);
    const std::optional<Users>& selectedUsers() const { return _selectedUsers; }
    const Ref<AbstractConference>& selectedConference() const { return _selectedConference; }
    void setSelectedConference(const Ref<AbstractConference>& conference);
    const Ref<AbstractGroup>& selectedGroup() const { return _selectedGroup; }
    void setSelectedGroup(const Ref<AbstractGroup>& group);
    void setSelectedUsers();
    void resetSelectedUsers(const Ref<User>& excludeUser = nullptr, bool excludeGroups = false);
    ContactListViewMode currentMode() const { return _mode; }
    void setCurrentMode(ContactListViewMode mode);

    // Friends
    bool isFriend(const Ref<User>& user) const;
    void makeFriend(const Ref<User>& user);
    void removeUserFromFriend(const Ref<User>& user);
    /// Without asking the service.
    void removeFriend(const Ref<User>& user);
    /// A row for a new friend, placed as the friends tab's order says when it is open.
    void addFriendRow(const Ref<User>& user);

protected:
    void build() override;
    void layOutChildren() override;

private:
    using Pick = TabList::Pick;

    void initTabFriends();
    void initHeaderButtons();
    void changeWorkersHandler(const Selection& selection);
    void onChangeLocation();
    Ref<Place> placeOf(const Selection& selection) const;
    void createTabWorkers();
    void setWorkersHeaderButtons(const Selection& selection);
    void changeWorkersTabContent(const Selection& selection);
    void onEventOpenedChanged();
    void onNewMessagePick(const Pick& pick);
    void addUserToWorkersHandler(const MemberAdded& added);
    void removeUserFromWorkersHandler(const MemberRemoved& removed);
    void onUserDelete(const ManagedUser& deleted);
    void onCreateGroupHandler(const CreatedGroup& created);
    void onDeleteGroupHandler(const std::vector<Id>& ids);
    void onUserAddToGroup();
    void conferenceUsersChanged();
    bool growsIntoConference(const AbstractConference& conference) const;
    void requestDialog(int button);
    void openAccountPage(Event& event);
    void onDoubleClick(Event& event);

    void onWorkersPick(const Pick& pick);
    void onFriendsPick(const Pick& pick);
    void changeSelectedUserHandler(const Ref<TabList>& sender, const Pick* pick, const Ref<User>& user);
    void changeSelectedGroupHandler(const Ref<GroupChatRenderer>& row);
    void changeSelectedConferenceHandler(const Ref<IListRenderer>& row);
    void watchCallFlag();
    void onCallFlag();
    void markRowsOf(const Ref<User>& user);
    /// Forgets the selected and marked users, and unmarks every row but those of `excludeUser`.
    void unmarkRows(const Ref<User>& excludeUser);
    bool anyRowMarked() const;
    void markFirstOtherUser();
    void showChatAgain();
    bool isWorker(const Ref<User>& user) const;
    /// The mode that the row of `user` takes while the list is in `mode`.
    static ContactListViewMode rowModeFor(const Ref<User>& user, ContactListViewMode mode);

    Users& _allUsers;
    Users& _friends;
    std::optional<std::vector<Value>> _workers;
    Ref<ContactListTab> _tabFriends;
    Ref<ConferenceContactListTab> _tabWorkers;
    Ref<ContactListTab> _tabNewMessages;
    std::optional<Selection> _tabWorkersContent;
    /// The place whose users a header button last handed to a dialog, until the users tab is filled again.
    Weak<Place> _pickedPlace;
    Id _selectedItemId = 0;
    Ref<IconButton> _btnInviteUserToAccount;
    Ref<ToggleIconButton> _btnCreateGroup;
    Ref<IconButton> _btnInviteFriend;
    Ref<ContactPresence> _presence;
    Ref<FriendOperations> _friendOperations;

    Ref<User> _selectedUser;
    std::optional<Users> _selectedUsers;
    Ref<AbstractConference> _selectedConference;
    Ref<AbstractGroup> _selectedGroup;
    ContactListViewMode _mode = ContactListViewMode::NORMAL;
    Users _ignoreUsers;
    Groups _ignoreGroups;
    Ref<User> _callWatched;
};

} // namespace qb
