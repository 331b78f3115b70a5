#include "features/messenger/dialogs/group_pick.h"

#include "base/messenger.h"
#include "features/messenger/contact_list_requests.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/dialogs/create_group_dialog.h"
#include "features/messenger/dialogs/pick_windows.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "features/messenger/group_manager.h"
#include "model/events/group_event.h"
#include "platform/display/stage.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {

GroupPick::GroupPick() {
    Messenger::addEventListener(ContactListRequest::CREATE_GROUP, this, &GroupPick::onCreateGroup);
}

GroupPick::~GroupPick() {
    Messenger::removeEventListeners(this);
}

// A second press while the dialog is open leaves the toggle on and opens nothing.
void GroupPick::onCreateGroup(const ContactListRequest& request) {
    PickWindows::closeChoice();
    request.list->btnCreateGroup()->setToggled(true);
    if (_window || PickWindows::selectionOpen())
        return;
    _list = request.list;
    _dialog = make<CreateGroupDialog>();
    _dialog->setContactList(_list);
    _dialog->on(UserChoiceEvent::ADD_USER_TO_GROUP, this, &GroupPick::onAddChosen);
    _dialog->on(Event::CLOSE, this, &GroupPick::endPick);
    _window = PickWindows::openSelection(_dialog);
    _window->on(Window::REMOVED, this, &GroupPick::endPick);
    // Any new group ends the pick, also one that another member has just created.
    Messenger::addEventListener(GroupEvent::GROUP_CREATED, this, &GroupPick::onCreated);
}

// Without a name or a ticked user nothing is sent, and the dialog stays.
void GroupPick::onAddChosen() {
    const Users users = _dialog->selectedUsers();
    if (_dialog->groupName().empty() || users.empty())
        return;
    // Keys do not create it again while the answer is awaited, as the pointer cannot.
    Stage::instance().setFocus(nullptr);
    GroupManager::createGroup(_dialog->groupName(), users, {}, {this, &GroupPick::onRefused});
}

// Enter took the caret away when it sent; it comes back for another try once the message is answered.
void GroupPick::onRefused() {
    if (_dialog && !Stage::instance().focus())
        _dialog->focusName();
}

void GroupPick::onCreated() {
    Messenger::removeEventListener(GroupEvent::GROUP_CREATED, this);
    endPick();
}

void GroupPick::endPick() {
    Messenger::removeEventListener(GroupEvent::GROUP_CREATED, this);
    if (!_dialog)
        return;
    const Ref<CreateGroupDialog> dialog = std::exchange(_dialog, nullptr);
    dialog->off(this);
    dialog->resetDeleteMode();
    _list = nullptr;
    if (const Ref<Window> window = std::exchange(_window, nullptr)) {
        window->off(this);
        WindowManager::removeWindow(window);
    }
}

} // namespace qb
