/*
 * Runs the page that manages an account's groups and users: groups on the left, the selected
 * group's users on the right, and a user form laid over both when needed. `_users` and the
 * account's groups hold the data, and fillGroups() and fillUsers() rebuild the rows from them
 * after a change. Events from the page and from the Messenger reach handlers that sync the record,
 * refill the lists and drop the form. Service answers arrive later, so their handlers check
 * whether close() has emptied the account or the lists before they touch the page.
 */
#include "features/settings/users/account_users_managment.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/settings/users/am_group_list_renderer.h"
#include "features/settings/users/am_user_list_renderer.h"
#include "features/settings/users/choice_group_action.h"
#include "features/settings/users/new_group_prompt.h"
#include "features/settings/users/user_account_form.h"
#include "features/sync/data_manager.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/events/group_managment_event.h"
#include "model/events/user_managment_event.h"
#include "model/places/account.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "model/utils/array_utils.h"
#include "platform/display/bitmap.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box_utils.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/app_times.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/baloon.h"
#include "ui/windows/dialog.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double MARGIN = 20;
constexpr double BUTTON_WIDTH = 160;
constexpr double TITLE_GAP = 10;
constexpr double TITLE_SIZE = 14;
constexpr double HINT_SIZE = 12;
constexpr double HINT_HEIGHT = 40;
/// Above and below a hint that wraps.
constexpr double HINT_PADDING = 10;
constexpr double EMPTY_TEXT_SIZE = 16;
constexpr double DRAG_ALPHA = 0.7;
constexpr const char* PLEASE_SELECT = "PLEASE SELECT A GROUP";
constexpr const char* NO_USER = "NO USER IN SELECTED GROUP";

// Compares lower-case copies, so "anna" comes before "Bob". Names that differ only in case count
// as equal, and the stable sorts that use this keep their order.
bool byName(const Ref<User>& a, const Ref<User>& b) {
    return toLowerCase(a->name()) < toLowerCase(b->name());
}

Ref<TextField> addText(Container& parent, const std::string& text, double size, Color color, bool bold = false) {
    const auto field = parent.add<TextField>(AppFontNames::ARIAL, size, color, bold);
    field->setText(text);
    return field;
}

std::vector<Id> idsOf(const Value& list) {
    std::vector<Id> ids;
    for (const Value& id : list.items())
        ids.push_back(id.toId());
    return ids;
}

} // namespace

AccountUsersManagment::AccountUsersManagment(const Ref<Account>& account, Users users, Companies companies)
    : _account(account), _users(std::move(users)), _companies(std::move(companies)) {}

void AccountUsersManagment::build() {
    TabContent::build();
    _background = add<Sprite>();
    _divider = add<Shape>();
    _addGroup = add<Button>("Add new group");
    _addGroup->on(MouseEvent::CLICK, this, &AccountUsersManagment::askGroupName);
    _inviteUser = add<Button>("Invite new user");
    _inviteUser->on(MouseEvent::CLICK, this, [this] { showUserAccountForm(UserAccountFormState::ADD); });
    _groupsTitle = addText(*this, "GROUPS", TITLE_SIZE, AppColors::TEXT, true);
    _usersTitle = addText(*this, "USERS", TITLE_SIZE, AppColors::TEXT, true);
    _groupsHint =
        addText(*this, "Add users to groups by drag and drop from right panel", HINT_SIZE, AppColors::SECONDARY_TEXT);
    _usersHint = addText(*this, "Add new users to your account by selecting \"Invite new user\"", HINT_SIZE,
                         AppColors::SECONDARY_TEXT);
    for (const Ref<TextField>& hint : {_groupsHint, _usersHint}) {
        hint->setMultiline(true);
        hint->setWordWrap(true);
    }
    _groupList = add<ListOf<AMGroupListRenderer>>();
    _groupList->on(Event::SELECT, this, &AccountUsersManagment::fillUsers);
    _userList = add<ListOf<AMUserListRenderer, ComplexList>>();
    _emptyText = addText(*this, "", EMPTY_TEXT_SIZE, AppColors::GRAY_6, true);
    // The text lies over the user list and must not catch the mouse in its place.
    _emptyText->setMouseEnabled(false);
    // Comes after the buttons, titles, hints and lists, all of which it arranges.
    buildHalves();

    on(UserManagmentEvent::START_USER_EDIT, this, &AccountUsersManagment::onStartEdit);
    on(UserManagmentEvent::CANCEL_USER_EDIT, this, &AccountUsersManagment::removeForm);
    on(UserManagmentEvent::USER_DELETED, this, &AccountUsersManagment::onUserDeleted);
    on(UserManagmentEvent::USER_UPDATED, this, &AccountUsersManagment::onUserUpdated);
    on(GroupManagmentEvent::REMOVE_GROUP, this, &AccountUsersManagment::onRemoveGroup);
    // USER_DELETED is heard on the page itself and through the Messenger, and both lead to the
    // same handler. close() has to undo both kinds of subscription.
    Messenger::addEventListener(UserManagmentEvent::USER_ADDED, this, &AccountUsersManagment::onUserAdded);
    Messenger::addEventListener(UserManagmentEvent::USER_DELETED, this, &AccountUsersManagment::onUserDeleted);
}

