/*
 * Keeps an accordion of friends, the entries of the selected place, and the senders of waiting
 * messages who are in neither. News of the selection, of a new group and of the conference's
 * members all end in one refill of the users tab, which rebuilds the rows and then restores the
 * chat that was selected before. Opening a dialog suspends refills for the same place, so that
 * ticks survive. What build() registers on the bus and for tooltips, close() takes off again.
 */
#include "features/messenger/contacts/contact_list.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "features/conference/abstract_conference.h"
#include "features/messenger/contact_list_requests.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list_tab_title_button.h"
#include "features/messenger/contacts/contact_presence.h"
#include "features/messenger/contacts/friend_operations.h"
#include "features/messenger/rows/conference_renderer.h"
#include "features/messenger/rows/contacts_friends_renderer.h"
#include "features/messenger/rows/contacts_new_message_renderer.h"
#include "features/messenger/rows/contacts_workers_renderer.h"
#include "features/messenger/rows/group_chat_renderer.h"
#include "model/data_base.h"
#include "model/events/contact_list_event.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/events/group_event.h"
#include "model/events/user_managment_event.h"
#include "model/messenger/abstract_group.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/place.h"
#include "model/places/project.h"
#include "model/users/account_permition_rules.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "model/utils/compare_utils.h"
#include "platform/system/platform.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/lists/list_item.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/windows/alert.h"
#include "ui/windows/tool_tip_manager.h"

#include <unordered_map>

