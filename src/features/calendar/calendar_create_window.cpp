/*
 * Shows one dialog in three shapes: add a calendar, add a project, or edit a project. A Layout
 * gives each shape its captions and row positions, and controls of rows it lacks are made but
 * hidden, so handlers need no null checks. confirm() starts a calendar operation; after a
 * creation, onCreated() either finishes or sends one invitation for each address, and the window
 * closes when the last answer is in. The invitation section changes the window's height and
 * decides whether the confirm button is enabled.
 */
#include "features/calendar/calendar_create_window.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_change_element.h"
#include "features/calendar/calendar_create_calendar.h"
#include "features/calendar/calendar_create_project.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/editing/dialog_parts.h"
#include "features/navigator/data_menu.h"
#include "features/signin/email_pattern.h"
#include "features/sync/data_manager.h"
#include "model/data_base.h"
#include "model/events/user_managment_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "model/utils/string_utils.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/controls/combos/combo_box_utils.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/controls/lists/existing_user_check_renderer.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
#include "ui/controls/pickers/color_picker.h"
#include "ui/core/app_colors.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_input_event.h"
#include "ui/windows/alert.h"
#include "ui/windows/window_event.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr Color RULE_COLOR = 0x6A6D72;
constexpr double LEFT = 10;
constexpr double INPUT_HEIGHT = 25;
constexpr double BOX_SIZE = 30;
constexpr double CAPTION_GAP = 5;
constexpr double PROMPT_ALPHA = 0.3;
constexpr Size BUTTON_SIZE{180, 50};
constexpr double BUTTON_BOTTOM = 15;
constexpr double BUTTON_SIDE = 13;
constexpr double ROW = 45;
constexpr double COLOR_X = 250;
constexpr double ROLE_LABEL_WIDTH = 60;
constexpr double FIELD_HEIGHT = 22;
constexpr double SECTION_GAP = 8;
constexpr double HEADING_HEIGHT = 24;
constexpr double RULE_WIDTH = 40;
constexpr double ONE_HOUR = MS_PER_HOUR;

} // namespace

/// The rows of one form, from the top of the content.
struct CalendarCreateWindow::Layout {
    const char* title;
    const char* prompt;
    const char* confirm;
    // Null when the form has no second button.
    const char* dismiss;
    double startRow;
    double folderRow;
    double colorRow;
    double inviteRow;
    // The height while the invitation section is closed; INVITING_HEIGHT replaces it while the
    // section is open.
    double height;
};

namespace {

// Marks a row that the form lacks. Its controls are still placed, at -1, and hidden by comparison
// with this value, so no real row may start there.
constexpr double NO_ROW = -1;

} // namespace

// The record is kept for the project type only; with another type _project stays empty whatever
// the caller passes.
CalendarCreateWindow::CalendarCreateWindow(std::string type, CalendarRecord project)
    : Window(make<Container>(), {.title = " "}), _type(std::move(type)),
      _project(_type == TYPE_PROJECT ? std::move(project) : CalendarRecord()) {}

// With ROW = 45 the rows start at 60, 105 and 150. Each height leaves 20 between the last row and
// the buttons: on the calendar form the invite box ends at 105 + 30 = 135, and the foot starts at
// 220 - 15 - 50 = 155. A row added here needs its height raised to match.
const CalendarCreateWindow::Layout& CalendarCreateWindow::layout() const {
    static const Layout calendar{"Add calendar", "Calendar name", "Create",     "Cancel", NO_ROW,
                                 1 * ROW + 15,   NO_ROW,          2 * ROW + 15, 220};
    static const Layout addProject{"Add project", "Project name", "Create project", nullptr, 1 * ROW + 15,
                                   2 * ROW + 15,  2 * ROW + 15,   3 * ROW + 15,     265};
    static const Layout editProject{"Edit project", "Project name", "Edit project", "Delete", NO_ROW,
                                    NO_ROW,         1 * ROW + 15,   NO_ROW,         175};
    // Tested first, so the edit layout wins even where isProjectForm() holds as well.
    if (isEditForm())
        return editProject;
    return isProjectForm() ? addProject : calendar;
}