// The lists are filled here and not in build(), so each return to the page shows the account's
// groups as they are by then. The selection goes back to the main group.
void AccountUsersManagment::activate() {
    if (_active)
        return;
    TabContent::activate();
    fillGroups();
}

void AccountUsersManagment::deactivate() {
    if (!_active)
        return;
    TabContent::deactivate();
    removeForm();
}

// Listeners go first, so that nothing reaches the page while it is taken apart. endDrag() is
// needed because the stage outlives the page and would keep its listeners and the drag picture.
// The emptied `_account`, `_groupList` and `_userList` are what later service answers test to
// learn that the page is closed.
void AccountUsersManagment::close() {
    WindowManager::removeWindow(_groupPrompt);
    off(this);
    Messenger::removeEventListeners(this);
    deactivate();
    endDrag();
    if (_groupList) {
        _groupList->removeAll();
        _userList->removeAll();
    }
    removeChildren();
    _groupList = nullptr;
    _userList = nullptr;
    _account = nullptr;
    _users.clear();
    _companies.clear();
}

std::string AccountUsersManagment::emptyListText() const {
    return _emptyText && _emptyText->visible() ? _emptyText->text() : std::string();
}

// Lists

void AccountUsersManagment::fillGroups() {
    _groupList->removeAll();
    // 0 stands for "no main group found"; if several groups are marked as main, the first one
    // counts.
    Id main = 0;
    for (const AccountGroup& group : _account->groups) {
        _groupList->addItem(group, !group.is_main);
        if (group.is_main && !main)
            main = group.id;
    }
    // A refill forgets the earlier selection. A caller that wants another group selected must call
    // selectGroup() and fillUsers() afterwards, as onGroupRemoved() does.
    selectGroup(main);
    fillUsers();
}

// An id that no row carries clears the selection, and the next fillUsers() then asks the user to
// select a group. The user list is not refilled here.
void AccountUsersManagment::selectGroup(Id groupId) {
    for (const auto& row : _groupList->items())
        if (row->group().id == groupId)
            return _groupList->setSelectedItem(row);
    _groupList->setSelectedItem(nullptr);
}

// Returns a copy of the group, which stays valid when the rows are rebuilt.
std::optional<AccountGroup> AccountUsersManagment::selectedGroup() const {
    const auto row = _groupList ? _groupList->selectedItem() : nullptr;
    return row ? std::optional(row->group()) : std::nullopt;
}

// Gives a new list, so callers may erase from `_users` while they walk through it. Users without a
// group belong to no result.
std::vector<Ref<User>> AccountUsersManagment::usersOf(Id groupId) const {
    return filtered(_users, [groupId](const Ref<User>& user) { return user->group && user->group->id == groupId; });
}