namespace qb {
namespace {

using Mode = ContactListViewMode;

constexpr EventName<Selection> REFILL_TRIGGERS[] = {
    DataMenuEvent::CHANGE_SELECTED_ACCOUNT, DataMenuEvent::CHANGE_SELECTED_COMPANY,
    DataMenuEvent::CHANGE_SELECTED_PROJECT, DataMenuEvent::CHANGE_PROJECT,
    DataMenuEvent::CHANGE_ACCOUNT,          DataMenuEvent::CHANGE_COMPANY,
    DataMenuEvent::CHANGE_COMPANY_LEVELS,
};
// The task is the one entry that the refill list lacks: it changes whether the invite button
// shows, but not the rows, since placeOf() ignores it.
constexpr EventName<Selection> LOCATION_CHANGES[] = {
    DataMenuEvent::CHANGE_SELECTED_COMPANY, DataMenuEvent::CHANGE_SELECTED_ACCOUNT,
    DataMenuEvent::CHANGE_SELECTED_PROJECT, DataMenuEvent::CHANGE_SELECTED_TASK};
// The friends tab is added first and holds index 0.
constexpr int USERS_TAB_INDEX = 1;
constexpr double ALERT_WIDTH = 300;

enum HeaderButton { CREATE_GROUP, EDIT_FRIEND, EDIT_USER };

Value entryOf(const Ref<IListRenderer>& row) {
    return ContactListTab::entryOf(row);
}

Ref<User> userOf(const Ref<IListRenderer>& row) {
    return entryOf(row).as<User>();
}

// Compares ids, so another User object with the same id counts as a match.
bool hasUser(const Users& users, Id id) {
    return std::ranges::any_of(users, [id](const Ref<User>& user) { return user->id == id; });
}

// Anything that is neither a user nor a group gets the conference's caption, so only these three
// kinds of entry may be passed.
ListItem itemOf(const Value& entry) {
    if (const Ref<User> user = entry.as<User>())
        return {user->name(), entry};
    if (const Ref<AbstractGroup> group = entry.as<AbstractGroup>())
        return {group->name, entry};
    return {ConferenceRenderer::CAPTION, entry};
}

// Each row's keys are read once: a comparison that read them again decoded two names, and the sorts of a crowd's
// arrivals spent frames on it.
void sortTab(const Ref<ContactListTab>& tab, bool byType) {
    // Rows are keyed by address, which holds because sorting only reorders them. The lookup with
    // at() needs a key for each row, and the loop over the same list provides it.
    std::unordered_map<const Object*, CompareUtils::Key> keys;
    for (const List::Row& row : tab->rows())
        keys.emplace(row.object(), CompareUtils::keyOf(entryOf(row)));
    tab->list()->sortRows([&](const List::Row& a, const List::Row& b) {
        return CompareUtils::after(keys.at(a.object()), keys.at(b.object()), byType);
    });
}

// Accepts a null tab and then finds nothing, so callers may ask before the users tab or the new
// messages tab exists.
Ref<IListRenderer> firstRowOf(const Ref<ContactListTab>& tab, const Value& entry) {
    if (!tab)
        return nullptr;
    for (const Ref<IListRenderer>& row : tab->rows())
        if (entryOf(row) == entry)
            return row;
    return nullptr;
}

Ref<IconButton> headerButton(const Icon& icon, const Icon& active, const std::string& tip) {
    const auto button = make<IconButton>(icon, active);
    ToolTipManager::registerToolTip(button, tip);
    return button;
}

} // namespace

ContactList::ContactList(Users& users, Users& friends) : _allUsers(users), _friends(friends) {}

void ContactList::build() {
    Accordion::build();
    _presence = make<ContactPresence>(*this);
    _friendOperations = make<FriendOperations>(*this);
    // The buttons must exist before the friends tab, whose header takes one of them.
    initHeaderButtons();
    initTabFriends();
    updateNewMessages();
    for (const auto& trigger : REFILL_TRIGGERS)
        Messenger::addEventListener(trigger, this, &ContactList::changeWorkersHandler);
    for (const auto& change : LOCATION_CHANGES)
        Messenger::addEventListener(change, this, &ContactList::onChangeLocation);
    Messenger::addEventListener(EventType::ADD_USER, this, &ContactList::addUserToWorkersHandler);
    Messenger::addEventListener(EventType::REMOVE_USER, this, &ContactList::removeUserFromWorkersHandler);
    Messenger::addEventListener(UserManagmentEvent::USER_DELETED, this, &ContactList::onUserDelete);
    Messenger::addEventListener(GroupEvent::GROUP_CREATED, this, &ContactList::onCreateGroupHandler);
    Messenger::addEventListener(GroupEvent::GROUPS_DELETED, this, &ContactList::onDeleteGroupHandler);
    Messenger::addEventListener(GroupEvent::ADD_USERS_TO_GROUP, this, &ContactList::onUserAddToGroup);
    Messenger::addEventListener(GroupEvent::REMOVE_USERS_FROM_GROUP, this, &ContactList::onUserAddToGroup);
    Messenger::addEventListener(GroupEvent::GROUP_CHANGED, this, &ContactList::onUserAddToGroup);
    _presence->start();
}

// Two of these buttons belong to the users tab, which may not exist yet; setWorkersHeaderButtons()
// puts them there once an account is selected whose role allows it.
void ContactList::initHeaderButtons() {
    _btnInviteUserToAccount =
        headerButton(IconAssets::ADD_PERSON_ICON_BW, IconAssets::ADD_PERSON_ICON_COLOR, "Add/Remove user");
    _btnCreateGroup = make<ToggleIconButton>(IconAssets::GROUP_ICON_CLASS, IconAssets::GROUP_BLUE_ICON_CLASS);
    ToolTipManager::registerToolTip(_btnCreateGroup, "Create chat group");
    _btnInviteFriend = headerButton(IconAssets::ADD_REMOVE_FRIEND, IconAssets::ADD_REMOVE_FRIEND, "Add/Remove friend");
    _btnCreateGroup->on(MouseEvent::CLICK, this, [this] { requestDialog(CREATE_GROUP); });
    _btnInviteFriend->on(MouseEvent::CLICK, this, [this] { requestDialog(EDIT_FRIEND); });
    _btnInviteUserToAccount->on(MouseEvent::CLICK, this, [this] { requestDialog(EDIT_USER); });
}

void ContactList::initTabFriends() {
    _tabFriends = addTab<ContactListTab>("FRIENDS");
    _tabFriends->setName("friendsTab");
    // addEntry() returns a finished row, so the row class has to be set before the first entry
    // goes in.
    _tabFriends->list()->setRendererClass(List::rowsOf<ContactsFriendsRenderer>());
    _tabFriends->list()->setAllowMultipleSelection(true);
    _tabFriends->setHeaderButtons({_btnInviteFriend});
    _tabFriends->list()->on(TabList::CHANGE, this, &ContactList::onFriendsPick);
    _tabFriends->on(ContactListRenderer::LONG_CLICK, this, &ContactList::openAccountPage);
    _tabFriends->on(ContactListRenderer::DOUBLE_CLICK, this, &ContactList::onDoubleClick);
    for (const Ref<User>& user : _friends)
        if (user)
            _tabFriends->addEntry({user->name(), Value(user)});
    sortTab(_tabFriends, false);
    _tabFriends->open();
}

void ContactList::layOutChildren() {
    Accordion::layOutChildren();
    _presence->settle();
}

// The friends tab holds only users and is sorted without regard to type; the users tab mixes
// groups, the conference and users, and passes true.
void ContactList::reorder() {
    sortTab(_tabFriends, false);
    if (_tabWorkers)
        sortTab(_tabWorkers, true);
}

// The place that the users tab shows: the deepest selected one of project, workspace and account.
Ref<Place> ContactList::placeOf(const Selection& selection) const {
    // With a project and its company both selected, the project wins. With nothing selected the
    // result is null, and a refill then leaves the users tab empty.
    if (selection.project)
        return selection.project;
    if (selection.company)
        return selection.company;
    return selection.account;
}

void ContactList::onChangeLocation() {
    // Reads the current selection instead of a payload, because changeWorkersHandler() also calls
    // this directly.
    _btnInviteUserToAccount->setVisible(!Selection::current().task);
}

void ContactList::changeWorkersHandler(const Selection& selection) {
    onChangeLocation();
    const Ref<Place> place = placeOf(selection);
    // Before any place was shown there is nothing to empty; and while a dialog picks among the place's users, news
    // of that same place leave its rows, and their ticks, as they are.
    const bool picking = _mode != Mode::NORMAL && place && place == _pickedPlace.lock();
    // A null place still goes through once _workers is set, and the refill then empties the tab.
    // The picking test asks for a non-null place first, since an expired _pickedPlace locks to
    // null and would otherwise equal it.
    if ((!place && !_workers) || picking)
        return;
    // The tab is refilled at once rather than after a closing slide, so that no slide outlives the place it showed.
    if (!_tabWorkers)
        createTabWorkers();
    setWorkersHeaderButtons(selection);
    changeWorkersTabContent(selection);
}

void ContactList::createTabWorkers() {
    _tabWorkers = addTabAt<ConferenceContactListTab>(USERS_TAB_INDEX, "USERS");
    _tabWorkers->setName("usersTab");
    _tabWorkers->list()->setAllowMultipleSelection(true);
    _tabWorkers->list()->on(TabList::CHANGE, this, &ContactList::onWorkersPick);
    _tabWorkers->on(ContactListRenderer::LONG_CLICK, this, &ContactList::openAccountPage);
    _tabWorkers->on(ContactListRenderer::DOUBLE_CLICK, this, &ContactList::onDoubleClick);
    _tabWorkers->on(Tab::EVENT_OPENED_CHANGED, this, &ContactList::onEventOpenedChanged);
    // Evaluated at each call, so it sees the present groups and conference. Each counts once,
    // however many messages wait: an unread conference and two unread groups give 3.
    _tabWorkers->titleButton()->extraUnread = [this] {
        unsigned unread = _tabWorkers->conference && _tabWorkers->conference->hasUnreadMessages() ? 1 : 0;
        for (const Ref<AbstractGroup>& group : groups())
            unread += group->hasUnreadMessage ? 1 : 0;
        return unread;
    };
}

void ContactList::setWorkersHeaderButtons(const Selection& selection) {
    // Both buttons depend on the same right, so without an account, or with a role that may not
    // add users, the header stays empty and no group can be started from it.
    const bool mayAdd = selection.account && AccountPermitionRules::canAddUser(selection.account->role);
    _tabWorkers->setHeaderButtons(mayAdd ? std::vector<Ref<DisplayObject>>{_btnCreateGroup, _btnInviteUserToAccount}
                                         : std::vector<Ref<DisplayObject>>{});
}

void ContactList::changeWorkersTabContent(const Selection& selection) {
    // Taken before the rows go and the selection steps run, so that the group can be put back at
    // the end whatever those steps do to the member.
    const Ref<AbstractGroup> keptGroup = _selectedGroup;
    if (!_tabWorkers)
        return;
    _tabWorkers->removeAll();
    // Stored so that a new group or a change in the conference can repeat the refill without a
    // selection event.
    _tabWorkersContent = selection;
    std::vector<Value> entries;
    if (const Ref<Place> place = placeOf(selection)) {
        for (const Ref<AbstractGroup>& group : groups())
            entries.emplace_back(group);
        const Ref<AbstractConference>& conference = _tabWorkers->conference;
        // A call with one active member is the chat with that member and needs no row of its own;
        // from two members on, the conference is listed.
        const bool listConference = conference && conference->activeMembers().size() > 1;
        if (listConference) {
            entries.emplace_back(conference);
            setSelectedUsers();
        }
        for (const Ref<User>& user : place->users)
            entries.emplace_back(user);
        // The handlers for added and removed members compare against this id to ignore news of
        // other places.
        _selectedItemId = place->id;
        for (const Value& entry : entries) {
            const Ref<IListRenderer> row = _tabWorkers->addEntry(itemOf(entry));
            // The rows are new after a refill, so the group's unread mark and the contact's mode
            // have to be applied again.
            if (const auto groupRow = row.as<GroupChatRenderer>())
                groupRow->setHasUnreadMessage(groupRow->groupChat()->hasUnreadMessage);
            if (const auto userRow = row.as<ContactListRenderer>())
                userRow->setCurrentMode(rowModeFor(userOf(row), _mode));
        }
        sortTab(_tabWorkers, true);
        // The conference is the chat only when no contact or group is: two marked rows would name two chats.
        if (listConference && !_selectedUser && !keptGroup)
            _selectedConference = conference;
    }
    // From here isWorker() answers for the new rows, which updateNewMessages() below relies on. A
    // list that is set but empty differs from none: it lets changeWorkersHandler() go on with a
    // null place. Clearing _pickedPlace ends the hold on refills until the next dialog request.
    _workers = std::move(entries);
    _pickedPlace = {};

    const Ref<User> keptUser = _selectedUser;
    const Ref<AbstractConference> keptConference = _selectedConference;
    // In a dialog's mode the new rows start unticked, and the chat stays where it is without a mark.
    const bool normal = _mode == Mode::NORMAL;
    if (normal) {
        changeSelectedUserHandler(_tabFriends->list(), nullptr, keptUser);
        // If the call above leaves no partner selected, the earlier one is put back before the
        // steps that follow.
        if (keptUser && !_selectedUser)
            setSelectedUser(keptUser);
    } else {
        setSelectedUsers();
    }
    updateNewMessages();
    // Read before open(), after which the tab would report itself opened and the difference would
    // be lost.
    const bool reopened = !_tabWorkers->opened();
    _tabWorkers->open();
    // The Video tab listens for this event and chooses between its grid and list layouts by it.
    if (reopened)
        onEventOpenedChanged();
    if (normal) {
        setSelectedUser(keptUser);
        setSelectedConference(keptConference);
        setSelectedGroup(keptGroup);
    } else {
        // Assigned directly, not through the setters of the normal branch, so the chat is
        // remembered while the rows serve for ticks.
        _selectedConference = keptConference;
        _selectedGroup = keptGroup;
    }
    // Sent after the selection is restored, so a listener that asks for it gets the final state
    // and not one from the middle of the refill.
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_USERS_LIST);
    dispatchEvent(ContactListEvent::CHANGE_SELECTED_CONFERENCE);
}

