/*
 * Gives people access to an account, workspace or project, either by ticking users the account
 * already has or by inviting an e-mail address. Both ways build their grants with accessList(). A
 * ticked user is fetched afresh, his present access is merged with the grant, and the result is
 * sent as a role update; a new address goes out as a single invitation request. When the service
 * agrees, the local model is synchronised, rights balloons about that user are taken off, and the
 * place's other members are told over the channel. The form reports completion once the requests
 * are handed over, without waiting for their answers.
 */
#include "features/settings/add_user_form.h"

#include "base/lists.h"
#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/channel.h"
#include "connections/rtmp_notifier_type.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/conference_manager.h"
#include "features/settings/invite_addresses.h"
#include "features/settings/users/new_group_prompt.h"
#include "features/signin/email_pattern.h"
#include "features/sync/data_manager.h"
#include "features/workplace/workplace.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/controls/lists/existing_user_check_renderer.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/app_times.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/baloon.h"
#include "ui/windows/user_rights_baloon.h"
#include "ui/windows/users_rights_baloon.h"
#include "ui/windows/window.h"
#include "ui/windows/window_event.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double MARGIN = 15;
constexpr double CHOICE_WIDTH = 170;
constexpr double LIST_HEIGHT = 250;
constexpr double CANDIDATES_HEIGHT = 330;
constexpr double ADDRESSES_HEIGHT = 240;
constexpr double LABEL_WIDTH = 60;
constexpr double FIELD_HEIGHT = 26;
constexpr double ROW_GAP = 12;
constexpr double BAR_WIDTH = 3;
constexpr double LABEL_SIZE = 12;
/// How far a picker's label stands below the top of its row.
constexpr double LABEL_DROP = 4;
/// The group picker's first entry, which makes a group.
constexpr Id CREATE_GROUP = 0;

bool isAllowAutoAdd(UserRole role) {
    return role != UserRole::USER && role != UserRole::VIEWER;
}

// The group flagged as main, or else the last one listed; an account without groups gives nothing.
std::optional<AccountGroup> mainGroupOf(const Account& account) {
    const auto main = std::ranges::find_if(account.groups, [](const AccountGroup& group) { return group.is_main; });
    if (main != account.groups.end())
        return *main;
    return account.groups.empty() ? std::nullopt : std::optional(account.groups.back());
}

void raise(UserRole& held, UserRole granted) {
    held = getMaxRoll(held, granted);
}

bool holds(const Place& place, Id user) {
    return std::ranges::any_of(place.users, [user](const Ref<User>& each) { return each->id == user; });
}

/// A row of a label, `LABEL_WIDTH` wide and a little below the row's top, and a picker that takes the rest.
Ref<HBox> labelledRow(const Ref<TextField>& label, const Ref<Container>& field) {
    const auto caption = make<VBox>();
    caption->setFixedWidth(LABEL_WIDTH);
    caption->setElements({EmptySpace::getHSpace(LABEL_DROP), label});
    field->setHAlign(LayoutTypes::JUSTIFY);
    field->setFixedHeight(FIELD_HEIGHT);
    const auto row = make<HBox>();
    row->setHAlign(LayoutTypes::JUSTIFY);
    row->setFixedHeight(FIELD_HEIGHT);
    row->setElements({caption, field});
    return row;
}

// The balloon is added first and then placed by its own size. Rounding keeps it on whole pixels: a
// host 1001 wide and a balloon 300 wide give 350.5, so x becomes 351.
template <class Host> void showCentred(const Ref<Baloon>& balloon, Host& over) {
    over.addChild(balloon);
    balloon->setPosition(std::round((over.width() - balloon->width()) / 2),
                         std::round((over.height() - balloon->height()) / 2));
}

} // namespace

AddUserForm::AddUserForm(Selection place) : _place(std::move(place)) {}

// The narrowest level that is set names the place, so a project chosen along with its workspace
// reads "project".
std::string AddUserForm::levelWord() const {
    return _place.project ? "project" : _place.company ? "workspace" : "account";
}

