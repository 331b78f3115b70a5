/*
 * Collects whom to invite into a new place: ticked rows of the account's users and typed
 * addresses, with one group and one role for them. `build` makes the controls, so it has to run
 * before `fill` loads an account into them. Ticks and typing go out as `USERS_TICKED` and
 * `ADDRESSES_CHANGED`. The getters check nothing themselves, so `checkMails` is to be asked before
 * the typed addresses are used.
 */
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
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/baloon.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double LIST_HEIGHT = 250;
constexpr double ROW_HEIGHT = 26;
constexpr double LABEL_WIDTH = 60;
/// The captions of the group and role stand this far below the top of their row.
constexpr double CAPTION_DROP = 3;
constexpr double FIELD_HEIGHT = 22;
constexpr double BAR_WIDTH = 3;
constexpr int GAP = 8;
constexpr double DIVIDER_LINE = 50;
constexpr double DIVIDER_GAP = 10;

/// A caption between two short lines through its middle, as wide as they reach.
class DividerCaption : public Container {
public:
    explicit DividerCaption(std::string text) : _text(std::move(text)) {}

protected:
    void build() override {
        Container::build();
        // The parts are placed from the left. For a caption 100 wide, the first line runs from 0
        // to 50, the caption from 60 to 160 and the second line from 170 to 220, which is also the
        // total width.
        const double margin = DIVIDER_LINE + DIVIDER_GAP;
        const auto caption = addFormLabel(*this, _text);
        caption->setX(margin);
        // The added half puts the one-pixel line inside a single row of pixels instead of across
        // two. A caption 15 high gives 8 + 0.5 = 8.5.
        const double middle = std::round(caption->height() / 2) + 0.5;
        const double right = margin + caption->width() + DIVIDER_GAP;
        add<Shape>()
            ->graphics()
            .lineStyle(1, AppColors::GRAY_8)
            .moveTo(0, middle)
            .lineTo(DIVIDER_LINE, middle)
            .moveTo(right, middle)
            .lineTo(right + DIVIDER_LINE, middle);
        setSize(right + DIVIDER_LINE, caption->height());
    }

private:
    std::string _text;
};

/// A row of a caption, `LABEL_WIDTH` wide, and a field that takes the rest.
Ref<HBox> captionedRow(const std::string& text, const Ref<Container>& field) {
    const auto row = make<HBox>();
    row->setHAlign(LayoutTypes::JUSTIFY);
    row->setFixedHeight(ROW_HEIGHT);
    addDroppedCaption(*row, text, CAPTION_DROP, LABEL_WIDTH);
    field->setHAlign(LayoutTypes::JUSTIFY);
    field->setFixedHeight(FIELD_HEIGHT);
    row->addChild(field);
    return row;
}

} // namespace

InvitationBlock::InvitationBlock(std::string placeWord) : _placeWord(std::move(placeWord)) {}

bool InvitationBlock::containsAddress(std::string_view text) {
    return isEmail(text);
}

void InvitationBlock::build() {
    Container::build();
    _existingUsersList = make<ComplexList>();
    _existingUsersList->setAllowMultipleSelection(true);
    _existingUsersList->setHAlign(LayoutTypes::JUSTIFY);
    _existingUsersList->setFixedHeight(LIST_HEIGHT);
    // Kept in a field, unlike the gaps between the rows below, because `draw` hides it together
    // with the list.
    _listGap = EmptySpace::getHSpace(GAP);
    // The caption centres between the lines to whole pixels, as the column centres it.
    _divider = make<DividerCaption>(concat("Invite new users to this ", _placeWord));
    _divider->setHAlign(LayoutTypes::CENTER);
    _divider->setFixedHeight(ROW_HEIGHT);
    _cmbGroup = make<ComboBoxOf<Id>>();
    _cmbRole = make<ComboBoxOf<UserRole>>();
    _inputEmail = make<TextInput>();
    _inputEmail->setPromt("Type email addresses here");
    _inputEmail->on(Event::CHANGE, this, &InvitationBlock::onAddressChanged);
    _inputEmail->setHAlign(LayoutTypes::JUSTIFY);
    _inputEmail->setFixedHeight(FIELD_HEIGHT);
    // The mark of a mistyped address lies over the field's left edge.
    _validEmailBar = _inputEmail->add<Shape>();
    _validEmailBar->graphics().beginFill(AppColors::WARNING).drawRect(0, 0, BAR_WIDTH, FIELD_HEIGHT);
    _validEmailBar->setVisible(false);

    _column = add<VBox>();
    _column->setWholePixels(true);
    _column->setElements({_existingUsersList, _listGap, _divider, captionedRow("Group", _cmbGroup),
                          EmptySpace::getHSpace(GAP), captionedRow("Role", _cmbRole), EmptySpace::getHSpace(GAP),
                          _inputEmail});
}

void InvitationBlock::draw() {
    // Without users to list, the fields stand at the top.
    for (const Ref<DisplayObject>& part :
         std::initializer_list<Ref<DisplayObject>>{_existingUsersList, _listGap, _divider})
        part->setVisible(hasUsers());
    _column->setSize(_width, _height);
}