void ContactList::onEventOpenedChanged() {
    dispatchEvent(ContactListEvent::WORKERS_TAB_OPENED_CHANGED, _tabWorkers->opened());
}

bool ContactList::isWorker(const Ref<User>& user) const {
    // Group and conference entries convert to a null user and are passed over. Before _workers is
    // set, nobody is a worker.
    return _workers && std::ranges::any_of(*_workers, [&](const Value& entry) {
               const Ref<User> worker = entry.as<User>();
               return worker && worker->id == user->id;
           });
}

// Goes through the known users and settles each one: a waiting message from someone who is neither
// friend nor worker needs a row, and in any other case an existing row is removed. The tab is made
// for the first such row and dropped with the last.
void ContactList::updateNewMessages() {
    for (const Ref<User>& user : _allUsers) {
        const bool unlisted = !hasUser(_friends, user->id) && !isWorker(user);
        if (user->message() && unlisted) {
            if (!_tabNewMessages) {
                // With friends at 0 and users at 1 this tab takes 2. Without a users tab it takes
                // 1, and a users tab added later goes in before it.
                _tabNewMessages = addTabAt<ContactListTab>(_tabWorkers ? 2 : 1, "NEW MESSAGES");
                _tabNewMessages->list()->setRendererClass(List::rowsOf<ContactsNewMessageRenderer>());
                _tabNewMessages->list()->on(TabList::CHANGE, this, &ContactList::onNewMessagePick);
                _tabNewMessages->open();
            }
            // Each call visits senders who are already listed, and this test keeps them from
            // getting a second row.
            if (!firstRowOf(_tabNewMessages, Value(user))) {
                _tabNewMessages->addEntry({user->name(), Value(user)});
                sortTab(_tabNewMessages, false);
            }
        } else if (_tabNewMessages) {
            if (const auto row = firstRowOf(_tabNewMessages, Value(user)))
                _tabNewMessages->removeItem(row);
            // The member is emptied as the tab is removed, so a later user in the same loop who
            // needs a row gets a new tab.
            if (_tabNewMessages->rows().empty()) {
                _tabNewMessages->list()->off(this);
                removeTab(std::exchange(_tabNewMessages, nullptr));
            }
        }
    }
}