bool CalendarCreateWindow::containsAddress(std::string_view text) {
    return isEmail(text);
}

void CalendarCreateWindow::build() {
    _panel = content().as<Container>();
    buildControls();
    buildInvitation();
    fillInvitation();
    // Comes after the three calls above, because it places the foot and the invitation section
    // and, through updateConfirm(), reads the user list and the email field.
    applyInviteState();
    Window::build();
    setTitle(layout().title);
    if (isEditForm())
        Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this,
                                    &CalendarCreateWindow::onRecordsRemoved);
}

Ref<Checkbox> CalendarCreateWindow::addCheckbox(const std::string& caption, double y) {
    const auto box = _panel->add<Checkbox>();
    dialog_parts::place(*box, LEFT, y, BOX_SIZE, BOX_SIZE);
    const auto text = dialog_parts::caption(*_panel, caption);
    text->setName(caption);
    dialog_parts::place(*text, LEFT + BOX_SIZE + CAPTION_GAP, y + (BOX_SIZE - text->height()) / 2);
    // The caption ticks the box as well.
    text->on(MouseEvent::CLICK, this, [box = box.get()] {
        // Toggled before the event, so that a SELECT listener such as applyInviteState() reads the
        // new state. The raw pointer keeps the caption's handler from owning the box.
        box->setSelected(!box->selected());
        box->dispatchEvent(Event::SELECT);
    });
    // A form without the row shows neither the box nor its caption.
    box->setVisible(y != NO_ROW);
    text->setVisible(y != NO_ROW);
    return box;
}

void CalendarCreateWindow::buildControls() {
    const Layout& rows = layout();
    _titleInput = _panel->add<TextInput>(AppFontNames::ARIAL, 16);
    dialog_parts::place(*_titleInput, LEFT, 15, CONTENT_WIDTH - 2 * LEFT, INPUT_HEIGHT);
    _titleInput->setPromt(rows.prompt);
    // Named as its prompt says, which the caret hides from the moment the window shows.
    _titleInput->setName(rows.prompt);
    _titleInput->setPromtLabelAlpha(PROMPT_ALPHA);
    // Limits typing only; confirm() takes the title as the field holds it.
    _titleInput->input()->setMaxChars(LONGEST_TITLE);
    if (isEditForm())
        _titleInput->setText(_project.title());
    _titleInput->on(TextInputEvent::ENTER, this, &CalendarCreateWindow::onTitleEnter);

    _startDateInput = _panel->add<CalendarTaskEditWindowDateRedactor>();
    _startDateInput->label()->setText("Start:");
    _startDateInput->setEnabledMinutes(false);
    _startDateInput->setPosition(LEFT, rows.startRow);
    _startDateInput->setVisible(rows.startRow != NO_ROW);

    _linkedFolderBox = addCheckbox("Create linked folder", rows.folderRow);
    // Ticked from the start, so a linked folder is asked for unless the user unticks it.
    _linkedFolderBox->setSelected(true);

    _colorPicker = _panel->add<ColorPicker>();
    dialog_parts::place(*_colorPicker, COLOR_X, rows.colorRow, BOX_SIZE, BOX_SIZE);
    _colorPicker->setColor(isEditForm() ? _project.color() : CalendarRecord::DEFAULT_COLOR);
    const auto colorCaption = dialog_parts::caption(*_panel, "Color");
    dialog_parts::place(*colorCaption, COLOR_X + BOX_SIZE + CAPTION_GAP,
                        rows.colorRow + (BOX_SIZE - colorCaption->height()) / 2);
    // The picker and its caption are hidden together, as the caption is a child of the panel and
    // not of the picker.
    const bool showsColor = rows.colorRow != NO_ROW;
    _colorPicker->setVisible(showsColor);
    colorCaption->setVisible(showsColor);

    _inviteBox = addCheckbox("Invite users to calendar", rows.inviteRow);
    _inviteBox->on(Event::SELECT, this, &CalendarCreateWindow::applyInviteState);

    _btnConfirm = make<Button>(rows.confirm, 16);
    _btnConfirm->setSize(BUTTON_SIZE.width, BUTTON_SIZE.height);
    _btnConfirm->on(MouseEvent::CLICK, this, &CalendarCreateWindow::confirm);
    // Made for every form, so _btnDismiss is not null after this method; a form without a second
    // button gets it hidden and without a caption of its own.
    _btnDismiss = make<Button>(rows.dismiss ? rows.dismiss : "", 16);
    _btnDismiss->setSize(BUTTON_SIZE.width, BUTTON_SIZE.height);
    _btnDismiss->setVisible(rows.dismiss != nullptr);
    _btnDismiss->on(MouseEvent::CLICK, this, &CalendarCreateWindow::dismiss);
    // The two buttons keep to the sides of the foot; alone, the first stands in its middle.
    _foot = _panel->add<HBox>();
    _foot->setWholePixels(true);
    _foot->setPadding(static_cast<int>(BUTTON_SIDE), 0);
    if (rows.dismiss)
        _foot->setElements({_btnConfirm, make<EmptySpace>(), _btnDismiss});
    else
        _foot->setElements({make<EmptySpace>(), _btnConfirm, make<EmptySpace>(), _btnDismiss});
    _foot->setSize(CONTENT_WIDTH, BUTTON_SIZE.height);
}

