/*
 * Leads a change of a group's members through two dialogs: a choice between adding and removing,
 * then a pick in the contact list. Both choices meet in openPick, which swaps the windows and
 * connects the handler for the chosen action. Adding keeps the window until the group event
 * arrives, while removing closes it and asks for confirmation first. The group is fixed when the
 * request comes in and is passed along from there, and endPick clears the state of the pick.
 */
#include "features/messenger/dialogs/member_pick.h"

#include "base/messenger.h"
#include "base/rich_text.h"
#include "features/messenger/contact_list_requests.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/dialogs/add_del_group_dialog.h"
#include "features/messenger/dialogs/add_user_to_group_dialog.h"
#include "features/messenger/dialogs/del_user_from_group_dialog.h"
#include "features/messenger/dialogs/pick_windows.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "features/messenger/group_manager.h"
#include "model/events/group_event.h"
#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "ui/windows/dialog.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

// Joins the names with commas: Ann and Bob in the group Team give "Remove Ann, Bob from Team?".
// The whole sentence is escaped, so markup characters in a name are shown as text.
RichText removalQuestion(const Users& users, const AbstractGroup& group) {
    std::string names;
    for (const Ref<User>& user : users)
        names += (names.empty() ? "" : ", ") + user->name();
    return escaped("Remove " + names + " from " + group.name + "?");
}

} // namespace

MemberPick::MemberPick() {
    Messenger::addEventListener(ContactListRequest::EDIT_USER, this, &MemberPick::onEditUser);
}

MemberPick::~MemberPick() {
    Messenger::removeEventListeners(this);
}

// Without a selected chat group the request is about the place's users, which is another flow's.
void MemberPick::onEditUser(const ContactListRequest& request) {
    if (!request.list->selectedGroup() || PickWindows::selectionOpen() || PickWindows::choiceOpen())
        return;
    _list = request.list;
    _choice = make<AddDelGroupDialog>();
    _choice->setContactList(_list);
    // Taken now, because ticking users later clears the list's own selected group.
    _group = _choice->group();
    _choice->on(UserChoiceEvent::ADD_USER_TO_GROUP, this, &MemberPick::onAddChosen);
    _choice->on(UserChoiceEvent::DELETE_USER_FROM_GROUP, this, &MemberPick::onRemoveChosen);
    PickWindows::openChoice(_choice);
}

void MemberPick::onAddChosen() {
    openPick(make<AddUserToGroupDialog>(), &MemberPick::onAddPicked);
}

void MemberPick::onRemoveChosen() {
    openPick(make<DelUserFromGroupDialog>(), &MemberPick::onRemovePicked);
}

void MemberPick::openPick(const Ref<GroupMembersDialog>& dialog, void (MemberPick::*onChoice)()) {
    // The choice is detached and its window removed before the pick opens. That window was not
    // kept as a member, so it is looked up by its content.
    if (const Ref<AddDelGroupDialog> choice = std::exchange(_choice, nullptr)) {
        choice->off(this);
        if (const Ref<Window> window = WindowManager::getWindowByContent(choice))
            WindowManager::removeWindow(window);
    }
    _dialog = dialog;
    _dialog->setGroup(_group);
    _dialog->setContactList(_list);
    // Both member dialogs announce their main button with this same event, also the one that
    // deletes. What happens next is decided by the handler passed in, not by the event's name.
    _dialog->on(UserChoiceEvent::ADD_USER_TO_GROUP, this, onChoice);
    _dialog->on(Event::CLOSE, this, &MemberPick::endPick);
    _window = PickWindows::openSelection(_dialog);
    _window->on(Window::REMOVED, this, &MemberPick::endPick);
}

// The window closes once the group manager says that the members were added.
void MemberPick::onAddPicked() {
    // Listening starts before the request is sent, so that the event cannot come too early to be
    // heard.
    Messenger::addEventListener(GroupEvent::ADD_USERS_TO_GROUP, this, &MemberPick::endPick);
    GroupManager::addUsersToGroup(_dialog->selectedUsers(), _group);
}

// The window closes before the question; nobody picked means no question.
void MemberPick::onRemovePicked() {
    // Both are copied first, since endPick lets go of the dialog and the group.
    const Users users = _dialog->selectedUsers();
    const Ref<AbstractGroup> group = _group;
    endPick();
    if (users.empty() || !group)
        return;
    // The answer comes after the pick has ended, so the handler captures the users and the group
    // itself and uses nothing of this object.
    Dialog::show(removalQuestion(users, *group),
                 {group.get(), [users, group] { GroupManager::removeUsersFromGroup(users, group); }});
}

void MemberPick::endPick() {
    Messenger::removeEventListener(GroupEvent::ADD_USERS_TO_GROUP, this);
    // Each member is emptied before its object is used, so a nested call from a closing window
    // finds null and skips that part. The same checks let this run when no pick is open.
    if (const Ref<GroupMembersDialog> dialog = std::exchange(_dialog, nullptr)) {
        dialog->off(this);
        // Runs while the dialog still has its list and group, which it needs to select the group
        // again.
        dialog->resetDeleteMode();
    }
    if (const Ref<Window> window = std::exchange(_window, nullptr)) {
        window->off(this);
        WindowManager::removeWindow(window);
    }
    _list = nullptr;
    _group = nullptr;
}

} // namespace qb