void ContactList::onNewMessagePick(const Pick& pick) {
    // Read before the row is removed, because the event at the end still needs the user.
    const Ref<User> user = userOf(pick.item);
    if (!user)
        return;
    _tabNewMessages->removeItem(pick.item);
    if (_tabNewMessages->rows().empty()) {
        _tabNewMessages->list()->off(this);
        removeTab(std::exchange(_tabNewMessages, nullptr));
    }
    // This goes out on the bus, while the selection events of a refill are dispatched by the list
    // itself.
    Messenger::dispatchEvent(ContactListEvent::CHANGE_SELECTED_NEW_MESSAGE, user);
}

void ContactList::addUserToWorkersHandler(const MemberAdded& added) {
    if (!_tabWorkers || !added.to || added.to->id != _selectedItemId || !added.addedUser)
        return;
    // A refill may already have listed this user, and a second row would show the same contact
    // twice.
    if (firstRowOf(_tabWorkers, Value(added.addedUser)))
        return;
    const auto row = _tabWorkers->addEntry({added.addedUser->name(), Value(added.addedUser)}).as<ContactListRenderer>();
    sortTab(_tabWorkers, true);
    if (added.blink)
        row->blink();
    // A friend can have a row in both tabs, so the new row takes over the mark that the friend's
    // row has.
    if (const auto friendRow = firstRowOf(_tabFriends, Value(added.addedUser)))
        row->setSelected(friendRow->selected());
    updateNewMessages();
}

