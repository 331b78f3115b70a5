/*
 * Builds the add form that workspaces and projects share, and takes it from a typed name to the
 * creation request and the invitations after it. The invitation box sets the form's height and
 * whether the button starts enabled. The button and Enter both lead to `confirm`, which passes the
 * name to the subclass's `sendCreation`; `sendInvitations` and `refuse` are there for the subclass
 * to call once the answer is known.
 */
#include "features/navigator/forms/place_add_form.h"

#include "base/messenger.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "features/navigator/forms/invitation_block.h"
#include "features/navigator/forms/labelled_checkbox.h"
#include "features/sync/data_manager.h"
#include "model/data_base.h"
#include "model/events/user_managment_event.h"
#include "model/places/account.h"
#include "model/users/user.h"
#include "model/utils/string_utils.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/default_sizes.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_input_event.h"
#include "ui/core/v_box.h"
#include "ui/windows/window_event.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr int MARGIN = 10;
constexpr double NAME_HEIGHT = 24;
/// The first row stands a pixel further below the name than the rows below each other.
constexpr int NAME_TO_ROWS = 11;
constexpr double BUTTON_WIDTH = 140;

// An empty name counts as blank too, since `all_of` holds for an empty range. Spaces are the only
// characters tested, so a tab makes a name not blank.
bool isBlankName(const std::string& name) {
    return std::ranges::all_of(name, [](char c) { return c == ' '; });
}

} // namespace

// `_title` is built from the member `_placeWord`, which is declared before it and so is already
// set; the parameter has been moved from by then. "project" gives "Add project".
PlaceAddForm::PlaceAddForm(std::string placeWord, std::string buttonLabel)
    : _placeWord(std::move(placeWord)), _buttonLabel(std::move(buttonLabel)), _title("Add " + _placeWord) {}

