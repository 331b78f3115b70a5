#include "features/settings/profile_form.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/settings/cloud_links_view.h"
#include "features/settings/logos/account_logo_column.h"
#include "features/settings/picture_square.h"
#include "features/settings/user_picture_view.h"
#include "features/sync/data_manager.h"
#include "model/data_base.h"
#include "model/settings/local_so.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input_form_item.h"
#include "ui/controls/pickers/color_picker.h"
#include "ui/core/app_colors.h"
#include "ui/core/v_box.h"
#include "ui/windows/alert.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double FIELD_WIDTH = 200;
constexpr double FIELD_GAP = 20;
constexpr double ROW_HEIGHT = 70;
constexpr double BUTTON_WIDTH = 80;
constexpr double SAVE_HEIGHT = 26;
constexpr double WIDTH = 600;
constexpr double HEIGHT = 400;
/// The row of pictures and links stands this far below the password row.
constexpr double BOTTOM_ROW_GAP = 20;
constexpr double SWATCH_SIDE = 100;
constexpr std::uint32_t RGB_BITS = 0xFFFFFF;
constexpr const char* PHONE_CHARACTERS = "+0-9 \\-().";

struct FieldSpec {
    const char* caption;
    std::string (*stored)(const User&);
};

/// The record of an answer, which the result converter has already made a `User`.
Ref<User> savedUser(const Value& data) {
    const Ref<User> user = data.as<User>();
    return user ? user : make<User>(data);
}

std::string none(const User&) {
    return {};
}

const std::array<FieldSpec, ProfileForm::FIELD_COUNT>& fieldSpecs() {
    static const std::array<FieldSpec, ProfileForm::FIELD_COUNT> fields{{
        {"First name", [](const User& user) { return user.firstname(); }},
        {"Last name", [](const User& user) { return user.lastname(); }},
        {"User name", [](const User& user) { return user.name(); }},
        {"Mobile phone", [](const User& user) { return user.mobilePhone; }},
        {"Office phone", [](const User& user) { return user.officePhone; }},
        {"Home phone", [](const User& user) { return user.homePhone; }},
        {"Old password", &none},
        {"New password", &none},
        {"Confirm new password", &none},
    }};
    return fields;
}

/// Only the space counts as nothing: a tab is content.
bool isBlank(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c == ' '; });
}

} // namespace

std::string ProfileForm::text(Field which) const {
    return _fields[which]->textInput()->text();
}

void ProfileForm::build() {
    Container::build();
    const Ref<User> user = UserInfo::user();
    for (int index = 0; index < FIELD_COUNT; ++index) {
        _fields[index] = add<TextInputFormItem>(fieldSpecs()[index].caption);
        _fields[index]->setWidth(FIELD_WIDTH);
        _fields[index]->textInput()->setText(fieldSpecs()[index].stored(*user));
    }
    for (const Field phone : {MOBILE_PHONE, OFFICE_PHONE, HOME_PHONE})
        _fields[phone]->textInput()->input()->setRestrict(PHONE_CHARACTERS);
    for (const Field secret : {OLD_PASS, NEW_PASS, CONFIRM_PASS})
        _fields[secret]->textInput()->setDisplayAsPassword(true);
    for (const Field name : {FIRST_NAME, LAST_NAME, NICK})
        _fields[name]->textInput()->on(Event::CHANGE, this, &ProfileForm::checkAllowSaveInfo);
    for (const Field phone : {MOBILE_PHONE, OFFICE_PHONE, HOME_PHONE})
        _fields[phone]->textInput()->on(Event::CHANGE, this, &ProfileForm::checkAllowSavePhone);
    for (const Field secret : {OLD_PASS, NEW_PASS, CONFIRM_PASS})
        _fields[secret]->textInput()->on(Event::CHANGE, this, &ProfileForm::checkAllowSavePass);

    for (int index = 0; index < FIELD_COUNT; ++index)
        _fields[index]->textInput()->input()->on(KeyboardEvent::KEY_DOWN, this, &ProfileForm::onFieldKey);

    _btnSaveInfo = addSaveButton();
    _btnSaveInfo->setName("saveInfo");
    _btnSaveInfo->on(MouseEvent::CLICK, this, &ProfileForm::saveInfo);
    _btnSavePhone = addSaveButton();
    _btnSavePhone->on(MouseEvent::CLICK, this, &ProfileForm::savePhone);
    _btnSavePass = addSaveButton();
    _btnSavePass->setName("savePassword");
    _btnSavePass->on(MouseEvent::CLICK, this, &ProfileForm::savePass);
    // Each row of three fields, then its "Save", which Tab passes over while it may not be pressed.
    std::vector<Ref<DisplayObject>> order;
    for (int index = 0; index < FIELD_COUNT; ++index) {
        order.push_back(_fields[index]);
        if (index % 3 == 2)
            order.push_back(std::array{_btnSaveInfo, _btnSavePhone, _btnSavePass}[index / 3]);
    }
    setTabOrder(order);
    _picture = add<UserPictureView>();
    if (DataBase::administersAnAccount())
        _logo = add<AccountLogoColumn>();
    buildColor();
    _linksRule = add<Shape>();
    _links = add<CloudLinksView>();
    setSize(WIDTH, HEIGHT);
}