// Every caption of a section hidden with it: a check box's caption sits beside the box and is no child of it.
void CalendarCreateWindow::buildInvitation() {
    _invitation = _panel->add<Container>();
    _usersList = _invitation->add<ComplexList>();
    _usersList->setAllowMultipleSelection(true);
    const auto heading = dialog_parts::caption(*_invitation, "Invite new users to this calendar", 14);
    // placeInvitation() finds the captions and rules by these names and uses the result unchecked,
    // so a name changed here has to be changed there.
    heading->setName("invitationHeading");
    for (int side = 0; side < 2; ++side) {
        const auto rule = _invitation->add<Container>();
        rule->setName(side == 0 ? "ruleLeft" : "ruleRight");
        dialog_parts::paint(*rule, RULE_COLOR, RULE_WIDTH, 1);
    }
    dialog_parts::caption(*_invitation, "Group", 14)->setName("groupCaption");
    _groups = _invitation->add<ComboBoxOf<Id, ComboBox>>();
    dialog_parts::caption(*_invitation, "Role", 14)->setName("roleCaption");
    _roles = _invitation->add<ComboBoxOf<UserRole, ComboBox>>();
    _emailInput = _invitation->add<TextInput>(AppFontNames::ARIAL, 14);
    _emailInput->setPromt("Type email addresses here");
    _emailInput->setPromtLabelAlpha(PROMPT_ALPHA);
    _emailInput->on(Event::CHANGE, this, &CalendarCreateWindow::updateConfirm);
}

// Read once, from the account selected when the dialog is made.
void CalendarCreateWindow::fillInvitation() {
    // The list offers the users of all accounts, while the groups and roles below come from the
    // selected account alone.
    Users everyone;
    for (const Ref<Account>& account : DataBase::accounts())
        everyone.insert(everyone.end(), account->users.begin(), account->users.end());
    for (const Ref<ExistingUserCheckRenderer>& row : ExistingUserCheckRenderer::byEmail(everyone)) {
        row->on(Event::SELECT, this, &CalendarCreateWindow::updateConfirm);
        _usersList->addRow(row);
    }
    const Ref<DataMenu> navigator = DataMenu::current();
    const Ref<Account> account = navigator ? navigator->selectedAccount() : nullptr;
    // Without an account both combo boxes stay empty: no group is sent, and chosenRole() falls
    // back to USER.
    if (!account)
        return;
    for (const AccountGroup& group : account->groups)
        _groups->addItem(group.name, group.id);
    // An index is chosen only when there is an item to choose, and the first group then serves as
    // the default.
    if (_groups->length() > 0)
        _groups->setSelectedIndex(0);
    ComboBoxUtils::fillInvitedRoles(*_roles, account->role);
}