void PlaceAddForm::build() {
    DataContainer::build();
    _input = make<TextInput>();
    _input->setPromt(StringUtils::toCapitalized(_placeWord) + " name");
    // Named as its prompt says, which the caret hides from the moment the form shows.
    _input->setName(_input->promt());
    _input->input()->setMaxChars(LONGEST_NAME);
    _input->on(TextInputEvent::ENTER, this, &PlaceAddForm::onEnter);
    _input->setHAlign(LayoutTypes::JUSTIFY);
    _input->setFixedHeight(NAME_HEIGHT);
    // Each showing puts the form on the stage anew, with the caret in the name.
    _input->input()->on(DisplayEvent::ADDED_TO_STAGE, _input.get(), &TextInput::setFocus);

    _createCalendarCheckbox = make<LabelledCheckbox>("Create linked calendar");
    // Ticked once, here: neither `clearInput` nor `reset` touches this box.
    _createCalendarCheckbox->setSelected(true);
    _inviteUserCheckBox = make<LabelledCheckbox>(concat("Invite users to this ", _placeWord));
    _inviteUserCheckBox->on(Event::SELECT, this, &PlaceAddForm::applyInviteState);

    _invitation = make<InvitationBlock>(_placeWord);
    _invitation->setHAlign(LayoutTypes::JUSTIFY);
    _invitation->setVAlign(LayoutTypes::JUSTIFY);
    _folded = make<EmptySpace>();
    _invitation->on(InvitationBlock::USERS_TICKED, this, [this](bool anyTicked) { _btnOk->setEnabled(anyTicked); });
    _invitation->on(InvitationBlock::ADDRESSES_CHANGED, this, [this](bool valid) {
        _btnOk->setEnabled(_invitation->noAddressTyped() ? !_inviteUserCheckBox->selected() : valid);
    });

    _btnOk = make<Button>(_buttonLabel);
    _btnOk->setSize(BUTTON_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
    _btnOk->setHAlign(LayoutTypes::CENTER);
    _btnOk->on(MouseEvent::CLICK, this, [this] { confirm(false); });
    // The rows of existing users are ticked with the pointer. Tab leads from the address to the button, with Shift too,
    // also while it may not be pressed.
    setTabOrder({_input, _createCalendarCheckbox, _inviteUserCheckBox, _invitation->addressField(), _btnOk});
    _invitation->addressField()->on(KeyboardEvent::KEY_DOWN, this, [this](const KeyboardEvent& event) {
        if (event.keyCode == Keyboard::TAB)
            Stage::instance().setFocus(_btnOk);
    });

    std::vector<Ref<DisplayObject>> elements{_input, EmptySpace::getHSpace(NAME_TO_ROWS)};
    // The virtual call is made from `build`, not from the constructor, so a subclass's rows are
    // reached. The calendar box must exist by now, because the default returns it. Each row brings
    // its own gap: two rows add row, gap, row, gap.
    for (Ref<DisplayObject>& row : buildRows()) {
        elements.push_back(std::move(row));
        elements.push_back(EmptySpace::getHSpace(ROW_GAP));
    }
    // The invitation block takes what the button leaves below the invitation box; the button is centred to whole
    // pixels at the foot.
    elements.insert(elements.end(), {_inviteUserCheckBox, EmptySpace::getHSpace(ROW_GAP), _invitation, _folded,
                                     EmptySpace::getHSpace(MARGIN), _btnOk});
    _column = add<VBox>();
    _column->setWholePixels(true);
    _column->setPadding(MARGIN);
    _column->setElements(std::move(elements));
    // Gives the form its first size, and needs the button, the block and the filler made above.
    applyInviteState();
}

void PlaceAddForm::draw() {
    _column->setSize(_width, _height);
}

std::vector<Ref<DisplayObject>> PlaceAddForm::buildRows() {
    return {_createCalendarCheckbox};
}

void PlaceAddForm::clearInput() {
    _input->setText("");
}

void PlaceAddForm::reset() {
    _inviteUserCheckBox->setSelected(false);
    // Setting the box in code announces nothing, so the folding has to be applied by hand.
    applyInviteState();
}

// Ticking opens the form and disables the button until the invitation block reports a choice;
// clearing folds the form and enables the button, since a name alone is then enough. The block and
// `_folded` swap visibility, so one of them takes the room above the button.
void PlaceAddForm::applyInviteState() {
    const bool ticked = _inviteUserCheckBox->selected();
    _btnOk->setEnabled(!ticked);
    _invitation->setVisible(ticked);
    _folded->setVisible(!ticked);
    setSize(DEFAULT_WIDTH, ticked ? expandedHeight() : collapsedHeight());
    // Sent after `setSize`, so that a listener reading the form's size finds the new one.
    dispatchEvent(WindowEvent::RESIZE_WINDOW);
    if (ticked)
        WindowManager::updateDisplay();
}

void PlaceAddForm::fillInvitations(const Ref<Account>& account, UserRole role) {
    _invitation->fill(account, role);
    // An open form gets its size and button state worked out again for the new contents. A folded
    // one needs nothing, since the next tick does the same.
    if (_inviteUserCheckBox->selected())
        applyInviteState();
}

void PlaceAddForm::onEnter(TextInputEvent&) {
    confirm(true);
}

void PlaceAddForm::confirm(bool fromEnter) {
    const std::string name = _input->text();
    // A blank name is emptied and gets the caret back, and no request is sent. Other names go out
    // untrimmed, with the spaces that were typed.
    if (isBlankName(name)) {
        _input->setText("");
        return _input->setFocus();
    }
    // The button never tests the addresses; Enter does so if the subclass asks for it.
    const bool testAddresses = fromEnter ? checksAddressesOnEnter() : false;
    // `checkMails` has already shown which entry failed, so the form just stays open with its
    // contents.
    if (testAddresses && _inviteUserCheckBox->selected() && !_invitation->checkMails(Ref<Container>(this)))
        return;
    Stage::instance().setFocus(nullptr);
    sendCreation(name);
}

// Sends one request per address, all with the same group, role and access entry. The answers come
// in one by one, so a refused invitation doesn't hold back the others. The account's id travels
// with each request and returns to `onInvited` as its second argument.
void PlaceAddForm::sendInvitations(const Ref<Account>& account, const Value& accessEntry) {
    if (!_inviteUserCheckBox->selected() || !account)
        return;
    const Value roleWord(std::string(wireWord(_invitation->role())));
    for (const std::string& address : _invitation->addresses())
        amfService().addRequestWithCompleteParams(
            AMFServiceMethod::INVITE_ACCOUNT_USER, {this, &PlaceAddForm::onInvited}, {}, Value(account->id),
            account->id, address, "", _invitation->groupId(), Value::list({accessEntry}), roleWord);
}

void PlaceAddForm::onInvited(const AMFResult& answer, const Value& accountId) {
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    const Ref<User> user = answer.data.as<User>();
    if (!user)
        return;
    // The user is synced with the account before the announcement, so listeners to `USER_ADDED`
    // run after the model has been updated.
    DataManager::syncUser(user, DataBase::getAccount(accountId.toId()));
    Messenger::dispatchEvent(UserManagmentEvent::USER_ADDED, ManagedUser{user});
}

void PlaceAddForm::refuse(const AMFResult& answer) {
    AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    // In a form shown through `DMTab::showForm`, this event makes the tab remove the window.
    dispatchEvent(Event::CLOSE);
}

} // namespace qb