void ContactList::removeUserFromWorkersHandler(const MemberRemoved& removed) {
    if (!_tabWorkers || !removed.from || removed.from->id != _selectedItemId)
        return;
    if (const auto row = firstRowOf(_tabWorkers, Value(removed.removedUser))) {
        _tabWorkers->removeItem(row);
        updateNewMessages();
    }
}

void ContactList::onUserDelete(const ManagedUser& deleted) {
    // The user is erased just below, so a repeated event for the same user stops here.
    if (!deleted.user || !qb::contains(_allUsers, deleted.user))
        return;
    std::erase(_allUsers, deleted.user);
    // No test for the tab is needed: a null tab yields no row, so a row found means the tab
    // exists.
    if (const auto row = firstRowOf(_tabWorkers, Value(deleted.user))) {
        _tabWorkers->removeItem(row);
        updateNewMessages();
    }
}

void ContactList::addGroupChat(const Ref<AbstractGroup>& group, bool selected) {
    if (!_tabWorkers || !_tabWorkersContent)
        return;
    // The new group gets its row here, before the code below selects it or makes the row blink.
    changeWorkersTabContent(*_tabWorkersContent);
    // The group just made here becomes the chat alone.
    if (selected) {
        resetSelectedUsers(nullptr, true);
        _selectedConference = nullptr;
        setSelectedGroup(group);
        dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
        return;
    }
    // A group that does not become the chat only blinks, and the current chat stays as it is.
    for (const Ref<IListRenderer>& row : _tabWorkers->rows())
        if (entryOf(row) == Value(group))
            row.as<LMRenderer>()->blink();
}