// Lays the section out from its top to just above the buttons. The heading and the three fields
// take 24 + 3 * (22 + 8) = 114, and the user list gets the height that is left.
void CalendarCreateWindow::placeInvitation(double top) {
    const double width = CONTENT_WIDTH - 2 * LEFT;
    const double bottom = INVITING_HEIGHT - BUTTON_BOTTOM - BUTTON_SIZE.height - SECTION_GAP;
    const double fields = HEADING_HEIGHT + 3 * (FIELD_HEIGHT + SECTION_GAP);
    _invitation->setPosition(LEFT, top);
    // Held at zero, so a section that starts low on the form cannot give the list a negative
    // height.
    const double listHeight = std::max(0.0, bottom - top - fields - SECTION_GAP);
    _usersList->setSize(width, listHeight);
    double y = listHeight + SECTION_GAP;
    const Ref<DisplayObject> heading = _invitation->getChildByName("invitationHeading");
    // The centred position is rounded to a whole pixel; the rules on both sides are then placed
    // from the heading's own x and width.
    heading->setPosition(std::round((width - heading->width()) / 2), y);
    const double ruleY = y + heading->height() / 2;
    _invitation->getChildByName("ruleLeft")->setPosition(heading->x() - RULE_WIDTH - CAPTION_GAP, ruleY);
    _invitation->getChildByName("ruleRight")->setPosition(heading->x() + heading->width() + CAPTION_GAP, ruleY);
    y += HEADING_HEIGHT;
    // Both rows have the same shape, so adding one means a pair here and a larger count in the sum
    // for fields above.
    for (const auto& [caption, field] : {std::pair<const char*, Ref<Container>>{"groupCaption", _groups},
                                         std::pair<const char*, Ref<Container>>{"roleCaption", _roles}}) {
        _invitation->getChildByName(caption)->setPosition(0, y + 2);
        dialog_parts::place(*field, ROLE_LABEL_WIDTH, y, width - ROLE_LABEL_WIDTH, FIELD_HEIGHT);
        y += FIELD_HEIGHT + SECTION_GAP;
    }
    dialog_parts::place(*_emailInput, 0, y, width, FIELD_HEIGHT);
}

// Runs once while the window is built and again on each change of the invite box. The panel is
// repainted to its new height before the foot moves and the window hears of the resize.
void CalendarCreateWindow::applyInviteState() {
    const bool inviting = _inviteBox->selected();
    const double height = inviting ? INVITING_HEIGHT : layout().height;
    dialog_parts::paint(*_panel, AppColors::FORM, CONTENT_WIDTH, height);
    _invitation->setVisible(inviting);
    // The section starts 8 below the invite box: at 105 + 30 + 8 = 143 on the calendar form and at
    // 188 on the project form.
    if (inviting)
        placeInvitation(layout().inviteRow + BOX_SIZE + SECTION_GAP);
    _foot->setY(height - BUTTON_BOTTOM - BUTTON_SIZE.height);
    updateConfirm();
    _panel->dispatchEvent(WindowEvent::RESIZE_WINDOW);
    WindowManager::updateDisplay();
}

// An invitation needs at least one address, so ticking the invite box disables the button until a
// user is ticked or a valid address is typed.
void CalendarCreateWindow::updateConfirm() {
    _btnConfirm->setEnabled(!_inviteBox->selected() || !addresses().empty());
}

