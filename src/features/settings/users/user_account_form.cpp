/*
 * Invites people into an account, or changes or deletes one of its users, in a form laid over the
 * page. The opener sets the user, the companies and the account id, then `initForm` makes the
 * controls of one state and a list controller that holds the ticked access, and `buildLayout` sets
 * them in one column. Inviting sends one request for each address, while saving and deleting send
 * one each after their checks or questions. The model changes only in the handlers of good
 * answers; a refusal shows its status and leaves the data alone. Results go out as events, and the
 * opener calls `remove` when it is done with the form.
 */
#include "features/settings/users/user_account_form.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/navigator/data_menu.h"
#include "features/settings/access/company_role_complex_list_renderer.h"
#include "features/settings/access/user_access_list_controller.h"
#include "features/settings/invite_addresses.h"
#include "features/settings/user_details.h"
#include "features/signin/email_pattern.h"
#include "features/sync/user_controller.h"
#include "features/workplace/workplace.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/user_managment_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/alert.h"
#include "ui/windows/dialog.h"

#include <ranges>

namespace qb {
namespace {

constexpr double MARGIN = 20;
constexpr double BOX_COLUMN_WIDTH = 220;
constexpr double BOX_HEIGHT = 26;
constexpr double LABEL_HEIGHT = 20;
constexpr double FIELD_HEIGHT = 24;
constexpr double NOTE_HEIGHT = 72;
constexpr double FIELD_GAP = 10;
constexpr double HEADING_HEIGHT = 30;
constexpr double STRIP_HEIGHT = 40;
constexpr double STRIP_BUTTON_WIDTH = 100;
constexpr double STRIP_BUTTON_HEIGHT = 30;
constexpr double BUTTON_WIDTH = 130;
constexpr double BUTTON_GAP = 10;
constexpr double BUTTON_STRIP_HEIGHT = 60;
constexpr double BAR_WIDTH = 3;
constexpr double HEADING_SIZE = 16;
constexpr double LABEL_SIZE = 12;
constexpr int ADMIN_QUESTION_WIDTH = 300;
// Serves both as the prompt shown in the note field and as the text that `noteOf` takes for no
// note, so the two cannot drift apart.
constexpr const char* NOTE_PROMPT = "Send personal note";

Ref<TextField> makeText(const std::string& text, double size, bool bold = false) {
    const auto field = make<TextField>(AppFontNames::ARIAL, size, AppColors::TEXT, bold);
    field->setText(text);
    return field;
}

// Strings several runs of elements into one, in order, so that a caption with its spacing from
// `EmptySpace::room` can stand in the same list as single controls. An empty run adds nothing.
std::vector<Ref<DisplayObject>> joined(std::initializer_list<std::vector<Ref<DisplayObject>>> runs) {
    std::vector<Ref<DisplayObject>> all;
    for (const auto& run : runs)
        all.insert(all.end(), run.begin(), run.end());
    return all;
}

// True for empty text too. The cast is needed because `std::isspace` is undefined for negative
// values, which a plain `char` of a UTF-8 text can have.
bool blank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

// Both are defined here, where `UserAccessListController` is a complete type. The header only
// declares it, and the `unique_ptr` to it could not be destroyed there.
UserAccountForm::UserAccountForm() = default;
UserAccountForm::~UserAccountForm() = default;

// A note that passes goes out exactly as typed, with its outer blanks and line breaks. The prompt
// is matched as a whole, so a note that merely begins with it is kept.
std::string UserAccountForm::noteOf(const std::string& typed) {
    return typed == NOTE_PROMPT || blank(typed) ? std::string() : typed;
}

// Folds the roles of the companies and their projects into one with `getMaxRoll`, starting from
// VIEWER, so an empty list gives VIEWER.
UserRole UserAccountForm::defaultRoleOf(const AccessList& access) {
    UserRole role = UserRole::VIEWER;
    for (const CompanyAccess& company : access) {
        // A company without a role is skipped together with its projects: a list of one company at
        // NONE with a project at USER still gives VIEWER.
        if (company.role == UserRole::NONE)
            continue;
        role = getMaxRoll(role, company.role);
        for (const ProjectAccess& project : company.projects)
            if (project.role != UserRole::NONE)
                role = getMaxRoll(role, project.role);
    }
    return role;
}

void UserAccountForm::build() {
    Container::build();
    // It covers the page's own list and buttons, so Tab goes round the form alone, as round a window.
    setTabGroup(true);
    // Added before any other child, so that it lies beneath all that `initForm` adds later.
    _background = add<Sprite>();
}

// Needs `user`, `companies` and `accountId` set already. The order of the steps matters: the list
// exists before its controller, the companies are in before a user's access is ticked, and the
// layout comes after every control that it places.
void UserAccountForm::initForm(UserAccountFormState state) {
    _state = state;
    buildListStrip();
    _state == UserAccountFormState::EDIT ? buildEditState() : buildAddState();
    _controller = std::make_unique<UserAccessListController>(_foldersList);
    _controller->init(companies);
    _groupLabel = makeText("Group", LABEL_SIZE);
    _cmbGroup = make<ComboBoxOf<AccountGroup>>();
    _roleLabel = makeText("Default Role", LABEL_SIZE);
    _cmbRole = make<RoleComboBox>();
    // The role box is hidden but still at work: `askSave` writes the worked-out role into it, and
    // `invite`, `save` and `onSelectAll` read their role from it.
    _roleLabel->setVisible(false);
    _cmbRole->setVisible(false);
    _separator = make<Shape>();
    buildLayout();
    // With no user there is nothing to tick beforehand, as when somebody is invited.
    if (user)
        _controller->selectCompaniesByUser(user);
    invalidate();
}

void UserAccountForm::buildListStrip() {
    _listHeading = makeText("CHOOSE PROJECTS TO SHARE", LABEL_SIZE, true);
    _collapse = make<Button>("Collapse all");
    _collapse->on(MouseEvent::CLICK, this, &UserAccountForm::onCollapse);
    _selectAll = make<Button>("Select all");
    _selectAll->on(MouseEvent::CLICK, this, &UserAccountForm::onSelectAll);
    _foldersList = make<ComplexList>();
}

// Makes a button of the foot. Its place there follows the order of these calls, since
// `buildLayout` walks `_buttons`, and `remove` finds it in the same list.
Ref<Button> UserAccountForm::addStateButton(const std::string& label, void (UserAccountForm::*handler)()) {
    const auto button = make<Button>(label);
    // The click is checked against `enabled` here, so the handlers need no check of their own. The
    // listener holds a plain pointer, since a `Ref` would have the button hold a reference to
    // itself.
    button->on(MouseEvent::CLICK, this, [this, handler, button = button.get()] {
        if (button->enabled())
            (this->*handler)();
    });
    _buttons.push_back(button);
    return button;
}

void UserAccountForm::buildAddState() {
    _heading = makeText("INVITE USER", HEADING_SIZE, true);
    _email = make<TextInput>();
    _email->setPromt("email");
    _email->setName("email");
    _email->on(Event::CHANGE, this, &UserAccountForm::onEmailChanged);
    // Key presses are heard on the inner input, while the change of the text is heard on the
    // control itself.
    _email->input()->on(KeyboardEvent::KEY_DOWN, this, &UserAccountForm::onEmailKey);
    _note = make<TextInput>(AppFontNames::ARIAL, AppFontSizes::TEXT, 4);
    _note->setPromt(NOTE_PROMPT);
    _note->setName("note");
    _note->input()->on(KeyboardEvent::KEY_DOWN, this, &UserAccountForm::onNoteKey);
    _invalidBar = make<Shape>();
    // Drawn once at its own origin; `draw` moves it to the field and `onEmailChanged` shows or
    // hides it.
    _invalidBar->graphics().beginFill(AppColors::WARNING).drawRect(0, 0, BAR_WIDTH, FIELD_HEIGHT);
    _invalidBar->setVisible(false);
    _addPerson = addStateButton("Add this person", &UserAccountForm::invite);
    // The address starts empty, and only `onEmailChanged` turns the button on.
    _addPerson->setEnabled(false);
    _cancel = addStateButton("Cancel", &UserAccountForm::cancel);
    // The projects to share are ticked with the pointer; Tab leads from the address to the note and on to the
    // buttons, of which it passes over "Add this person" while it may not be pressed.
    setTabOrder({_email, _note, _addPerson, _cancel});
}

// Ctrl+Enter in either field sends, as "Add this person" does, since Enter leads on or breaks the note's line.
bool UserAccountForm::sentByKey(const KeyboardEvent& event) {
    // The result says whether the key was Ctrl+Enter, not whether anything was sent. With the
    // button disabled it is still true, so the callers do not go on to treat the key as a plain
    // Enter and move the focus.
    if (!event.ctrlKey || event.keyCode != Keyboard::ENTER)
        return false;
    // A key does not pass through the button's click listener, so the button's state is asked
    // here.
    if (_addPerson->enabled())
        invite();
    return true;
}

// Tab and Enter lead from the address to the note, with Shift too.
void UserAccountForm::onEmailKey(const KeyboardEvent& event) {
    // Ctrl+Enter is tried first; otherwise sending would also move the caret into the note.
    if (!sentByKey(event) && (event.keyCode == Keyboard::TAB || event.keyCode == Keyboard::ENTER))
        _note->setFocus();
}

// Enter alone breaks the note's line; with Shift it leads back to the address, as Shift+Tab does.
void UserAccountForm::onNoteKey(const KeyboardEvent& event) {
    if (!sentByKey(event) && event.shiftKey && event.keyCode == Keyboard::ENTER)
        _email->setFocus();
}

void UserAccountForm::buildEditState() {
    _card = make<UserDetails>(user);
    _save = addStateButton("Save", &UserAccountForm::askSave);
    _delete = addStateButton("Delete user", &UserAccountForm::askDelete);
    _cancel = addStateButton("Cancel", &UserAccountForm::cancel);
    // The account's owner can be neither changed nor deleted here, which leaves Cancel as the only
    // working button. A missing user does not count as an owner.
    const bool owner = user && user->role() == UserRole::OWNER;
    _save->setEnabled(!owner);
    _delete->setEnabled(!owner);
}

void UserAccountForm::setFocus() {
    // Only the ADD state has an address field; in the EDIT state the call does nothing.
    if (_email)
        _email->setFocus();
}

void UserAccountForm::onEmailChanged() {
    const std::string& text = _email->text();
    // Three cases: empty text disables the button without a mark, text that `isEmail` refuses
    // disables it and shows the mark, and accepted text enables it and hides the mark.
    const bool valid = !text.empty() && isEmail(text);
    _addPerson->setEnabled(valid);
    _invalidBar->setVisible(!text.empty() && !valid);
}

void UserAccountForm::onCollapse() {
    // The flag turns first, and the label then names what the next click will do. From the start,
    // where all is expanded, the first click sets it to false, shows "Expand all" and collapses
    // the list.
    _expanded = !_expanded;
    _collapse->setLabel(_expanded ? "Collapse all" : "Expand all");
    _expanded ? _controller->expandAll() : _controller->collapseAll();
}

void UserAccountForm::onSelectAll() {
    // Everything is ticked with the role of the hidden box, or with USER while nothing is selected
    // there.
    _controller->selectAll(_cmbRole->selectedItem().value_or(UserRole::USER));
}

void UserAccountForm::invite() {
    const std::string note = noteOf(_note->text());
    const std::optional<AccountGroup> group = _cmbGroup->selectedItem();
    const AccessList access = _controller->getSelected();
    // Entries with the role NONE do not count as shared, and an empty list fails the test as well.
    // This stops the invitation before the addresses are looked at.
    if (std::ranges::none_of(access, [](const CompanyAccess& entry) { return entry.role != UserRole::NONE; })) {
        Alert::show("Please select a project to share.");
        return;
    }
    // No value means that the invitation ends here, before the focus or the page changes.
    const std::optional<std::vector<std::string>> addresses = invitedAddresses(*_email, *this);
    if (!addresses)
        return;
    // Keys do not send it again while the answers are awaited, as the pointer cannot.
    Stage::instance().setFocus(nullptr);
    if (Workplace* workplace = Workplace::current())
        workplace->openContactUsers();
    const Value groupId = group ? Value(group->id) : Value();
    const std::string role(wireWord(_cmbRole->selectedItem().value_or(UserRole::USER)));
    // Each address has its own request and so its own answer: three addresses bring three calls of
    // `onInvited`, of which one may be refused while the others add their users.
    for (const std::string& address : *addresses)
        amfService().addRequest(AMFServiceMethod::INVITE_ACCOUNT_USER, {this, &UserAccountForm::onInvited}, {},
                                accountId, address, note, groupId, toRecords(access), role);
}

void UserAccountForm::onInvited(const AMFResult& answer) {
    if (!answer.ok()) {
        // The caret comes back to the addresses for another try once the message is answered.
        if (!Stage::instance().focus())
            setFocus();
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    Messenger::dispatchEvent(UserManagmentEvent::USER_ADDED, {.user = answer.data.as<User>()});
}

void UserAccountForm::askSave() {
    // The role follows the ticks: it is worked out anew at each save and put into the hidden box,
    // from which `save` reads it. A role that the box does not offer leaves its selection as it
    // was.
    const UserRole worked = defaultRoleOf(_controller->getSelected());
    if (_cmbRole->indexOfItem(worked) >= 0)
        _cmbRole->setSelectedItem(worked);
    // The question is asked if either the overall role or the list holds an administrator; all
    // else is saved at once.
    if (_cmbRole->selectedItem() != UserRole::ADMIN_TIER_1 && !_controller->isAdminInList())
        return save();
    Dialog::show(
        escaped("User will be granted Administrator \nrights for all Workspace and Projects \nin your account."),
        {this, [this] { save(); }}, {}, {.width = ADMIN_QUESTION_WIDTH, .okLabel = "Ok"});
}

void UserAccountForm::save() {
    // Kept until the answer, so that `onSaved` stores the access that was sent and not ticks
    // changed while waiting.
    _sentAccess = _controller->getSelected();
    const std::optional<AccountGroup> group = _cmbGroup->selectedItem();
    const std::string role(wireWord(_cmbRole->selectedItem().value_or(UserRole::USER)));
    amfService().addRequest(AMFServiceMethod::UPDATE_ACCOUNT_USER_ROLES, {this, &UserAccountForm::onSaved}, {},
                            accountId, user->id, group ? Value(group->id) : Value(), toRecords(_sentAccess), role);
}

void UserAccountForm::onSaved(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    // The user's own record is touched only from here on, so a refused save leaves it as it was.
    user->companies = clearNullRole(_sentAccess);
    // The role is taken from the answer rather than from the box, so the record holds what the
    // service settled on.
    user->setRole(answer.data.text());
    if (const std::optional<AccountGroup> group = _cmbGroup->selectedItem())
        user->group = group;
    // Sent last, so that listeners find the new access and role on the user.
    dispatchEvent(UserManagmentEvent::USER_UPDATED, {.user = user});
}

void UserAccountForm::askDelete() {
    Dialog::show("Do you want to delete this user from account?",
                 {this, [this] {
                      // The request names the user to be removed and, after him, the signed-in
                      // user.
                      amfService().addRequest(AMFServiceMethod::REMOVE_ACCOUNT_USER,
                                              {this, &UserAccountForm::onDeleted}, {}, accountId, user->id,
                                              UserInfo::userId());
                  }});
}

void UserAccountForm::onDeleted(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    const ManagedUser removed{.user = user, .data = answer.data};
    // Told twice, first to the listeners of `Messenger` and then to those of this form. Both hear
    // of it before the store's record is taken out of the account below.
    Messenger::dispatchEvent(UserManagmentEvent::USER_DELETED, removed);
    dispatchEvent(UserManagmentEvent::USER_DELETED, removed);
    deleteUserFromAccount();
}

// The store's own record of the user leaves every workspace of the account, then the account.
void UserAccountForm::deleteUserFromAccount() {
    const Ref<Account> account = DataBase::getAccount(accountId);
    // Looked up by id, since the form's `user` need not be the same object as the store's. If
    // either the account or the user is not in the store, there is nothing to take out.
    const Ref<User> stored = DataBase::getUser(user->id);
    if (!account || !stored)
        return;
    const Ref<DataMenu> navigator = DataMenu::current();
    // Read once before anything is removed, and sent with every event below. Without a navigator
    // it is an empty selection.
    const Selection selection = navigator ? navigator->selection() : Selection();
    // Walks a copy of the list, so that a change to the account's companies during a removal
    // cannot upset the loop.
    for (const Ref<Company>& company : Companies(account->companies)) {
        UserController::removeUser(stored, {company->id}, {});
        Messenger::dispatchEvent(DataMenuEvent::CHANGE_COMPANY, selection);
    }
    UserController::removeUserFromAccount(stored, {account->id});
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_ACCOUNT, selection);
}

void UserAccountForm::cancel() {
    // Sends nothing to the service and leaves the user's record alone. The user in the event may
    // be null when the form was opened to invite.
    dispatchEvent(UserManagmentEvent::CANCEL_USER_EDIT, {.user = user});
}

// A column: the upper part (what is asked on the left, the group and role on the right), a rule, the strip above the
// list, the list and the buttons at the right of the foot. The boxes are made once the state is known.
void UserAccountForm::buildLayout() {
    const auto left = make<VBox>();
    left->setHAlign(LayoutTypes::JUSTIFY);
    if (_state == UserAccountFormState::ADD) {
        for (const Ref<TextInput>& field : {_email, _note})
            field->setHAlign(LayoutTypes::JUSTIFY);
        _email->setFixedHeight(FIELD_HEIGHT);
        _note->setFixedHeight(NOTE_HEIGHT);
        left->setElements(
            joined({EmptySpace::room(_heading, HEADING_HEIGHT), {_email, EmptySpace::getHSpace(FIELD_GAP), _note}}));
    } else {
        left->setElements({_card});
    }
    // The right column keeps the room of the role while the role is hidden.
    const auto boxes = make<VBox>();
    // Room for two captions with their boxes and the gap between them: 2 * (20 + 26) + 10 = 102.
    boxes->setFixedSize(BOX_COLUMN_WIDTH, 2 * (LABEL_HEIGHT + BOX_HEIGHT) + FIELD_GAP);
    boxes->setElements(joined({EmptySpace::room(_groupLabel, LABEL_HEIGHT),
                               {_cmbGroup, EmptySpace::getHSpace(FIELD_GAP)},
                               EmptySpace::room(_roleLabel, LABEL_HEIGHT),
                               {_cmbRole}}));
    const auto upper = make<HBox>();
    upper->setGap(MARGIN);
    upper->setHAlign(LayoutTypes::JUSTIFY);
    upper->setElements({left, boxes});

    const auto strip = make<HBox>();
    strip->setWholePixels(true);
    strip->setAlign(LayoutTypes::CENTER);
    strip->setGap(BUTTON_GAP);
    strip->setHAlign(LayoutTypes::JUSTIFY);
    strip->setFixedHeight(STRIP_HEIGHT);
    for (const Ref<Button>& button : {_collapse, _selectAll})
        button->setFixedSize(STRIP_BUTTON_WIDTH, STRIP_BUTTON_HEIGHT);
    strip->setElements({_listHeading, make<EmptySpace>(), _collapse, _selectAll});

    // Justified both ways, so that the list takes the height which the fixed rows above and below
    // it leave.
    _foldersList->setHAlign(LayoutTypes::JUSTIFY);
    _foldersList->setVAlign(LayoutTypes::JUSTIFY);

    const auto foot = make<HBox>();
    foot->setAlign(LayoutTypes::CENTER);
    foot->setGap(BUTTON_GAP);
    foot->setHAlign(LayoutTypes::JUSTIFY);
    foot->setFixedHeight(BUTTON_STRIP_HEIGHT);
    // The empty element at the front takes up the spare width and pushes the buttons to the right.
    std::vector<Ref<DisplayObject>> footing{make<EmptySpace>()};
    for (const Ref<Button>& button : _buttons) {
        button->setFixedSize(BUTTON_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
        footing.push_back(button);
    }
    foot->setElements(footing);

    // The margin stands above the form and at its sides; the foot reaches the bottom.
    _column = add<VBox>();
    _column->setWholePixels(true);
    _column->setPadding(MARGIN, 0);
    _column->setElements({EmptySpace::getHSpace(MARGIN), upper, EmptySpace::getHSpace(FIELD_GAP), _separator, strip,
                          _foldersList, foot});
    // A child of the form and not of the column, so that the layout does not give it a row of its
    // own. It is added after the column to lie over the field.
    if (_invalidBar)
        addChild(_invalidBar);
}

void UserAccountForm::draw() {
    _background->graphics().clear().beginFill(AppColors::WORKPLACE).drawRect(0, 0, _width, _height);
    // The rule keeps the margin free on both sides: a form 800 wide has a rule of 760.
    _separator->graphics().clear().beginFill(AppColors::GRAY_6).drawRect(0, 0, _width - 2 * MARGIN, 1);
    if (!_column)
        return;
    for (const Ref<Container>& box : {Ref<Container>(_cmbGroup), Ref<Container>(_cmbRole)})
        box->setSize(BOX_COLUMN_WIDTH, BOX_HEIGHT);
    _column->setSize(_width, _height);
    // The mark of a mistyped address lies over the start of its field.
    if (_invalidBar) {
        // Comes after the column has its size, since that places the field. The field sits inside
        // nested boxes, so its corner is taken through stage coordinates into those of the form.
        const Point field = globalToLocal(_email->localToGlobal({}));
        _invalidBar->setPosition(field.x, field.y);
    }
}

// The null checks stand for the states: an ADD form has no card, an EDIT form has no address or
// note, and there is no controller before `initForm`.
void UserAccountForm::remove() {
    if (_email)
        _email->off(this);
    if (_note)
        _note->off(this);
    for (const Ref<Button>& button : _buttons)
        button->off(this);
    if (_card)
        _card->close();
    if (_controller) {
        _foldersList->removeAll();
        _controller->remove();
    }
    removeChildren();
}

} // namespace qb