// Nobody edits the owner here, and an administrator does not edit another administrator.
bool AccountUsersManagment::mayEdit(const User& user) const {
    if (user.role() == UserRole::OWNER)
        return false;
    return !(_account->role == UserRole::ADMIN_TIER_1 && user.role() == UserRole::ADMIN_TIER_1);
}

void AccountUsersManagment::fillUsers() {
    if (!_userList)
        return;
    // The rows are about to go, so a drag that began on one of them ends first.
    endDrag();
    _userList->removeAll();
    const std::optional<AccountGroup> group = selectedGroup();
    if (group)
        for (const Ref<User>& user : usersOf(group->id)) {
            const auto row = _userList->addItem(user, mayEdit(*user));
            // The handler is stored on the row itself. A strong reference captured in it would
            // make the row keep itself alive, so it holds a plain pointer and makes a reference
            // only when the mouse goes down.
            row->on(MouseEvent::MOUSE_DOWN, this, [this, row = row.get()] { startDrag(Ref<AMUserListRenderer>(row)); });
        }
    _emptyText->setText(!group ? PLEASE_SELECT : _userList->length() == 0 ? NO_USER : "");
    _emptyText->setVisible(!_emptyText->text().empty());
    placeEmptyText();
}

void AccountUsersManagment::placeEmptyText() {
    // For a list at x = 20 that is 300 wide and a text 201 wide, x is 20 + round(49.5) = 70.
    _emptyText->setPosition(_userList->x() + std::round((_userList->width() - _emptyText->width()) / 2),
                            _userList->y() + std::round((_userList->height() - _emptyText->height()) / 2));
}

// The form

void AccountUsersManagment::showUserSettings(const Ref<User>& user) {
    if (!user)
        return;
    // The caller's record may be another object for the same user, so the form is given the page's
    // own one, found by id. A user who is not on this page opens no form.
    const Ref<User> own = ArrayUtils::getElementWith(_users, &User::id, user->id);
    if (own)
        showUserAccountForm(UserAccountFormState::EDIT, own);
}

void AccountUsersManagment::onStartEdit(const ManagedUser& edited) {
    showUserAccountForm(UserAccountFormState::EDIT, edited.user);
}

// At most one form exists, so an open one is dropped first. The user, the companies and the
// account id are set before the form joins the page and initForm() runs; the group and role boxes
// are filled only after that. Without a user the form is for an invitation.
void AccountUsersManagment::showUserAccountForm(UserAccountFormState state, const Ref<User>& user) {
    removeForm();
    _form = make<UserAccountForm>();
    _form->user = user;
    _form->companies = _companies;
    _form->accountId = _account->id;
    addChild(_form);
    _form->initForm(state);
    fillGroupBox(user);
    fillRoleCmb(user);
    _form->setSize(_width, _height);
    _form->setFocus();
}

void AccountUsersManagment::fillGroupBox(const Ref<User>& user) {
    const auto& box = _form->cmbGroup();
    for (const AccountGroup& group : _account->groups)
        box->addItem(group.name, group);
    // A new user, or one without a group, is offered the group that is selected in the list. If
    // the wanted group is not among the account's groups, the main group is chosen instead.
    const std::optional<AccountGroup> wanted = user && user->group ? user->group : selectedGroup();
    if (wanted && box->indexOfItem(*wanted) >= 0)
        return box->setSelectedItem(*wanted);
    for (const AccountGroup& group : _account->groups)
        if (group.is_main)
            return box->setSelectedItem(group);
}

// A missing user or role counts as USER. The owner role is offered only for the owner himself. On
// an account held as owner, a plain user can be given every role but owner; on one held otherwise,
// the administrator role is left out as well. It stays for a user who already is an administrator,
// so that the box can show his present role even when it is disabled.
void AccountUsersManagment::fillRoleCmb(const Ref<User>& user) {
    const UserRole role = user && user->role() != UserRole::NONE ? user->role() : UserRole::USER;
    std::vector<UserRole> excluded;
    if (role != UserRole::OWNER)
        excluded = _account->role == UserRole::OWNER || role == UserRole::ADMIN_TIER_1
                       ? std::vector{UserRole::OWNER}
                       : std::vector{UserRole::OWNER, UserRole::ADMIN_TIER_1};
    ComboBoxUtils::fillRoles(*_form->cmbRole(), role, excluded);
    _form->cmbRole()->setEnabled(user ? mayEdit(*user) : true);
}