// Collects the ticked users first and then the typed addresses. It reads the controls anew at each
// call, so the result follows what is on screen.
std::vector<std::string> CalendarCreateWindow::addresses() const {
    std::vector<std::string> all;
    for (const auto& row : _usersList->items())
        if (row->selected())
            all.push_back(row.as<ListRenderer>()->data().text());
    // An entry that fails the email test is left out without a message; if nothing else is chosen,
    // the confirm button stays disabled.
    for (std::string& entry : split(StringUtils::addSemicolonToString(_emailInput->text()), ";"))
        if (containsAddress(entry))
            all.push_back(trimmed(entry));
    return all;
}

std::vector<UserRole> CalendarCreateWindow::offeredRoles() const {
    std::vector<UserRole> roles;
    for (int index = 0; index < _roles->length(); ++index)
        roles.push_back(_roles->itemAt(index));
    return roles;
}

UserRole CalendarCreateWindow::chosenRole() const {
    // Covers an empty role list as well as one with nothing selected.
    return _roles->selectedItem().value_or(UserRole::USER);
}

void CalendarCreateWindow::show() {
    WindowManager::showWindow(Ref<Window>(this));
    // Focus is set once the window has been handed to the manager, so the user can type the title
    // straight away.
    _titleInput->setFocus();
}

// Enter in the title answers as the confirm button would, and only while it may be pressed.
void CalendarCreateWindow::onTitleEnter() {
    if (_btnConfirm->enabled())
        confirm();
}

void CalendarCreateWindow::clearInput() {
    _titleInput->setText("");
}

// Starts one of three operations: a change on the edit form, a new project bar when the parent is
// a company, or else a new calendar. The window stays open until the callback arrives.
void CalendarCreateWindow::confirm() {
    // Each form names a workspace or a project after its title.
    if (dialog_parts::asksForName(*_titleInput, *_panel))
        return;
    // Keys do not send it again while the answer is awaited, as the pointer cannot.
    Stage::instance().setFocus(nullptr);
    const std::string title = _titleInput->text();
    const Callback<const CalendarRecord&> onCreated{this, &CalendarCreateWindow::onCreated};
    if (isEditForm()) {
        // The whole kept record is sent with the new title and colour, so its other fields go back
        // as they were.
        _project.setTitle(title);
        _project.setColor(_colorPicker->color());
        make<CalendarChangeElement>(_project, AllowGoogle::YES,
                                    Callback<const CalendarRecord&>{this, [this] { finish(); }});
        return;
    }
    // Passed on as a flag for the folder request: the workspace or project is made either way, and
    // the box decides whether it is listed among the files.
    const CreateFolder folder = _linkedFolderBox->selected() ? CreateFolder::YES : CreateFolder::NO;
    if (parentType == "company") {
        CalendarRecord record =
            CalendarDataManager::getFillTaskObject(title, parentId, DataType::COMPANY, 0, DataType::PROJECT);
        const Date start = _startDateInput->date();
        record.setStartDate(start);
        // The end lies one hour after the start, and the record is marked as all-day further down,
        // so the form needs to ask for one date only.
        record.setEndDate(start.plus(ONE_HOUR));
        record.setShowInOther(ShowInOther::BOTH);
        record.setIsFolder(true);
        record.setAllday(true);
        record.setColor(_colorPicker->color());
        make<CalendarCreateProject>(record, onCreated, AllowGoogle::YES, folder);
        return;
    }
    const CalendarRecord record =
        CalendarDataManager::getFillTaskObject(title, parentId, DataType::ACCOUNT, 0, DataType::COMPANY);
    make<CalendarCreateCalendar>(record, onCreated, AllowGoogle::YES, folder);
}

// The box and the addresses are read again here. Past this test the list is not empty, which
// invite() relies on.
void CalendarCreateWindow::onCreated(const CalendarRecord& record) {
    if (!_inviteBox->selected() || addresses().empty())
        return finish();
    invite(record);
}

