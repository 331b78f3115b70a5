#include "features/navigator/forms/invitation_block.h"

#include "base/lists.h"
#include "features/navigator/forms/form_label.h"
#include "features/signin/email_pattern.h"
#include "model/places/account.h"
#include "model/users/user.h"
#include "model/utils/string_utils.h"
#include "platform/display/shape.h"
#include "ui/controls/combos/combo_box_utils.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/controls/lists/existing_user_check_renderer.h"
#include "ui/core/app_times.h"
#include "ui/core/text_field.h"
#include "ui/windows/baloon.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double LIST_HEIGHT = 250;
constexpr double ROW_HEIGHT = 26;
constexpr double LABEL_WIDTH = 60;
constexpr double FIELD_HEIGHT = 22;
constexpr double BAR_WIDTH = 3;
constexpr double GAP = 8;
constexpr double DIVIDER_LINE = 50;
constexpr double DIVIDER_GAP = 10;

} // namespace

InvitationBlock::InvitationBlock(std::string placeWord) : _placeWord(std::move(placeWord)) {}

bool InvitationBlock::containsAddress(std::string_view text) {
    return isEmail(text);
}

void InvitationBlock::build() {
    Container::build();
    _existingUsersList = add<ComplexList>();
    _existingUsersList->setAllowMultipleSelection(true);
    _divider = addFormLabel(*this, concat("Invite new users to this ", _placeWord));
    _dividerLines = add<Shape>();
    _groupLabel = addFormLabel(*this, "Group");
    _cmbGroup = add<ComboBoxOf<Id>>();
    _roleLabel = addFormLabel(*this, "Role");
    _cmbRole = add<ComboBoxOf<UserRole>>();
    _inputEmail = add<TextInput>();
    _inputEmail->setPromt("Type email addresses here");
    _inputEmail->on(Event::CHANGE, this, &InvitationBlock::onAddressChanged);
    _validEmailBar = add<Shape>();
    _validEmailBar->graphics().beginFill(AppColors::WARNING).drawRect(0, 0, BAR_WIDTH, FIELD_HEIGHT);
    _validEmailBar->setVisible(false);
}

void InvitationBlock::draw() {
    double y = 0;
    _existingUsersList->setVisible(hasUsers());
    _divider->setVisible(hasUsers());
    _dividerLines->setVisible(hasUsers());
    if (hasUsers()) {
        _existingUsersList->setSize(_width, LIST_HEIGHT);
        y += LIST_HEIGHT + GAP;
        _divider->setPosition(std::round((_width - _divider->width()) / 2), y);
        drawDividerLines();
        y += ROW_HEIGHT;
    }
    const double fieldWidth = _width - LABEL_WIDTH;
    for (const auto& [label, field] :
         {std::pair<Ref<TextField>, Ref<Container>>{_groupLabel, _cmbGroup}, {_roleLabel, _cmbRole}}) {
        label->setPosition(0, y + 3);
        field->setPosition(LABEL_WIDTH, y);
        field->setSize(fieldWidth, FIELD_HEIGHT);
        y += ROW_HEIGHT + GAP;
    }
    _inputEmail->setPosition(0, y);
    _inputEmail->setSize(_width, FIELD_HEIGHT);
    _validEmailBar->setPosition(0, y);
}

void InvitationBlock::drawDividerLines() {
    const double middle = std::round(_divider->y() + _divider->height() / 2) + 0.5;
    const double left = _divider->x() - DIVIDER_GAP;
    const double right = _divider->x() + _divider->width() + DIVIDER_GAP;
    _dividerLines->graphics()
        .clear()
        .lineStyle(1, AppColors::GRAY_8)
        .moveTo(left - DIVIDER_LINE, middle)
        .lineTo(left, middle)
        .moveTo(right, middle)
        .lineTo(right + DIVIDER_LINE, middle);
}

// The form's own account decides, so that the list is right after start-up and never shows another account's users.
void InvitationBlock::fill(const Ref<Account>& account, UserRole role) {
    _existingUsersList->removeAll();
    _cmbGroup->removeAll();
    _cmbRole->removeAll();
    if (!account)
        return invalidate();
    for (const Ref<ExistingUserCheckRenderer>& row : ExistingUserCheckRenderer::byEmail(account->users)) {
        row->on(Event::SELECT, this, &InvitationBlock::onRowTicked);
        _existingUsersList->addRow(row);
    }
    for (const AccountGroup& group : account->groups)
        _cmbGroup->addItem(group.name, group.id);
    if (_cmbGroup->length() > 0)
        _cmbGroup->setSelectedIndex(0);
    ComboBoxUtils::fillInvitedRoles(*_cmbRole, role);
    invalidate();
}

bool InvitationBlock::hasUsers() const {
    return !_existingUsersList->items().empty();
}

bool InvitationBlock::noAddressTyped() const {
    return _inputEmail->text().empty();
}

void InvitationBlock::onRowTicked() {
    const bool anyTicked =
        std::ranges::any_of(_existingUsersList->items(), [](const auto& row) { return row->selected(); });
    dispatchEvent(USERS_TICKED, anyTicked);
}

void InvitationBlock::onAddressChanged() {
    const bool valid = containsAddress(_inputEmail->text());
    _validEmailBar->setVisible(!noAddressTyped() && !valid);
    dispatchEvent(ADDRESSES_CHANGED, valid);
}

std::vector<std::string> InvitationBlock::typedAddresses() const {
    std::vector<std::string> entries;
    for (std::string& entry : split(StringUtils::addSemicolonToString(_inputEmail->text()), ";"))
        if (!entry.empty())
            entries.push_back(std::move(entry));
    return entries;
}

bool InvitationBlock::checkMails(const Ref<Container>& owner) {
    const std::string normalised = StringUtils::addSemicolonToString(_inputEmail->text());
    _inputEmail->setText(normalised);
    std::size_t start = 0;
    for (const std::string& entry : split(normalised, ";")) {
        const bool whole = isEmail(entry);
        if (!whole) {
            _inputEmail->input()->setSelection(static_cast<int>(start), static_cast<int>(start + entry.size()));
            const auto balloon = make<Baloon>(escaped("Email is invalid ' ") + RichText::fromTrustedMarkup("<b>") +
                                                  escaped(entry) + RichText::fromTrustedMarkup("'</b>"),
                                              AppTimes::BALLOON_MS);
            owner->addChild(balloon);
            balloon->setPosition(std::round((owner->width() - balloon->width()) / 2),
                                 std::round((owner->height() - balloon->height()) / 2));
            return false;
        }
        start += entry.size() + 1;
    }
    return true;
}

std::vector<std::string> InvitationBlock::addresses() const {
    std::vector<std::string> all;
    for (const auto& row : _existingUsersList->items())
        if (row->selected())
            all.push_back(row.as<ListRenderer>()->data().text());
    std::ranges::copy(typedAddresses(), std::back_inserter(all));
    return all;
}

Id InvitationBlock::groupId() const {
    return _cmbGroup->selectedItem().value_or(0);
}

UserRole InvitationBlock::role() const {
    return _cmbRole->selectedItem().value_or(UserRole::USER);
}

} // namespace qb