void ContactList::onCreateGroupHandler(const CreatedGroup& created) {
    addGroupChat(created.group, created.selected);
}

void ContactList::onDeleteGroupHandler(const std::vector<Id>& ids) {
    if (!_tabWorkers)
        return;
    // Loops over a copy, because removeItem() changes the tab's own rows during the loop.
    for (const Ref<IListRenderer>& row : std::vector(_tabWorkers->rows())) {
        const auto groupRow = row.as<GroupChatRenderer>();
        if (!groupRow || !qb::contains(ids, groupRow->groupChat()->id))
            continue;
        _tabWorkers->removeItem(row);
        // A deleted group can't remain the chat, so the selection is cleared before listeners are
        // told to look again.
        if (groupRow->groupChat() == _selectedGroup) {
            setSelectedGroup(nullptr);
            dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
        }
    }
    updateNewMessages();
}

// A group's members or name changed: whoever shows the chat looks again. The partner of a one-to-one chat stays, since
// ticks for a dialog no longer make anyone the partner.
void ContactList::onUserAddToGroup() {
    if (_tabWorkers)
        dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
}

// Null when the users tab does not exist yet or the group has no row in it.
Ref<GroupChatRenderer> ContactList::getGroupRenderer(const Ref<AbstractGroup>& group) const {
    return firstRowOf(_tabWorkers, Value(group)).as<GroupChatRenderer>();
}

void ContactList::addConference(const Ref<AbstractConference>& conference) {
    if (_tabWorkers) {
        // Set before the refill, which reads this field to decide whether the conference gets a
        // row.
        _tabWorkers->conference = conference;
        if (_tabWorkersContent)
            changeWorkersTabContent(*_tabWorkersContent);
    }
    if (conference) {
        // Joining and leaving share one handler, because it works from the members that are active
        // now and not from who came or went.
        conference->on(ConferenceEvent::USER_JOIN, this, &ContactList::conferenceUsersChanged);
        conference->on(ConferenceEvent::USER_LEAVE, this, &ContactList::conferenceUsersChanged);
    }
}

// A call that grows past one partner becomes the chat of each member whose chat was in the call: the partner's, or
// the one just added. A chat group or someone picked outside the call stays the chat, and later joins leave the chat
// as it is; a call back to one partner makes him the chat again.
void ContactList::conferenceUsersChanged() {
    const Ref<AbstractConference> conference = _tabWorkers ? _tabWorkers->conference : nullptr;
    // With nobody selected this also holds. A selected group rules it out, and so does a selected
    // user who is not a member of the call.
    const bool chatInCall = conference && !_selectedGroup && (!_selectedUser || conference->member(_selectedUser->id));
    if (chatInCall && _mode == Mode::NORMAL && growsIntoConference(*conference))
        unmarkRows(nullptr);
    // When two members shrink to one and no chat is selected, the one who remains becomes the
    // partner. With two or more, or none, there is no single partner to choose.
    if (!_selectedUser && !_selectedGroup && conference)
        _selectedUser = conference->activeMembers().size() == 1 ? conference->activeMembers().front() : nullptr;
    // Cleared so that the refill decides afresh: it selects the conference only if that is listed
    // and neither a user nor a group is the chat.
    _selectedConference = nullptr;
    if (_tabWorkersContent)
        changeWorkersTabContent(*_tabWorkersContent);
}