// The invited join the new place alone: a project's entry names its workspace with the project inside.
void CalendarCreateWindow::invite(const CalendarRecord& record) {
    const Ref<DataMenu> navigator = DataMenu::current();
    const Ref<Place> target = CalendarDataManager::getTargetFromTypeAndId(record.targetType(), record.targetId());
    // The record exists by now, so a place that cannot be found ends the dialog normally, without
    // invitations.
    if (!navigator || !target)
        return finish();
    const std::string roleWord(wireWord(chosenRole()));
    // This shape fits a workspace; for a project the whole entry is replaced below.
    Value entry =
        Value::record({{"id", target->id}, {"name", target->name()}, {"is_auto_add", true}, {"role", roleWord}});
    Ref<Account> account = navigator->selectedAccount();
    if (const Ref<Project> project = target.as<Project>()) {
        const Ref<Company> company = project->company.lock();
        if (!company)
            return finish();
        entry = Value::record(
            {{"id", company->id},
             {"name", company->name()},
             {"is_auto_add", true},
             {"role", roleWord},
             {"projects",
              Value::list({Value::record({{"id", project->id}, {"name", project->name()}, {"role", roleWord}})})}});
        // The account of the selected workspace takes precedence over the selected account; with
        // no workspace selected, the selected account stays.
        if (const Ref<Company> selected = navigator->selectedCompany())
            account = selected->account.lock();
    } else {
        // A workspace entry carries an empty project list, so no project is named in it.
        entry.set("projects", Value::list());
    }
    if (!account)
        return finish();
    const std::optional<Id> group = _groups->selectedItem();
    const std::vector<std::string> to = addresses();
    // Set to the full count before the first request, so that an early answer cannot bring it to
    // zero while others are still to be sent. With zero addresses no answer would come and the
    // window would stay open.
    _awaitedInvitations = static_cast<int>(to.size());
    // The account id is given twice: the first is handed back to onInvited() with the answer, the
    // second goes to the service.
    for (const std::string& address : to)
        amfService().addRequestWithCompleteParams(
            AMFServiceMethod::INVITE_ACCOUNT_USER, {this, &CalendarCreateWindow::onInvited}, {}, Value(account->id),
            account->id, address, "", Value(group), Value::list({entry}), roleWord);
}

// Called once for each address. A failure shows its status but does not stop the others.
void CalendarCreateWindow::onInvited(const AMFResult& answer, const Value& accountId) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    } else if (const Ref<User> user = answer.data.as<User>()) {
        DataManager::syncUser(user, DataBase::getAccount(accountId.toId()));
        Messenger::dispatchEvent(UserManagmentEvent::USER_ADDED, ManagedUser{user});
    }
    // Failures count too: with three addresses and one refusal the counter goes 3, 2, 1, 0, and
    // the window closes at the third answer.
    if (--_awaitedInvitations == 0)
        finish();
}

// The common end of a saved edit and a creation, with or without invitations. COMPLETE is sent
// while the window is still shown.
void CalendarCreateWindow::finish() {
    dispatchEvent(Event::COMPLETE);
    WindowManager::removeWindow(Ref<Window>(this));
}

// A bar deleted elsewhere while its form is open has nothing left to save into: the form closes and says why.
void CalendarCreateWindow::onRecordsRemoved(const std::vector<Id>& ids) {
    // A window that is not on display has no parent and ignores the event, as it does when the
    // removed ids do not include its own record.
    if (!parent() || !qb::contains(ids, _project.id()))
        return;
    WindowManager::removeWindow(Ref<Window>(this));
    dispatchEvent(Event::CLOSE);
    Alert::show(escaped("This project has been deleted."));
}

// Serves as Cancel on the calendar form and as Delete on the edit form. The deletion itself is
// left to whoever listens for EVENT_DELETE, which is sent before the window goes; CLOSE follows in
// both cases.
void CalendarCreateWindow::dismiss() {
    if (isEditForm())
        dispatchEvent(EVENT_DELETE);
    WindowManager::removeWindow(Ref<Window>(this));
    dispatchEvent(Event::CLOSE);
}

} // namespace qb