// May be called when no form is open, which is why the handlers and deactivate() call it without
// asking.
void AccountUsersManagment::removeForm() {
    if (!_form)
        return;
    _form->remove();
    removeChild(_form);
    _form = nullptr;
}

// Groups

void AccountUsersManagment::askGroupName() {
    // Kept so that close() can take an open prompt away with the page.
    _groupPrompt = NewGroupPrompt::show(_account, {this, &AccountUsersManagment::onGroupAdded});
}

// The call keeps a closed page alive until its answer, which finds the lists gone.
void AccountUsersManagment::onGroupAdded() {
    if (_account)
        fillGroups();
}

// An empty group needs only a yes or no and is deleted without a target. Otherwise the user
// chooses what becomes of the members. The group is captured by value, because its row may be gone
// by the time the dialog is answered.
void AccountUsersManagment::onRemoveGroup(const AccountGroup& group) {
    if (usersOf(group.id).empty()) {
        Dialog::show("Are you sure you want to delete this group?",
                     {this, [this, group] { onGroupChoice(group, true, std::nullopt); }});
        return;
    }
    const auto choice = make<ChoiceGroupAction>(group, _account->groups);
    choice->okHandler = {this, &AccountUsersManagment::onGroupChoice};
    choice->setWindow(WindowManager::createWindow(choice, {.showCloseButton = false}));
}

// Three cases meet here. Without `deleteGroup` the members leave the account and the group stays;
// with it and a target, they move to the target; with it and no target, they go together with the
// group. A missing target is sent as an empty value.
void AccountUsersManagment::onGroupChoice(const AccountGroup& group, bool deleteGroup,
                                          const std::optional<AccountGroup>& target) {
    if (!_account)
        return;
    if (!deleteGroup) {
        const std::vector<Id> ids = mapped(usersOf(group.id), [](const Ref<User>& user) { return user->id; });
        Value list = Value::list();
        for (const Id id : ids)
            list.push(id);
        amfService().addRequest(AMFServiceMethod::REMOVE_ACCOUNT_USERS,
                                {this, [this, group](const AMFResult& answer) { onGroupUsersRemoved(answer, group); }},
                                {}, _account->id, list, UserInfo::userId());
        return;
    }
    amfService().addRequest(
        AMFServiceMethod::REMOVE_ACCOUNT_GROUP,
        {this, [this, group, target](const AMFResult& answer) { onGroupRemoved(answer, group, target); }}, {}, group.id,
        target ? Value(target->id) : Value());
}

// The group and the target come by value: std::erase compares each element with `group` while it
// shifts the others, so a reference into that same list would change on the way.
void AccountUsersManagment::onGroupRemoved(const AMFResult& answer, AccountGroup group,
                                           std::optional<AccountGroup> target) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    if (!_account)
        return;
    // These ids do not decide who leaves the page; they only tell checkRemoveFromFriends() whom it
    // may take off the friends.
    const std::vector<Id> removed = idsOf(answer.data);
    for (const Ref<User>& user : usersOf(group.id)) {
        if (target)
            user->group = target;
        else
            removeFromPage(user, removed);
    }
    std::erase(_account->groups, group);
    fillGroups();
    // fillGroups() has just selected the main group, so the page is turned to the group that
    // received the members.
    if (target) {
        selectGroup(target->id);
        fillUsers();
    }
}

// The group itself remains and so does its selection; only the user list has to be filled again.
void AccountUsersManagment::onGroupUsersRemoved(const AMFResult& answer, AccountGroup group) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    if (!_account)
        return;
    const std::vector<Id> removed = idsOf(answer.data);
    for (const Ref<User>& user : usersOf(group.id))
        removeFromPage(user, removed);
    fillUsers();
}