// Its row is listed, in the users of a shown place, from the moment a second member is active.
bool ContactList::growsIntoConference(const AbstractConference& conference) const {
    // Has to be asked before the refill adds the conference's row. When the second member joins
    // there is no row yet and the answer is true; when a third joins, the row exists and the
    // answer is false.
    return conference.activeMembers().size() > 1 && _tabWorkersContent && placeOf(*_tabWorkersContent) &&
           std::ranges::none_of(_tabWorkers->rows(),
                                [](const Ref<IListRenderer>& row) { return row.as<ConferenceRenderer>() != nullptr; });
}

void ContactList::removeConference(const Ref<AbstractConference>& conference) {
    if (_tabWorkers) {
        // Both the selection and the field are cleared before the refill, which would otherwise
        // list the conference again and restore it as the chat.
        setSelectedConference(nullptr);
        _tabWorkers->conference = nullptr;
        if (_tabWorkersContent)
            changeWorkersTabContent(*_tabWorkersContent);
        // Whom the user picked stays picked, to be called again; only when nobody is does the first of the others
        // become the chat. The signed-in user is listed among the place's users, and is nobody to call.
        if (!anyRowMarked())
            markFirstOtherUser();
        // Runs after a first user may have been marked above, and before the two events announce
        // the result.
        setSelectedUsers();
        dispatchEvent(ContactListEvent::CHANGE_SELECTED_USER);
        dispatchEvent(ContactListEvent::CHANGE_SELECTED_USERS_LIST);
    }
    // Done even without a users tab, since addConference() attaches its handlers in that case too.
    if (conference)
        conference->off(this);
}

// A mark in either the friends tab or the users tab is enough; the new messages tab is not looked
// at.
bool ContactList::anyRowMarked() const {
    for (const Ref<ContactListTab>& tab : {_tabFriends, _tabWorkers.as<ContactListTab>()})
        if (tab && std::ranges::any_of(tab->rows(), &IListRenderer::selected))
            return true;
    return false;
}

void ContactList::markFirstOtherUser() {
    // Rows of groups yield no user and are passed over. If the signed-in user is the only one
    // listed, nobody is marked.
    for (const Ref<IListRenderer>& row : _tabWorkers->rows()) {
        if (const Ref<User> user = userOf(row); user && user->id != UserInfo::userId()) {
            setSelectedUser(user);
            row->setSelected(true);
            return;
        }
    }
}

void ContactList::requestDialog(int button) {
    if (!_tabWorkersContent)
        return;
    const Ref<Place> place = placeOf(*_tabWorkersContent);
    // While a dialog's mode is on, changeWorkersHandler() compares with this to keep the rows of
    // the same place. It is set before the event goes out, so it already holds when a dialog
    // reacts.
    _pickedPlace = place;
    // Taken from the place's present users, without the groups and the conference, which
    // isWorker() skips anyway.
    _workers = std::vector<Value>();
    if (place)
        for (const Ref<User>& user : place->users)
            _workers->emplace_back(user);
    // Carries its own copy of the selection, so a refill while the dialog is open does not change
    // what the dialog was given.
    const ContactListRequest request{this, *_tabWorkersContent};
    if (button == CREATE_GROUP)
        Messenger::dispatchEvent(ContactListRequest::CREATE_GROUP, request);
    else if (button == EDIT_FRIEND)
        Messenger::dispatchEvent(ContactListRequest::EDIT_FRIEND, request);
    else
        Messenger::dispatchEvent(ContactListRequest::EDIT_USER, request);
}

