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
#include "ui/core/text_input_event.h"
#include "ui/windows/window_event.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double MARGIN = 10;
constexpr double NAME_HEIGHT = 24;
constexpr double BUTTON_WIDTH = 140;
constexpr double CALENDAR_BOX_Y = 45;
constexpr double BLOCK_GAP = 30;

bool isBlankName(const std::string& name) {
    return std::ranges::all_of(name, [](char c) { return c == ' '; });
}

} // namespace

PlaceAddForm::PlaceAddForm(std::string placeWord, std::string buttonLabel)
    : _placeWord(std::move(placeWord)), _buttonLabel(std::move(buttonLabel)), _title("Add " + _placeWord) {}

void PlaceAddForm::build() {
    DataContainer::build();
    _input = add<TextInput>();
    _input->setPromt(StringUtils::toCapitalized(_placeWord) + " name");
    // Named as its prompt says, which the caret hides from the moment the form shows.
    _input->setName(_input->promt());
    _input->input()->setMaxChars(LONGEST_NAME);
    _input->on(TextInputEvent::ENTER, this, &PlaceAddForm::onEnter);
    // Each showing puts the form on the stage anew, with the caret in the name.
    _input->input()->on(DisplayEvent::ADDED_TO_STAGE, _input.get(), &TextInput::setFocus);

    _createCalendarCheckbox = add<LabelledCheckbox>("Create linked calendar");
    _createCalendarCheckbox->setSelected(true);
    _inviteUserCheckBox = add<LabelledCheckbox>(concat("Invite users to this ", _placeWord));
    _inviteUserCheckBox->on(Event::SELECT, this, &PlaceAddForm::applyInviteState);

    _invitation = add<InvitationBlock>(_placeWord);
    _invitation->on(InvitationBlock::USERS_TICKED, this, [this](bool anyTicked) { _btnOk->setEnabled(anyTicked); });
    _invitation->on(InvitationBlock::ADDRESSES_CHANGED, this, [this](bool valid) {
        _btnOk->setEnabled(_invitation->noAddressTyped() ? !_inviteUserCheckBox->selected() : valid);
    });

    _btnOk = add<Button>(_buttonLabel);
    _btnOk->on(MouseEvent::CLICK, this, [this] { confirm(false); });
    // The rows of existing users are ticked with the pointer. Tab leads from the address to the button, with Shift too,
    // also while it may not be pressed.
    setTabOrder({_input, _createCalendarCheckbox, _inviteUserCheckBox, _invitation->addressField(), _btnOk});
    _invitation->addressField()->on(KeyboardEvent::KEY_DOWN, this, [this](const KeyboardEvent& event) {
        if (event.keyCode == Keyboard::TAB)
            Stage::instance().setFocus(_btnOk);
    });
    buildControls();
    applyInviteState();
}

void PlaceAddForm::draw() {
    _input->setPosition(MARGIN, MARGIN);
    _input->setSize(_width - 2 * MARGIN, NAME_HEIGHT);
    _createCalendarCheckbox->setPosition(MARGIN, calendarBoxY());
    _inviteUserCheckBox->setPosition(MARGIN, inviteBoxY());
    const double blockY = inviteBoxY() + BLOCK_GAP;
    _invitation->setPosition(MARGIN, blockY);
    _invitation->setSize(_width - 2 * MARGIN,
                         std::max(0.0, _height - blockY - DefaultSizes::FORM_BUTTON_HEIGHT - 2 * MARGIN));
    _btnOk->setSize(BUTTON_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
    _btnOk->setPosition(std::round((_width - BUTTON_WIDTH) / 2), _height - MARGIN - DefaultSizes::FORM_BUTTON_HEIGHT);
}

double PlaceAddForm::calendarBoxY() const {
    return CALENDAR_BOX_Y;
}

void PlaceAddForm::clearInput() {
    _input->setText("");
}

void PlaceAddForm::reset() {
    _inviteUserCheckBox->setSelected(false);
    applyInviteState();
}

void PlaceAddForm::applyInviteState() {
    const bool ticked = _inviteUserCheckBox->selected();
    _btnOk->setEnabled(!ticked);
    _invitation->setVisible(ticked);
    setSize(DEFAULT_WIDTH, ticked ? expandedHeight() : collapsedHeight());
    dispatchEvent(WindowEvent::RESIZE_WINDOW);
    if (ticked)
        WindowManager::updateDisplay();
}

void PlaceAddForm::fillInvitations(const Ref<Account>& account, UserRole role) {
    _invitation->fill(account, role);
    if (_inviteUserCheckBox->selected())
        applyInviteState();
}

void PlaceAddForm::onEnter(TextInputEvent&) {
    confirm(true);
}

void PlaceAddForm::confirm(bool fromEnter) {
    const std::string name = _input->text();
    if (isBlankName(name)) {
        _input->setText("");
        return _input->setFocus();
    }
    const bool testAddresses = fromEnter ? checksAddressesOnEnter() : false;
    if (testAddresses && _inviteUserCheckBox->selected() && !_invitation->checkMails(Ref<Container>(this)))
        return;
    Stage::instance().setFocus(nullptr);
    sendCreation(name);
}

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
    DataManager::syncUser(user, DataBase::getAccount(accountId.toId()));
    Messenger::dispatchEvent(UserManagmentEvent::USER_ADDED, ManagedUser{user});
}

void PlaceAddForm::refuse(const AMFResult& answer) {
    AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    dispatchEvent(Event::CLOSE);
}

} // namespace qb