// Removals

void AccountUsersManagment::removeFromPage(const Ref<User>& user, const std::vector<Id>& listedIds) {
    user->group.reset();
    user->companies.clear();
    DataManager::syncUser(user, _account);
    std::erase(_users, user);
    dropFromAccount(user);
    checkRemoveFromFriends(listedIds, *user);
}

// The account's own record goes too, so that every screen that lists the account's users loses him.
void AccountUsersManagment::dropFromAccount(const Ref<User>& user) {
    // Looked up by id, since the account may hold another object for the same user. The event goes
    // out in either case, with an empty `removedUser` when there was no such record.
    const Ref<User> record = ArrayUtils::getElementWith(_account->users, &User::id, user->id);
    if (record)
        std::erase(_account->users, record);
    Messenger::dispatchEvent(EventType::REMOVE_USER, MemberRemoved{.from = _account, .removedUser = record});
}

// A friend is dropped only if his id is listed, he is among the friends, and no other account has
// him. Someone who is in this account and in a second one therefore stays a friend when he leaves
// this one.
void AccountUsersManagment::checkRemoveFromFriends(const std::vector<Id>& ids, const User& user) {
    if (!qb::contains(ids, user.id))
        return;
    const Ref<User> friendRecord = ArrayUtils::getElementWith(DataBase::friends(), &User::id, user.id);
    if (!friendRecord)
        return;
    for (const Ref<Account>& other : DataBase::accounts())
        if (other != _account && ArrayUtils::getElementWith(other->users, &User::id, user.id))
            return;
    Messenger::dispatchEvent(EventType::REMOVE_FRIEND, friendRecord);
}

void AccountUsersManagment::onUserDeleted(const ManagedUser& deleted) {
    if (!_account || !deleted.user)
        return;
    const Ref<User> user = deleted.user;
    user->group.reset();
    user->companies.clear();
    DataManager::syncUser(user, _account);
    std::erase(_users, user);
    // By id as well, because the deleted user may have come as another object than the one on the
    // page.
    std::erase_if(_users, [&](const Ref<User>& each) { return each->id == user->id; });
    dropFromAccount(user);
    // An event without data gives an empty list, and the user stays among the friends; with data,
    // his own id is listed and the other accounts decide.
    checkRemoveFromFriends(deleted.data.isNothing() ? std::vector<Id>{} : std::vector<Id>{user->id}, *user);
    std::ranges::stable_sort(_users, byName);
    fillUsers();
    removeForm();
}

// Additions and changes

void AccountUsersManagment::onUserAdded(const ManagedUser& added) {
    if (!_account || !added.user)
        return;
    const Ref<User>& user = added.user;
    DataManager::syncUser(user, _account);
    // A user who is already on the page is replaced in his place, so that an id never gets a
    // second row by being added again.
    const auto same = std::ranges::find(_users, user->id, &User::id);
    if (same != _users.end())
        *same = user;
    else
        _users.push_back(user);
    std::ranges::stable_sort(_users, byName);
    // Only the two fixed tags go in as markup; the address passes through escaped(), so a "<" in
    // it shows as a character.
    const auto balloon = add<Baloon>(escaped("An invitation was sent to ") + RichText::fromTrustedMarkup("<b>") +
                                         escaped(user->email) + RichText::fromTrustedMarkup("</b>"),
                                     AppTimes::BALLOON_MS);
    balloon->setPosition(std::round((_width - balloon->width()) / 2), std::round((_height - balloon->height()) / 2));
    // Turns the page to the new user's group, so that his row is in view. Without a group the
    // selection stays as it was.
    if (user->group)
        selectGroup(user->group->id);
    fillUsers();
    removeForm();
}

