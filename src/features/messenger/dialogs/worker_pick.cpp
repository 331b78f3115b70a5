/*
 * Leads one EDIT_USER request from the choice window to either an invitation form or a pick in the
 * contact list. onEditUser keeps the list and the place that the later steps read. Both branches
 * close the choice first and keep their own window in _window, and they end in endInvite or
 * endPick, which let go of listeners and references before they remove the window.
 */
#include "features/messenger/dialogs/worker_pick.h"

#include "base/messenger.h"
#include "features/messenger/contact_list_requests.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/dialogs/add_delete_worker_dialog.h"
#include "features/messenger/dialogs/delete_workers_dialog.h"
#include "features/messenger/dialogs/pick_windows.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "features/navigator/contact_removal.h"
#include "features/navigator/data_menu.h"
#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

// One form maker serves every WorkerPick. It is empty until setInviteForm runs, and onEditUser
// reads it anew for each request.
WorkerPick::InviteForm& inviteForm() {
    static WorkerPick::InviteForm form;
    return form;
}

// Keeps the order of the picked entries. A user travels as the object, a group only by its id, and
// an entry of another kind is dropped.
std::vector<ContactEntry> entriesOf(const std::vector<Value>& picked) {
    std::vector<ContactEntry> entries;
    for (const Value& entry : picked) {
        if (const Ref<User> user = entry.as<User>())
            entries.push_back({.user = user});
        else if (const Ref<AbstractGroup> group = entry.as<AbstractGroup>())
            entries.push_back({.groupId = group->id});
    }
    return entries;
}

} // namespace

WorkerPick::WorkerPick() {
    Messenger::addEventListener(ContactListRequest::EDIT_USER, this, &WorkerPick::onEditUser);
}

WorkerPick::~WorkerPick() {
    Messenger::removeEventListeners(this);
}

void WorkerPick::setInviteForm(InviteForm form) {
    inviteForm() = std::move(form);
}

// With a chat group selected, the request is about its members, which is another flow's.
void WorkerPick::onEditUser(const ContactListRequest& request) {
    // A request that comes while either window is open is ignored, so a running flow keeps its
    // _list, _place and _window.
    if (request.list->selectedGroup() || PickWindows::selectionOpen() || PickWindows::choiceOpen())
        return;
    _list = request.list;
    _place = request.data;
    _choice = make<AddDeleteWorkerDialog>();
    _choice->setDm(_place);
    _choice->setContactList(_list);
    _choice->setCanInvite(static_cast<bool>(inviteForm()));
    _choice->on(UserChoiceEvent::INVITE_USER_OPTION, this, &WorkerPick::onInviteChosen);
    _choice->on(UserChoiceEvent::DELETE_USER_OPTION, this, &WorkerPick::onRemoveChosen);
    PickWindows::openChoice(_choice);
}

void WorkerPick::closeChoice() {
    // The member is emptied before the window goes, so a second call returns at once, while the
    // local reference keeps the dialog alive until the end.
    const Ref<AddDeleteWorkerDialog> choice = std::exchange(_choice, nullptr);
    if (!choice)
        return;
    choice->off(this);
    if (const Ref<Window> window = WindowManager::getWindowByContent(choice))
        WindowManager::removeWindow(window);
}

void WorkerPick::onInviteChosen() {
    closeChoice();
    // Calling an empty std::function throws, which is why the dialog was told through setCanInvite
    // whether a form can be made.
    _form = inviteForm()(_place);
    _form->on(Event::COMPLETE, this, &WorkerPick::endInvite);
    _window = PickWindows::openSelection(_form, true);
    _window->on(Window::REMOVED, this, &WorkerPick::endInvite);
}

// Reached when the form completes and when its window is removed. Listeners go before the window
// does, so the removal does not lead back here, and a repeated call finds both members null.
void WorkerPick::endInvite() {
    if (const Ref<DisplayObject> form = std::exchange(_form, nullptr))
        form->off(this);
    if (const Ref<Window> window = std::exchange(_window, nullptr)) {
        window->off(this);
        WindowManager::removeWindow(window);
    }
}

void WorkerPick::onRemoveChosen() {
    closeChoice();
    _dialog = make<DeleteWorkersDialog>();
    _dialog->setDm(_place);
    _dialog->setContactList(_list);
    _dialog->on(UserChoiceEvent::DELETE_USER_OPTION, this, &WorkerPick::onPicked);
    _dialog->on(Event::CLOSE, this, &WorkerPick::endPick);
    _window = PickWindows::openSelection(_dialog);
    _window->on(Window::REMOVED, this, &WorkerPick::endPick);
}

// The window closes before the question; nothing picked means no question.
void WorkerPick::onPicked() {
    // The entries must be read before endPick, which empties _dialog.
    std::vector<ContactEntry> entries = entriesOf(_dialog->selectedEntries());
    endPick();
    ContactRemoval::confirm(std::move(entries), DataMenu::current());
}

// A pick, the dialog's close event and the window's removal all end here, so resetDeleteMode is
// called whichever way the user leaves.
void WorkerPick::endPick() {
    if (const Ref<DeleteWorkersDialog> dialog = std::exchange(_dialog, nullptr)) {
        dialog->off(this);
        dialog->resetDeleteMode();
    }
    if (const Ref<Window> window = std::exchange(_window, nullptr)) {
        window->off(this);
        WindowManager::removeWindow(window);
    }
    _list = nullptr;
}

} // namespace qb
