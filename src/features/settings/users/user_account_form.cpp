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
#include "ui/core/text_field.h"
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
constexpr const char* NOTE_PROMPT = "Send personal note";

Ref<TextField> addText(Container& parent, const std::string& text, double size, bool bold = false) {
    const auto field = parent.add<TextField>(AppFontNames::ARIAL, size, AppColors::TEXT, bold);
    field->setText(text);
    return field;
}

bool blank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

UserAccountForm::UserAccountForm() = default;
UserAccountForm::~UserAccountForm() = default;

std::string UserAccountForm::noteOf(const std::string& typed) {
    return typed == NOTE_PROMPT || blank(typed) ? std::string() : typed;
}

UserRole UserAccountForm::defaultRoleOf(const AccessList& access) {
    UserRole role = UserRole::VIEWER;
    for (const CompanyAccess& company : access) {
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
    _background = add<Sprite>();
}

void UserAccountForm::initForm(UserAccountFormState state) {
    _state = state;
    buildListStrip();
    _state == UserAccountFormState::EDIT ? buildEditState() : buildAddState();
    _controller = std::make_unique<UserAccessListController>(_foldersList);
    _controller->init(companies);
    _groupLabel = addText(*this, "Group", LABEL_SIZE);
    _cmbGroup = add<ComboBoxOf<AccountGroup>>();
    _roleLabel = addText(*this, "Default Role", LABEL_SIZE);
    _cmbRole = add<RoleComboBox>();
    _roleLabel->setVisible(false);
    _cmbRole->setVisible(false);
    _separator = add<Shape>();
    if (user)
        _controller->selectCompaniesByUser(user);
    invalidate();
}

void UserAccountForm::buildListStrip() {
    _listHeading = addText(*this, "CHOOSE PROJECTS TO SHARE", LABEL_SIZE, true);
    _collapse = add<Button>("Collapse all");
    _collapse->on(MouseEvent::CLICK, this, &UserAccountForm::onCollapse);
    _selectAll = add<Button>("Select all");
    _selectAll->on(MouseEvent::CLICK, this, &UserAccountForm::onSelectAll);
    _foldersList = add<ComplexList>();
}

Ref<Button> UserAccountForm::addStateButton(const std::string& label, void (UserAccountForm::*handler)()) {
    const auto button = add<Button>(label);
    button->on(MouseEvent::CLICK, this, [this, handler, button = button.get()] {
        if (button->enabled())
            (this->*handler)();
    });
    _buttons.push_back(button);
    return button;
}

void UserAccountForm::buildAddState() {
    _heading = addText(*this, "INVITE USER", HEADING_SIZE, true);
    _email = add<TextInput>();
    _email->setPromt("email");
    _email->setName("email");
    _email->on(Event::CHANGE, this, &UserAccountForm::onEmailChanged);
    _email->input()->on(KeyboardEvent::KEY_DOWN, this, &UserAccountForm::onEmailKey);
    _note = add<TextInput>(AppFontNames::ARIAL, AppFontSizes::TEXT, 4);
    _note->setPromt(NOTE_PROMPT);
    _note->setName("note");
    _note->input()->on(KeyboardEvent::KEY_DOWN, this, &UserAccountForm::onNoteKey);
    _invalidBar = add<Shape>();
    _invalidBar->graphics().beginFill(AppColors::WARNING).drawRect(0, 0, BAR_WIDTH, FIELD_HEIGHT);
    _invalidBar->setVisible(false);
    _addPerson = addStateButton("Add this person", &UserAccountForm::invite);
    _addPerson->setEnabled(false);
    _cancel = addStateButton("Cancel", &UserAccountForm::cancel);
    // The projects to share are ticked with the pointer; Tab leads from the address to the note and on to the
    // buttons, of which it passes over "Add this person" while it may not be pressed.
    setTabOrder({_email, _note, _addPerson, _cancel});
}

// Ctrl+Enter in either field sends, as "Add this person" does, since Enter leads on or breaks the note's line.
bool UserAccountForm::sentByKey(const KeyboardEvent& event) {
    if (!event.ctrlKey || event.keyCode != Keyboard::ENTER)
        return false;
    if (_addPerson->enabled())
        invite();
    return true;
}

// Tab and Enter lead from the address to the note, with Shift too.
void UserAccountForm::onEmailKey(const KeyboardEvent& event) {
    if (!sentByKey(event) && (event.keyCode == Keyboard::TAB || event.keyCode == Keyboard::ENTER))
        _note->setFocus();
}

// Enter alone breaks the note's line; with Shift it leads back to the address, as Shift+Tab does.
void UserAccountForm::onNoteKey(const KeyboardEvent& event) {
    if (!sentByKey(event) && event.shiftKey && event.keyCode == Keyboard::ENTER)
        _email->setFocus();
}

void UserAccountForm::buildEditState() {
    _card = add<UserDetails>(user);
    _save = addStateButton("Save", &UserAccountForm::askSave);
    _delete = addStateButton("Delete user", &UserAccountForm::askDelete);
    _cancel = addStateButton("Cancel", &UserAccountForm::cancel);
    const bool owner = user && user->role() == UserRole::OWNER;
    _save->setEnabled(!owner);
    _delete->setEnabled(!owner);
}

void UserAccountForm::setFocus() {
    if (_email)
        _email->setFocus();
}

void UserAccountForm::onEmailChanged() {
    const std::string& text = _email->text();
    const bool valid = !text.empty() && isEmail(text);
    _addPerson->setEnabled(valid);
    _invalidBar->setVisible(!text.empty() && !valid);
}

void UserAccountForm::onCollapse() {
    _expanded = !_expanded;
    _collapse->setLabel(_expanded ? "Collapse all" : "Expand all");
    _expanded ? _controller->expandAll() : _controller->collapseAll();
}

void UserAccountForm::onSelectAll() {
    _controller->selectAll(_cmbRole->selectedItem().value_or(UserRole::USER));
}

void UserAccountForm::invite() {
    const std::string note = noteOf(_note->text());
    const std::optional<AccountGroup> group = _cmbGroup->selectedItem();
    const AccessList access = _controller->getSelected();
    if (std::ranges::none_of(access, [](const CompanyAccess& entry) { return entry.role != UserRole::NONE; })) {
        Alert::show("Please select a project to share.");
        return;
    }
    const std::optional<std::vector<std::string>> addresses = invitedAddresses(*_email, *this);
    if (!addresses)
        return;
    // Keys do not send it again while the answers are awaited, as the pointer cannot.
    Stage::instance().setFocus(nullptr);
    if (Workplace* workplace = Workplace::current())
        workplace->openContactUsers();
    const Value groupId = group ? Value(group->id) : Value();
    const std::string role(wireWord(_cmbRole->selectedItem().value_or(UserRole::USER)));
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
    const UserRole worked = defaultRoleOf(_controller->getSelected());
    if (_cmbRole->indexOfItem(worked) >= 0)
        _cmbRole->setSelectedItem(worked);
    if (_cmbRole->selectedItem() != UserRole::ADMIN_TIER_1 && !_controller->isAdminInList())
        return save();
    Dialog::show(
        escaped("User will be granted Administrator \nrights for all Workspace and Projects \nin your account."),
        {this, [this] { save(); }}, {}, {.width = ADMIN_QUESTION_WIDTH, .okLabel = "Ok"});
}

void UserAccountForm::save() {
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
    user->companies = clearNullRole(_sentAccess);
    user->setRole(answer.data.text());
    if (const std::optional<AccountGroup> group = _cmbGroup->selectedItem())
        user->group = group;
    dispatchEvent(UserManagmentEvent::USER_UPDATED, {.user = user});
}

void UserAccountForm::askDelete() {
    Dialog::show("Do you want to delete this user from account?",
                 {this, [this] {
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
    Messenger::dispatchEvent(UserManagmentEvent::USER_DELETED, removed);
    dispatchEvent(UserManagmentEvent::USER_DELETED, removed);
    deleteUserFromAccount();
}

// The store's own record of the user leaves every workspace of the account, then the account.
void UserAccountForm::deleteUserFromAccount() {
    const Ref<Account> account = DataBase::getAccount(accountId);
    const Ref<User> stored = DataBase::getUser(user->id);
    if (!account || !stored)
        return;
    const Ref<DataMenu> navigator = DataMenu::current();
    const Selection selection = navigator ? navigator->selection() : Selection();
    for (const Ref<Company>& company : Companies(account->companies)) {
        UserController::removeUser(stored, {company->id}, {});
        Messenger::dispatchEvent(DataMenuEvent::CHANGE_COMPANY, selection);
    }
    UserController::removeUserFromAccount(stored, {account->id});
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_ACCOUNT, selection);
}

void UserAccountForm::cancel() {
    dispatchEvent(UserManagmentEvent::CANCEL_USER_EDIT, {.user = user});
}

void UserAccountForm::draw() {
    _background->graphics().clear().beginFill(AppColors::WORKPLACE).drawRect(0, 0, _width, _height);
    const double boxX = _width - MARGIN - BOX_COLUMN_WIDTH;
    const double leftWidth = boxX - 2 * MARGIN;
    double y = MARGIN;
    _groupLabel->setPosition(boxX, y);
    _cmbGroup->setPosition(boxX, y + LABEL_HEIGHT);
    _cmbGroup->setSize(BOX_COLUMN_WIDTH, BOX_HEIGHT);
    _roleLabel->setPosition(boxX, y + LABEL_HEIGHT + BOX_HEIGHT + FIELD_GAP);
    _cmbRole->setPosition(boxX, _roleLabel->y() + LABEL_HEIGHT);
    _cmbRole->setSize(BOX_COLUMN_WIDTH, BOX_HEIGHT);
    double upperBottom = _cmbRole->y() + BOX_HEIGHT;
    if (_state == UserAccountFormState::ADD) {
        _heading->setPosition(MARGIN, y);
        _email->setPosition(MARGIN, y + HEADING_HEIGHT);
        _email->setSize(leftWidth, FIELD_HEIGHT);
        _invalidBar->setPosition(MARGIN, _email->y());
        _note->setPosition(MARGIN, _email->y() + FIELD_HEIGHT + FIELD_GAP);
        _note->setSize(leftWidth, NOTE_HEIGHT);
        upperBottom = std::max(upperBottom, _note->y() + NOTE_HEIGHT);
    } else {
        _card->setPosition(MARGIN, y);
        upperBottom = std::max(upperBottom, y + _card->height());
    }
    y = upperBottom + FIELD_GAP;
    _separator->graphics().clear().beginFill(AppColors::GRAY_6).drawRect(0, 0, _width - 2 * MARGIN, 1);
    _separator->setPosition(MARGIN, y);
    y += 1;
    _listHeading->setPosition(MARGIN, y + std::round((STRIP_HEIGHT - _listHeading->height()) / 2));
    _selectAll->setSize(STRIP_BUTTON_WIDTH, STRIP_BUTTON_HEIGHT);
    _selectAll->setPosition(_width - MARGIN - STRIP_BUTTON_WIDTH, y + (STRIP_HEIGHT - STRIP_BUTTON_HEIGHT) / 2);
    _collapse->setSize(STRIP_BUTTON_WIDTH, STRIP_BUTTON_HEIGHT);
    _collapse->setPosition(_selectAll->x() - BUTTON_GAP - STRIP_BUTTON_WIDTH, _selectAll->y());
    y += STRIP_HEIGHT;
    _foldersList->setPosition(MARGIN, y);
    _foldersList->setSize(_width - 2 * MARGIN, std::max(0.0, _height - BUTTON_STRIP_HEIGHT - y));
    double right = _width - MARGIN;
    for (const Ref<Button>& button : _buttons | std::views::reverse) {
        button->setSize(BUTTON_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
        right -= BUTTON_WIDTH;
        button->setPosition(right, _height - BUTTON_STRIP_HEIGHT +
                                       (BUTTON_STRIP_HEIGHT - DefaultSizes::FORM_BUTTON_HEIGHT) / 2);
        right -= BUTTON_GAP;
    }
}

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