// A confirmed drop comes here too, through the event that onMoved() sends, and so the page follows
// the user to his new group.
void AccountUsersManagment::onUserUpdated(const ManagedUser& updated) {
    if (!_account || !updated.user)
        return;
    DataManager::syncUser(updated.user, _account);
    if (updated.user->group)
        selectGroup(updated.user->group->id);
    fillUsers();
    removeForm();
}

// Dragging a user onto a group

void AccountUsersManagment::startDrag(const Ref<AMUserListRenderer>& row) {
    endDrag();
    _dragged = row->user();
    Stage& stage = Stage::instance();
    // Taken at the screen's pixel ratio, so that the row under the pointer stays as sharp as the rows in the list.
    _dragPicture = make<Bitmap>(BitmapData::snapshot(*row, Rect{0, 0, row->width(), AMUserListRenderer::HEADER_HEIGHT},
                                                     BitmapData::TRANSPARENT, stage.pixelRatio()));
    _dragPicture->setAlpha(DRAG_ALPHA);
    _dragPicture->setMouseEnabled(false);
    const Point corner = row->localToGlobal({0, 0});
    // Where the pointer took hold of the row. With the pointer at 130 and the corner at 100 the
    // offset is 30, and a move to 200 puts the corner at 170, so the picture does not jump under
    // the pointer.
    _dragOffset = {stage.mouseX() - corner.x, stage.mouseY() - corner.y};
    _dragPicture->setPosition(corner.x, corner.y);
    // The picture and the listeners belong to the stage, because the pointer leaves the row, and
    // perhaps the page, before the button is released.
    stage.addChild(_dragPicture);
    stage.on(MouseEvent::MOUSE_MOVE, this, &AccountUsersManagment::onDragMove);
    stage.on(MouseEvent::MOUSE_UP, this, &AccountUsersManagment::onDrop);
}

void AccountUsersManagment::onDragMove(MouseEvent& event) {
    if (_dragPicture)
        _dragPicture->setPosition(event.stageX - _dragOffset.x, event.stageY - _dragOffset.y);
}

void AccountUsersManagment::onDrop(MouseEvent& event) {
    // Taken before endDrag(), which clears `_dragged`.
    const Ref<User> user = _dragged;
    endDrag();
    if (!user || !_groupList)
        return;
    for (const auto& row : _groupList->items())
        if (row->hitTestPoint({event.stageX, event.stageY}, false)) {
            // A drop on the user's present group sends no request.
            if (!user->group || user->group->id != row->group().id)
                moveToGroup(user, row->group());
            return;
        }
}

// Can be called at any time: without a drag there is nothing to take down. Refills, drops, closing
// and a new drag all pass through here, so at most one drag picture exists.
void AccountUsersManagment::endDrag() {
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    if (_dragPicture && _dragPicture->parent())
        _dragPicture->parent()->removeChild(_dragPicture);
    _dragPicture = nullptr;
    _dragged = nullptr;
}

// The group changes at once; only a refusal puts it back.
void AccountUsersManagment::moveToGroup(const Ref<User>& user, const AccountGroup& target) {
    // Copied before the change, as both failure paths need it. The store may hold a separate
    // object for this user, and that one is changed as well.
    const std::optional<AccountGroup> old = user->group;
    user->group = target;
    if (const Ref<User> stored = DataBase::getUser(user->id))
        stored->group = target;
    amfService().addRequest(
        AMFServiceMethod::UPDATE_ACCOUNT_USER_ROLES,
        {this, [this, user, target, old](const AMFResult& answer) { onMoved(answer, user, target, old); }},
        {this, [this, user, old](const Value&, const Value&) { putBack(user, old); }}, _account->id, user->id,
        target.id, Value::list(), user->roleWord());
    // The user now belongs to another group, so his row disappears from the one on show without
    // waiting for the answer.
    fillUsers();
}