// The hosting page's width goes to the gaps between the columns of the bottom row.
void ProfileForm::setVerticalGap(unsigned gap, unsigned width) {
    _columnGap = std::max(gap, LEAST_COLUMN_GAP);
    if (_logo)
        _logo->chooseAccount();
    setSize(width, _height);
}

void ProfileForm::buildColor() {
    _color = make<ColorPicker>();
    _color->setName("userColor");
    _color->setSize(SWATCH_SIDE, SWATCH_SIDE);
    _color->setColor(UserInfo::user()->color());
    _color->on(Event::CHANGE, this, &ProfileForm::onColorChosen);
    // The swatch stands with its captions as the pictures beside it do.
    _colorColumn = tapToChangeColumn("User color", _color);
    addChild(_colorColumn);
}

// Shown at once; a refusal puts the earlier colour back everywhere.
void ProfileForm::onColorChosen() {
    const Ref<User> user = UserInfo::user();
    const Color previous = user->color();
    for (const Ref<User>& own : DataBase::ownRecords())
        own->setColor(_color->color());
    DataManager::changeResponderData(user);
    amfService().addRequest(AMFServiceMethod::CHANGE_COLOR,
                            {this, [this, previous](const AMFResult& answer) { onColorAnswer(answer, previous); }}, {},
                            static_cast<double>(_color->color() & RGB_BITS));
}

void ProfileForm::onColorAnswer(const AMFResult& answer, Color previous) {
    if (answer.ok())
        return;
    AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    const Ref<User> user = UserInfo::user();
    if (!user)
        return;
    for (const Ref<User>& own : DataBase::ownRecords())
        own->setColor(previous);
    DataManager::changeResponderData(user);
    if (_color)
        _color->setColor(previous);
}

Ref<Button> ProfileForm::addSaveButton() {
    const auto button = add<Button>("Save");
    button->setSize(BUTTON_WIDTH, SAVE_HEIGHT);
    button->setEnabled(false);
    return button;
}

// The stored values are read at each comparison, so that after a save the new ones count.
void ProfileForm::checkAllowSaveInfo() {
    const Ref<User> user = UserInfo::user();
    bool anyBlank = false;
    bool anyChanged = false;
    for (const Field name : {FIRST_NAME, LAST_NAME, NICK}) {
        anyBlank = anyBlank || isBlank(text(name));
        anyChanged = anyChanged || text(name) != fieldSpecs()[name].stored(*user);
    }
    _btnSaveInfo->setEnabled(!anyBlank && anyChanged);
}

void ProfileForm::checkAllowSavePhone() {
    const Ref<User> user = UserInfo::user();
    _btnSavePhone->setEnabled(std::ranges::any_of(std::array{MOBILE_PHONE, OFFICE_PHONE, HOME_PHONE}, [&](Field phone) {
        return text(phone) != fieldSpecs()[phone].stored(*user);
    }));
}

void ProfileForm::checkAllowSavePass() {
    _btnSavePass->setEnabled(!isBlank(text(OLD_PASS)) && !isBlank(text(NEW_PASS)) &&
                             text(NEW_PASS) == text(CONFIRM_PASS));
}

// Tab, with Shift too, Enter and the soft keyboard's next key lead on from a field as Tab does along the chain. From
// the last field, while its "Save" may not be pressed, they lead nowhere and the focus stays.
void ProfileForm::onFieldKey(KeyboardEvent& event) {
    const bool tab = event.keyCode == Keyboard::TAB && !event.shiftKey;
    if (event.keyCode != Keyboard::TAB && event.keyCode != Keyboard::ENTER && event.keyCode != Keyboard::NEXT)
        return;
    if (_fields[CONFIRM_PASS]->contains(event.target<DisplayObject>()) && !_btnSavePass->enabled())
        return event.preventDefault();
    if (!tab)
        Stage::instance().focusNext();
}