// Spells out what a role on the chosen place covers. One project gives its company's entry with
// that project alone, a company gives its entry with its projects, and otherwise each company of
// the account gets an entry. The company's own entry carries the role too, even when just one
// project is shared. Projects whose isFile is false are left out, and so are such companies when
// the whole account is shared.
AccessList AddUserForm::accessList(UserRole role) const {
    const auto entryOf = [role](const Company& company, const auto& projects) {
        CompanyAccess entry{
            .id = company.id, .name = company.name(), .role = role, .is_auto_add = isAllowAutoAdd(role)};
        for (const Ref<Project>& project : projects)
            if (project->isFile)
                entry.projects.push_back({.id = project->id, .name = project->name(), .role = role});
        return entry;
    };
    if (_place.project && _place.company)
        return {entryOf(*_place.company, Projects{_place.project})};
    if (_place.company)
        return {entryOf(*_place.company, _place.company->projects)};
    AccessList all;
    if (_place.account)
        for (const Ref<Company>& company : _place.account->companies)
            if (company->isFile)
                all.push_back(entryOf(*company, company->projects));
    return all;
}

void AddUserForm::build() {
    DataContainer::build();
    setTitle(concat("Invite user to this ", levelWord()));
    _existing = make<Button>("Add existing user");
    _existing->on(MouseEvent::CLICK, this, &AddUserForm::showCandidates);
    _new = make<Button>("Add new user");
    _new->on(MouseEvent::CLICK, this, &AddUserForm::showAddresses);
    // The candidates must be gathered before the buttons are arranged, because an empty list hides
    // the first choice.
    fillCandidates();
    fillPickers();
    // The two choices stand in the middle of the form, or the one left when nobody can be added as he is.
    for (const Ref<Button>& button : {_existing, _new})
        button->setFixedSize(CHOICE_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
    _existing->setVisible(!_candidates.empty());
    const auto choice = add<VBox>();
    choice->setWholePixels(true);
    choice->setAlign(LayoutTypes::CENTER);
    choice->setGap(ROW_GAP);
    choice->setElements({make<EmptySpace>(), _existing, _new, make<EmptySpace>()});
    choice->setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

// Users are told apart by id, so that a namesake is still offered.
void AddUserForm::fillCandidates() {
    // Offered are the account's users other than the signed-in one who are not yet members of the
    // place, each id once.
    const Ref<Place> target = place();
    if (!_place.account || !target)
        return;
    for (const Ref<User>& user : _place.account->users)
        if (user->id != UserInfo::userId() && !holds(*target, user->id) &&
            std::ranges::none_of(_candidates, [&](const Ref<User>& each) { return each->id == user->id; }))
            _candidates.push_back(user);
}

void AddUserForm::fillPickers() {
    // The pickers are filled now and shown with the address panel.
    _groupLabel = make<TextField>(AppFontNames::ARIAL, LABEL_SIZE, AppColors::TEXT);
    _groupLabel->setText("Group");
    _group = make<ComboBoxOf<Id>>();
    _group->addItem("Create group", CREATE_GROUP);
    if (_place.account)
        for (const AccountGroup& group : _place.account->groups)
            _group->addItem(group.name, group.id);
    // Picks the first real group if there is one: four entries give index 1, while "Create group"
    // alone gives index 0. The listener is attached afterwards, so this first selection cannot
    // open the prompt for a new group.
    _group->setSelectedIndex(std::min(1, _group->length() - 1));
    _group->on(Event::CHANGE, this, &AddUserForm::onGroupPicked);
    _roleLabel = make<TextField>(AppFontNames::ARIAL, LABEL_SIZE, AppColors::TEXT);
    _roleLabel->setText("Role");
    _role = make<RoleComboBox>();
    // The list of roles depends on the signed-in user's own role at the place, and falls back to
    // NONE when there is no place.
    ComboBoxUtils::fillInvitedRoles(*_role, place() ? place()->role : UserRole::NONE);
}

void AddUserForm::showCandidates() {
    _existing->setVisible(false);
    _new->setVisible(false);
    _list = make<ComplexList>();
    _list->setAllowMultipleSelection(true);
    _list->setSize(DEFAULT_WIDTH, LIST_HEIGHT);
    // Each row carries the user's id as its data, which inviteExisting() reads back; the name is
    // only for show.
    for (const Ref<User>& user : _candidates)
        _list->addRow(make<ExistingUserCheckRenderer>(CheckItem{user->name(), Value(user->id)}));
    _list->setFixedSize(DEFAULT_WIDTH, LIST_HEIGHT);
    _confirm = make<Button>("Add new user");
    _confirm->setFixedSize(CHOICE_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
    _confirm->on(MouseEvent::CLICK, this, &AddUserForm::inviteExisting);
    // The confirm button stands in the middle under the list.
    const auto column = add<VBox>();
    column->setWholePixels(true);
    column->setAlign(LayoutTypes::CENTER);
    column->setGap(ROW_GAP);
    column->setElements({_list, _confirm});
    column->setSize(DEFAULT_WIDTH, CANDIDATES_HEIGHT);
    setSize(DEFAULT_WIDTH, CANDIDATES_HEIGHT);
    // Sent after the new size is set, so that whoever listens finds the form at its final measure.
    dispatchEvent(WindowEvent::RESIZE_WINDOW);
}

void AddUserForm::showAddresses() {
    _existing->setVisible(false);
    _new->setVisible(false);
    setTitle(concat("Invite new user to this ", levelWord()));
    _addresses = make<TextInput>();
    _addresses->setName("inviteAddresses");
    _addresses->setPromt("Type email addresses here");
    _addresses->setHAlign(LayoutTypes::JUSTIFY);
    _addresses->setFixedHeight(FIELD_HEIGHT);
    _addresses->on(Event::CHANGE, this, &AddUserForm::onAddressChanged);
    _send = make<Button>("Send invite");
    _send->setFixedSize(CHOICE_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
    _send->setHAlign(LayoutTypes::RIGHT);
    const auto column = add<VBox>();
    column->setPadding(MARGIN);
    column->setGap(ROW_GAP);
    // The labels and pickers were made in fillPickers() and are only placed here, so their choices
    // are already set.
    column->setElements({labelledRow(_groupLabel, _group), labelledRow(_roleLabel, _role), _addresses, _send});
    column->setSize(DEFAULT_WIDTH, ADDRESSES_HEIGHT);
    // The mark of a mistyped address lies over the input's left edge.
    _invalidBar = add<Shape>();
    _invalidBar->graphics().beginFill(AppColors::WARNING).drawRect(0, 0, BAR_WIDTH, FIELD_HEIGHT);
    // Read after the column has been given its size, since that is what places the input. The
    // column stands at the form's origin, so a position inside it holds for the form as well.
    _invalidBar->setPosition(_addresses->x(), _addresses->y());
    _invalidBar->setVisible(false);
    // The input starts empty, so sending stays off until onAddressChanged() finds a valid address.
    _send->setEnabled(false);
    _send->on(MouseEvent::CLICK, this, [this] {
        // The state is asked again at the click, so a disabled button sends nothing even if the
        // event reaches it.
        if (_send->enabled())
            sendInvites();
    });
    // Tab, with Shift too, leads from the addresses to "Send invite" while it may be pressed, and until then stays.
    setTabOrder({_addresses, _send});
    setSize(DEFAULT_WIDTH, ADDRESSES_HEIGHT);
    dispatchEvent(WindowEvent::RESIZE_WINDOW);
    _addresses->setFocus();
}

void AddUserForm::setTitle(std::string title) {
    // The title is kept even while no window holds the form, as may be the case during build().
    _title = std::move(title);
    if (const Ref<Window> window = WindowManager::getWindowByContent(Ref<DisplayObject>(this)))
        window->setTitle(_title);
}

void AddUserForm::onAddressChanged() {
    const std::string& text = _addresses->text();
    // Empty text disables sending but shows no mark, so the warning appears only once something
    // has been typed that does not pass as an address.
    const bool valid = !text.empty() && isEmail(text);
    _send->setEnabled(valid);
    _invalidBar->setVisible(!text.empty() && !valid);
}

std::optional<Id> AddUserForm::chosenGroup() const {
    // An empty selection and the "Create group" entry both mean no group, so the placeholder id 0
    // is never sent as a group.
    const std::optional<Id> group = _group->selectedItem();
    return group && *group != CREATE_GROUP ? group : std::nullopt;
}

void AddUserForm::sendInvites() {
    // Without a result nothing is sent, and the form stays open because COMPLETE is not
    // dispatched.
    const std::optional<std::vector<std::string>> addresses = invitedAddresses(*_addresses, *this);
    if (!addresses)
        return;
    // Inviting oneself is quietly ignored. The whole text is compared with the user's own address,
    // letter case included.
    if (const Ref<User> self = UserInfo::user(); self && _addresses->text() == self->email)
        return;
    openContactUsers();
    const UserRole role = _role->selectedItem().value_or(UserRole::USER);
    // Each address gets a request and an answer of its own, so one may fail while the others
    // succeed. All share the same group and role.
    for (const std::string& address : *addresses)
        invite(address, chosenGroup(), role);
    dispatchEvent(Event::COMPLETE);
}

// Every candidate is a user of the place's account, whose roles are updated rather than invited again.
void AddUserForm::inviteExisting() {
    // Every ticked row starts its own chain of requests through addExisting(). With nothing ticked
    // the contact list is not opened, but the form still completes.
    bool anyTicked = false;
    if (_list)
        for (const auto& row : _list->items())
            if (row->selected()) {
                anyTicked = true;
                addExisting(row.as<ListRenderer>()->data().toId());
            }
    if (anyTicked)
        openContactUsers();
    dispatchEvent(Event::COMPLETE);
}

void AddUserForm::openContactUsers() {
    if (Workplace* workplace = Workplace::current())
        workplace->openContactUsers();
}

// His present access comes fresh from the service, so that a change made meanwhile elsewhere is not undone.
void AddUserForm::addExisting(Id user) {
    if (!_place.account)
        return;
    // Only the id is carried over to the answer; the user's record itself is taken from the fresh
    // list.
    amfService().addRequest(AMFServiceMethod::GET_ACCOUNT_USERS,
                            {this, [this, user](const AMFResult& answer) { updateRoles(answer, user); }}, {},
                            _place.account->id);
}

// The role picker is hidden on this path, so the place is shared as "user". He keeps his group, and his account
// role is never lowered by being added to one more place.
void AddUserForm::updateRoles(const AMFResult& answer, Id id) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    Ref<User> user;
    for (const Value& entry : answer.data.items())
        if (const Ref<User> each = entry.as<User>(); each && each->id == id)
            user = each;
    // The user may have left the account since the form was filled, and then no update is sent.
    if (!user)
        return;
    AccessList sent = joined(user->companies, UserRole::USER);
    // His own group comes first, then the account's main group; if neither exists, an empty value
    // is sent.
    const std::optional<AccountGroup> group = user->group ? user->group : mainGroupOf(*_place.account);
    const UserRole highest = getMaxRoll(accountWideRole(sent), user->role());
    amfService().addRequest(
        AMFServiceMethod::UPDATE_ACCOUNT_USER_ROLES,
        {this, [this, user, sent, group](const AMFResult& answer) { onRolesUpdated(answer, user, sent, group); }}, {},
        _place.account->id, user->id, group ? Value(group->id) : Value(), toRecords(sent),
        std::string(wireWord(highest)));
}

// Merges the grant for the place into a copy of the present access and returns the whole, because
// the update sends the complete list. Suppose he holds company 5 with project 7 as an
// administrator, and company 5 with projects 7 and 8 is granted as USER: project 7 keeps its
// higher role, project 8 is added as USER, and his other companies stay untouched.
AccessList AddUserForm::joined(AccessList present, UserRole role) const {
    for (CompanyAccess& granted : accessList(role)) {
        const auto held = std::ranges::find(present, granted.id, &CompanyAccess::id);
        if (held == present.end()) {
            present.push_back(std::move(granted));
            continue;
        }
        raise(held->role, granted.role);
        // Once set, the flag survives the merge: a grant as USER comes with false and must not
        // switch it off.
        held->is_auto_add = held->is_auto_add || granted.is_auto_add;
        for (ProjectAccess& project : granted.projects) {
            const auto heldProject = std::ranges::find(held->projects, project.id, &ProjectAccess::id);
            if (heldProject == held->projects.end())
                held->projects.push_back(std::move(project));
            else
                raise(heldProject->role, project.role);
        }
    }
    return present;
}

void AddUserForm::onRolesUpdated(const AMFResult& answer, const Ref<User>& user, AccessList sent,
                                 std::optional<AccountGroup> group) {
    // The user is changed only after this check, so a refused update leaves the local model as it
    // was.
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    user->companies = clearNullRole(sent);
    // The account role is taken from the service's answer and not from the role that was asked
    // for.
    user->setRole(answer.data.text());
    user->group = std::move(group);
    // Comes after the three assignments, so the synchronised user already has his new companies,
    // role and group.
    DataManager::syncUser(user, _place.account);
    takeOffRightsBalloons(user->email);
    relayRoles(*user);
}

std::vector<Id> AddUserForm::othersToTell(const User& user) const {
    const Ref<Place> target = place();
    // An empty result stops both relays, be it for want of a place, of a live channel or of other
    // members.
    if (!target || !Channel::isUp())
        return {};
    std::vector<Id> recipients;
    // The signed-in user and the user concerned are both left out of the recipients.
    for (const Ref<User>& member : target->users)
        if (member->id != UserInfo::userId() && member->id != user.id)
            recipients.push_back(member->id);
    return recipients;
}

void AddUserForm::relayRoles(const User& user) {
    const std::vector<Id> recipients = othersToTell(user);
    if (recipients.empty())
        return;
    // Sends the user's full record, unlike relayAddition(), which sends ids alone. The account is
    // known to be set, because addExisting() goes no further without one.
    Channel::notifyOthers(RTMPNotifierType::UPDATED_USER_ROLES, recipients,
                          Value::record({{"user", user.toRecord()}, {"accountId", _place.account->id}}));
}

// A conference leader was told that this member may not follow him here; now he may.
void AddUserForm::takeOffRightsBalloons(const std::string& email) {
    if (!ConferenceManager::isRunning())
        return;
    const Ref<UsersRightsBaloon> several = UsersRightsBaloon::lastBallon();
    const Ref<UserRightsBaloon> single = UserRightsBaloon::lastBallon();
    if (!several && !single)
        return;
    // Looping over a copy keeps the iteration valid even if taking a user off a balloon leads to a
    // change among the members.
    const Users members = ConferenceManager::conference()->members();
    for (const Ref<User>& member : members) {
        // Members are matched by e-mail address, and the loop runs on after a match, so every
        // member with that address is taken off.
        if (member->email != email)
            continue;
        // When both balloons exist, only the one for several users is changed.
        if (several)
            several->removeUser(member);
        else
            single->removeUser(member);
    }
}

void AddUserForm::invite(const std::string& address, std::optional<Id> group, UserRole role) {
    if (!_place.account)
        return;
    const AccessList sent = accessList(role);
    // The arguments are positional, so their order matters. The role travels twice, in every entry
    // of the access list and as a word of its own. The list is also captured for the answer, since
    // relayAddition() tells the others what was granted here and not all that the user can reach.
    amfService().addRequest(AMFServiceMethod::INVITE_ACCOUNT_USER,
                            {this, [this, sent](const AMFResult& answer) { onInvited(answer, sent); }}, {},
                            _place.account->id, address, std::string(), group ? Value(*group) : Value(),
                            toRecords(sent), std::string(wireWord(role)), UserInfo::userId());
}

// The answer holds everything that the user reaches in the account now, so his other places stay.
void AddUserForm::onInvited(const AMFResult& answer, const AccessList& sent) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    const Ref<User> user = answer.data.as<User>();
    // An answer that holds no user ends here: no balloon, no synchronising and no word to the
    // others.
    if (!user)
        return;
    // The address passes through escaped(), so a character such as < appears as text; only the
    // bold tags go in as markup.
    const auto balloon = make<Baloon>(escaped("An invitation was sent to ") + RichText::fromTrustedMarkup("<b>") +
                                          escaped(user->email) + RichText::fromTrustedMarkup("</b>"),
                                      AppTimes::BALLOON_MS);
    showCentred(balloon, Stage::instance());
    DataManager::syncUser(user, _place.account);
    takeOffRightsBalloons(user->email);
    relayAddition(*user, sent);
}

void AddUserForm::relayAddition(const User& user, const AccessList& sent) {
    const std::vector<Id> recipients = othersToTell(user);
    if (recipients.empty())
        return;
    // The ids go out as two flat lists joined by commas: companies 4 and 9 become "4,9". The
    // project list runs across all companies and does not say which project belongs to which.
    std::vector<Id> companies;
    std::vector<Id> projects;
    for (const CompanyAccess& company : sent) {
        companies.push_back(company.id);
        for (const ProjectAccess& project : company.projects)
            projects.push_back(project.id);
    }
    Channel::notifyOthers(RTMPNotifierType::ADD_NEW_USER, recipients,
                          Value::record({{"userId", user.id},
                                         {"action", "add"},
                                         {"companyId", join(companies, ",")},
                                         {"projectId", join(projects, ",")}}));
}

void AddUserForm::onGroupPicked() {
    // An empty selection differs from the placeholder id too, so it does not open the prompt.
    if (_group->selectedItem() != CREATE_GROUP)
        return;
    // The picker stays on "Create group" until a group comes back; an invitation sent meanwhile
    // goes without a group.
    NewGroupPrompt::show(_place.account, {this, &AddUserForm::onGroupAdded});
}

void AddUserForm::onGroupAdded(const AccountGroup& group) {
    _group->addItem(group.name, group.id);
    // The new group was added at the end, so the last index selects it and chosenGroup() returns
    // its id from then on.
    _group->setSelectedIndex(_group->length() - 1);
}

} // namespace qb
