/*
 * Runs one friend edit from request to clean-up. The request opens a choice dialog, the choice
 * switches the contact list to a matching mode, and the first selection change there ends the
 * pick. Ticked users to add go out as a bus event, while friends to remove are passed to the list
 * one by one. The list, dialog and window are held only while a pick is under way, and endPick
 * lets go of all three.
 */
#include "features/messenger/dialogs/friend_pick.h"

#include "base/messenger.h"
#include "features/messenger/contact_list_requests.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/dialogs/add_delete_friend_dialog.h"
#include "features/messenger/dialogs/pick_windows.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "model/events/contact_list_event.h"
#include "model/events/event_type.h"
#include "model/users/user.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

// Gathers the users of the selected rows in row order. A missing tab gives an empty result, and
// rows whose entry is not a user are skipped.
Users tickedUsers(const Ref<ContactListTab>& tab) {
    Users users;
    if (!tab)
        return users;
    for (const Ref<IListRenderer>& row : tab->rows())
        if (const Ref<User> user = ContactListTab::entryOf(row).as<User>(); user && row->selected())
            users.push_back(user);
    return users;
}

} // namespace

FriendPick::FriendPick() {
    Messenger::addEventListener(ContactListRequest::EDIT_FRIEND, this, &FriendPick::onEditFriend);
}

FriendPick::~FriendPick() {
    Messenger::removeEventListeners(this);
}

void FriendPick::onEditFriend(const ContactListRequest& request) {
    // Only one pick runs at a time: a request is dropped while this window or a selection window
    // is open.
    if (_window || PickWindows::selectionOpen())
        return;
    _list = request.list;
    _dialog = make<AddDeleteFriendDialog>();
    _dialog->on(UserChoiceEvent::INVITE_USER_OPTION, this, &FriendPick::onAddChosen);
    _dialog->on(UserChoiceEvent::DELETE_USER_OPTION, this, &FriendPick::onRemoveChosen);
    _window = PickWindows::openChoice(_dialog);
    _window->on(Window::REMOVED, this, &FriendPick::endPick);
}

// The dialog stays open after a choice, so a second choice replaces the first rather than adding to it.
void FriendPick::startPick() {
    _list->off(this);
    _dialog->toggleText(true);
    // The window stays open during the pick, so its modality is lifted to let the user reach the
    // contact list.
    WindowManager::clearModality();
}

void FriendPick::onAddChosen() {
    startPick();
    _list->setCurrentMode(ContactListViewMode::ADD_FRIEND);
    // Subscribed after the mode switch, so a selection change raised by the switch itself would
    // not count as a tick.
    _list->on(ContactListEvent::CHANGE_SELECTED_USERS_LIST, this, &FriendPick::onUsersTicked);
}

void FriendPick::onRemoveChosen() {
    startPick();
    _list->setCurrentMode(ContactListViewMode::DELETE_FRIEND);
    _list->on(ContactListEvent::CHANGE_SELECTED_FRIEND_LIST, this, &FriendPick::onFriendsTicked);
    // Either event ends the pick, and endPick drops both subscriptions, so the handler runs once
    // for a pick.
    _list->on(ContactListEvent::CHANGE_SELECTED_USERS_LIST, this, &FriendPick::onFriendsTicked);
}

void FriendPick::onUsersTicked() {
    // Read before endPick, which unticks the rows and clears the list reference.
    const Users ticked = tickedUsers(_list->tabWorkers());
    endPick();
    Messenger::dispatchEvent(EventType::ADD_FRIENDS, ticked);
}

void FriendPick::onFriendsTicked() {
    // A reference of its own, because endPick empties the member and the list is still needed for
    // the removals.
    const Ref<ContactList> list = _list;
    const Users ticked = tickedUsers(list->tabFriends());
    endPick();
    for (const Ref<User>& user : ticked)
        list->removeUserFromFriend(user);
}

void FriendPick::endPick() {
    if (!_list)
        return;
    // Emptied before the rest of the clean-up, so that a nested call, for instance from the
    // window's removal, returns at the check above.
    const Ref<ContactList> list = std::exchange(_list, nullptr);
    list->off(this);
    // Leaving the mode unticks every row and marks the chat's partner again.
    list->setCurrentMode(ContactListViewMode::NORMAL);
    if (const Ref<Window> window = std::exchange(_window, nullptr)) {
        window->off(this);
        WindowManager::removeWindow(window);
    }
    _dialog = nullptr;
}

} // namespace qb