// The form's own account decides, so that the list is right after start-up and never shows another account's users.
void InvitationBlock::fill(const Ref<Account>& account, UserRole role) {
    // Emptied before the account is looked at, so a null account shows no user, group or role of
    // the former one. Addresses already typed stay in the field.
    _existingUsersList->removeAll();
    _cmbGroup->removeAll();
    _cmbRole->removeAll();
    // A redraw is needed here too, since it is `draw` that hides the emptied list and its divider.
    if (!account)
        return invalidate();
    for (const Ref<ExistingUserCheckRenderer>& row : ExistingUserCheckRenderer::byEmail(account->users)) {
        row->on(Event::SELECT, this, &InvitationBlock::onRowTicked);
        _existingUsersList->addRow(row);
    }
    for (const AccountGroup& group : account->groups)
        _cmbGroup->addItem(group.name, group.id);
    // The first group is chosen beforehand, so `groupId` falls back to zero only where the account
    // has no groups.
    if (_cmbGroup->length() > 0)
        _cmbGroup->setSelectedIndex(0);
    // The caller's `role` decides what is offered: the forms pass the account's role for a new
    // workspace and the workspace's for a new project.
    ComboBoxUtils::fillInvitedRoles(*_cmbRole, role);
    invalidate();
}

// Counts rows whether ticked or not. The project form also picks its expanded height by this, so
// it has to be filled first.
bool InvitationBlock::hasUsers() const {
    return !_existingUsersList->items().empty();
}

// Looks at the raw text, so a single space already counts as typed.
bool InvitationBlock::noAddressTyped() const {
    return _inputEmail->text().empty();
}

void InvitationBlock::onRowTicked() {
    // The whole list is looked through, not just the row that changed: when one of two ticked rows
    // is unticked, the answer must still be true.
    const bool anyTicked =
        std::ranges::any_of(_existingUsersList->items(), [](const auto& row) { return row->selected(); });
    dispatchEvent(USERS_TICKED, anyTicked);
}

void InvitationBlock::onAddressChanged() {
    const bool valid = containsAddress(_inputEmail->text());
    // An empty field gets no mark. The event carries the bare result of the check, so a listener
    // that treats an empty field differently has to ask `noAddressTyped`.
    _validEmailBar->setVisible(!noAddressTyped() && !valid);
    dispatchEvent(ADDRESSES_CHANGED, valid);
}

std::vector<std::string> InvitationBlock::typedAddresses() const {
    std::vector<std::string> entries;
    // Works on a normalised copy and leaves the field as it is. Were that copy `a;;b`, the empty
    // middle piece would be dropped and two entries would remain.
    for (std::string& entry : split(StringUtils::addSemicolonToString(_inputEmail->text()), ";"))
        if (!entry.empty())
            entries.push_back(std::move(entry));
    return entries;
}

bool InvitationBlock::checkMails(const Ref<Container>& owner) {
    const std::string normalised = StringUtils::addSemicolonToString(_inputEmail->text());
    // Written back before the check, because the positions counted below refer to the normalised
    // text and would select the wrong characters in the old one.
    _inputEmail->setText(normalised);
    std::size_t start = 0;
    for (const std::string& entry : split(normalised, ";")) {
        const bool whole = isEmail(entry);
        if (!whole) {
            _inputEmail->input()->setSelection(static_cast<int>(start), static_cast<int>(start + entry.size()));
            // The typed entry is escaped, so that a `<` in it shows as a character and is not read
            // as markup. Only the fixed tags go in as markup.
            const auto balloon = make<Baloon>(escaped("Email is invalid ' ") + RichText::fromTrustedMarkup("<b>") +
                                                  escaped(entry) + RichText::fromTrustedMarkup("'</b>"),
                                              AppTimes::BALLOON_MS);
            owner->addChild(balloon);
            balloon->setPosition(std::round((owner->width() - balloon->width()) / 2),
                                 std::round((owner->height() - balloon->height()) / 2));
            // Stops at the first bad entry, so that one selection and one balloon show at a time.
            // Later entries are checked on the next call.
            return false;
        }
        // The extra one is the semicolon. After a first entry of 15 characters the second starts
        // at 16, and if it is wrong and 3 long, 16 to 19 is selected.
        start += entry.size() + 1;
    }
    return true;
}

// Ticked users come first, then the typed entries in their order. An address both ticked and typed
// is listed twice.
std::vector<std::string> InvitationBlock::addresses() const {
    std::vector<std::string> all;
    for (const auto& row : _existingUsersList->items())
        if (row->selected())
            all.push_back(row.as<ListRenderer>()->data().text());
    std::ranges::copy(typedAddresses(), std::back_inserter(all));
    return all;
}

// Zero stands for no selected group.
Id InvitationBlock::groupId() const {
    return _cmbGroup->selectedItem().value_or(0);
}

UserRole InvitationBlock::role() const {
    // Falls back to `USER` while nothing is selected, so the forms have a role to send in any
    // case.
    return _cmbRole->selectedItem().value_or(UserRole::USER);
}

} // namespace qb