void ContactList::openAccountPage(Event& event) {
    const Ref<ContactListRenderer> row(event.target<ContactListRenderer>());
    const Ref<Account> own = DataBase::ownedAccount();
    if (!row || !row->user() || !own)
        return;
    // Membership in the owned account decides, not in the place shown: a contact listed from
    // another account's project gets the alert unless he is in the owned one as well.
    if (hasUser(own->users, row->user()->id)) {
        Messenger::dispatchEvent(EventType::NEW_MODULE, {.moduleType = "accounts", .userSettings = row->user()});
        return;
    }
    Alert::show(rich("To edit permissions of {}, <br>you should firstly invite user to your account.",
                     colored(row->user()->name(), row->user()->color())),
                {}, {.width = static_cast<int>(ALERT_WIDTH)});
}

// A double click closes every user card; on a tablet, where nothing hovers, it opens that row's.
void ContactList::onDoubleClick(Event& event) {
    for (const Ref<ContactListTab>& tab : {_tabFriends, _tabWorkers.as<ContactListTab>()}) {
        if (!tab)
            continue;
        for (const Ref<IListRenderer>& row : tab->rows())
            if (const auto contact = row.as<ContactListRenderer>())
                contact->removeWindow();
    }
    if (!Platform::isIOS())
        return;
    // Opened after the loop, which would otherwise close this card again.
    if (const auto row = Ref<ContactListRenderer>(event.target<ContactListRenderer>()))
        row->addWindow();
}

bool ContactList::isFriend(const Ref<User>& user) const {
    return user && hasUser(_friends, user->id);
}

void ContactList::makeFriend(const Ref<User>& user) {
    _friendOperations->makeFriend(user);
}

void ContactList::removeUserFromFriend(const Ref<User>& user) {
    // Only someone with a row in the friends tab can be removed. The row and the _friends entry
    // are not touched here; removeFriend() takes them out.
    if (firstRowOf(_tabFriends, Value(user)))
        _friendOperations->removeUserFromFriend(user);
}

void ContactList::addFriendRow(const Ref<User>& user) {
    const auto row = _tabFriends->addEntry({user->name(), Value(user)}).as<ContactListRenderer>();
    // A row added while a dialog's mode is on has to take that mode like the rows around it.
    row->setCurrentMode(_mode);
    // A closed tab is left unsorted here; reorder() sorts it whether it is open or not.
    if (_tabFriends->opened())
        sortTab(_tabFriends, false);
}

void ContactList::removeFriend(const Ref<User>& user) {
    if (!user)
        return;
    if (const auto found = std::ranges::find(_friends, user); found != _friends.end())
        _friends.erase(found);
    if (const auto row = firstRowOf(_tabFriends, Value(user)))
        _tabFriends->removeItem(row);
    // Runs after the row is gone, so the selection is worked out from the friends who remain.
    changeSelectedUserHandler(_tabFriends->list(), nullptr, nullptr);
    // Someone who is no longer a friend may have a message waiting, and then needs a row among the
    // new messages.
    updateNewMessages();
}

void ContactList::close() {
    // The bus comes first, so that no event can refill the tabs while they are being emptied.
    Messenger::removeEventListeners(this);
    _presence->stop();
    for (const Ref<DisplayObject>& button :
         std::initializer_list<Ref<DisplayObject>>{_btnInviteUserToAccount, _btnCreateGroup, _btnInviteFriend})
        ToolTipManager::removeToolTip(button);
    for (const Ref<ContactListTab>& tab : {_tabFriends, _tabWorkers.as<ContactListTab>(), _tabNewMessages})
        if (tab)
            tab->removeAll();
    // Emptying a tab slides the others into its room, so the slides end after it.
    for (const Ref<Tab>& tab : tabs())
        Tween::killTweensOf(tab);
    // The handlers must come off while the pointer is still held, since it is dropped a few lines
    // below.
    if (_callWatched)
        _callWatched->removeHandlers(this);
    // The tabs are let go only now, because the loops above still needed them to remove the rows
    // and stop the slides.
    _tabFriends = _tabNewMessages = nullptr;
    _tabWorkers = nullptr;
    _selectedUser = _callWatched = nullptr;
    _selectedGroup = nullptr;
    _selectedConference = nullptr;
    _ignoreUsers.clear();
    _selectedUsers.reset();
    _workers.reset();
    _pickedPlace = {};
}

} // namespace qb