void ProfileForm::saveInfo() {
    if (!_btnSaveInfo->enabled())
        return;
    amfService().addRequest(AMFServiceMethod::CHANGE_INFO, {this, &ProfileForm::onInfoSaved}, {}, text(NICK),
                            text(FIRST_NAME), text(LAST_NAME));
}

void ProfileForm::onInfoSaved(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    const Ref<User> saved = savedUser(answer.data);
    for (const Ref<User>& own : DataBase::ownRecords()) {
        own->setName(saved->name());
        own->setFirstname(saved->firstname());
        own->setLastname(saved->lastname());
    }
    if (_btnSaveInfo)
        _btnSaveInfo->setEnabled(false);
    DataManager::changeResponderData(UserInfo::user());
}

void ProfileForm::savePhone() {
    if (!_btnSavePhone->enabled())
        return;
    amfService().addRequest(AMFServiceMethod::CHANGE_PHONE, {this, &ProfileForm::onPhoneSaved}, {}, text(MOBILE_PHONE),
                            text(OFFICE_PHONE), text(HOME_PHONE), "");
}

void ProfileForm::onPhoneSaved(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    const Ref<User> saved = savedUser(answer.data);
    for (const Ref<User>& own : DataBase::ownRecords()) {
        own->mobilePhone = saved->mobilePhone;
        own->officePhone = saved->officePhone;
        own->homePhone = saved->homePhone;
    }
    if (_btnSavePhone)
        _btnSavePhone->setEnabled(false);
}

void ProfileForm::savePass() {
    if (!_btnSavePass->enabled())
        return;
    amfService().addRequest(AMFServiceMethod::CHANGE_PASSWORD, {this, &ProfileForm::onPassSaved}, {}, text(OLD_PASS),
                            text(NEW_PASS));
}

void ProfileForm::onPassSaved(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    if (const std::optional<LocalSO::Login> login = LocalSO::login(); login && login->keepLogin)
        LocalSO::rememberPassword(text(NEW_PASS));
    for (const Field secret : {OLD_PASS, NEW_PASS, CONFIRM_PASS})
        _fields[secret]->textInput()->setText("");
    _btnSavePass->setEnabled(false);
    Alert::show("Your password has been changed.");
}

void ProfileForm::draw() {
    for (int index = 0; index < FIELD_COUNT; ++index)
        _fields[index]->setPosition((FIELD_WIDTH + FIELD_GAP) * (index % 3), ROW_HEIGHT * (index / 3));
    const std::array<Ref<Button>, 3> buttons{_btnSaveInfo, _btnSavePhone, _btnSavePass};
    for (std::size_t row = 0; row < buttons.size(); ++row) {
        const Ref<TextInputFormItem>& last = _fields[row * 3 + 2];
        // Level with the bottom of the row's inputs: the item's height leaves room beneath them.
        const Ref<TextInputWithErrorMessage>& input = last->textInput();
        buttons[row]->setPosition(last->x() + FIELD_WIDTH + FIELD_GAP,
                                  last->y() + input->y() + input->height() - SAVE_HEIGHT);
    }
    layOutBottomRow(buttons.back()->y() + SAVE_HEIGHT + BOTTOM_ROW_GAP);
}

// The picture, the logo when there is one and the colour, then a rule and the cloud links, all a gap apart.
void ProfileForm::layOutBottomRow(double top) {
    double x = 0;
    for (const Ref<Sprite>& column : {Ref<Sprite>(_picture), Ref<Sprite>(_logo), _colorColumn}) {
        if (!column)
            continue;
        column->setPosition(x, top);
        x += UserPictureView::SIDE + _columnGap;
    }
    const double ruleHeight = std::max(_colorColumn->height(), _links->height());
    _linksRule->graphics().clear().beginFill(AppColors::LINE).drawRect(0, 0, 1, ruleHeight);
    _linksRule->setPosition(std::round(x - _columnGap / 2.0), top);
    _links->setPosition(x, top);
}

void ProfileForm::close() {
    for (const Ref<TextInputFormItem>& field : _fields)
        field->textInput()->off(this);
    for (const Ref<Button>& button : {_btnSaveInfo, _btnSavePhone, _btnSavePass})
        button->off(this);
    if (_color) {
        _color->off(this);
        _color->remove();
        _color = nullptr;
    }
    if (_picture)
        _picture->close();
    if (_links)
        _links->close();
    if (_logo)
        _logo->close();
}

} // namespace qb