// Only the group and the role change: the empty list that was sent means "group only", and the page's record still
// holds the places that the user reaches.
void AccountUsersManagment::onMoved(const AMFResult& answer, Ref<User> user, AccountGroup target,
                                    std::optional<AccountGroup> old) {
    if (!answer.ok()) {
        putBack(user, old);
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    // The store may not know the user, which leaves an empty entry to skip. When both entries are
    // the same object, it is simply written twice.
    for (const Ref<User>& record : {user, DataBase::getUser(user->id)}) {
        if (!record)
            continue;
        record->group = target;
        record->setRole(answer.data.text());
    }
    // The records are updated even if the page has closed meanwhile; only an open page announces
    // the change.
    if (_userList)
        dispatchEvent(UserManagmentEvent::USER_UPDATED, {.user = user});
}

// A drop that the service refused or never answered leaves the user where he was, here and in the store.
void AccountUsersManagment::putBack(const Ref<User>& user, const std::optional<AccountGroup>& old) {
    for (const Ref<User>& record : {user, DataBase::getUser(user->id)})
        if (record)
            record->group = old;
    // As above, the records are restored in any case, and the rows only while the list exists.
    if (_userList)
        fillUsers();
}

// Two halves, each a column: its button, its title, its list and the hint below, centred in a strip at the foot.
void AccountUsersManagment::buildHalves() {
    _halves = add<HBox>();
    for (const auto& [button, title, list, hint] :
         {std::tuple<Ref<Button>, Ref<TextField>, Ref<Container>, Ref<TextField>>{_addGroup, _groupsTitle, _groupList,
                                                                                  _groupsHint},
          {_inviteUser, _usersTitle, _userList, _usersHint}}) {
        button->setFixedSize(BUTTON_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
        list->setVAlign(LayoutTypes::JUSTIFY);
        const auto strip = make<VBox>();
        strip->setWholePixels(true);
        // Equal empty spaces above and below keep the hint in the middle of its strip.
        strip->setElements({make<EmptySpace>(), hint, make<EmptySpace>()});
        _hintStrips.push_back(strip);
        const auto half = make<VBox>();
        half->setWholePixels(true);
        half->setPadding(MARGIN, 0);
        half->setVAlign(LayoutTypes::JUSTIFY);
        half->setElements({EmptySpace::getHSpace(MARGIN), button, EmptySpace::getHSpace(TITLE_GAP), title,
                           EmptySpace::getHSpace(TITLE_GAP), list, strip});
        _columns.push_back(half);
    }
    _halves->setElements({_columns[0], _columns[1]});
    // Added once more, after the halves, so that it lies over the user list and not behind it.
    addChild(_emptyText);
}

void AccountUsersManagment::draw() {
    _background->graphics().clear().beginFill(AppColors::GRAY_3).drawRect(0, 0, _width, _height);
    // An odd width leaves the halves unequal: 801 gives 401 on the left and 400 on the right, and
    // the lists are 401 - 40 = 361 wide.
    const double half = std::round(_width / 2);
    _divider->graphics().clear().beginFill(AppColors::GRAY_6).drawRect(0, 0, 1, _height);
    _divider->setX(half);
    // Both lists take the width of the left half, and both hints the height of the taller.
    const double listWidth = half - 2 * MARGIN;
    double hintHeight = HINT_HEIGHT;
    for (const Ref<TextField>& hint : {_groupsHint, _usersHint}) {
        // The width has to be set before the height is read, because it decides how the hint
        // wraps. A hint 30 high asks for 30 + 20 = 50, more than the usual 40, and then both
        // strips get 50, which keeps the two lists equally high.
        hint->setWidth(listWidth);
        hintHeight = std::max(hintHeight, hint->height() + 2 * HINT_PADDING);
    }
    for (const Ref<Container>& list : {Ref<Container>(_groupList), Ref<Container>(_userList)})
        list->setFixedWidth(listWidth);
    for (const Ref<VBox>& strip : _hintStrips)
        strip->setFixedSize(listWidth, hintHeight);
    _columns[0]->setFixedWidth(half);
    _columns[1]->setFixedWidth(_width - half);
    _halves->setSize(_width, _height);
    // Needs the list's final place and size, so it follows the layout of the halves.
    placeEmptyText();
    if (_form)
        _form->setSize(_width, _height);
}

} // namespace qb
