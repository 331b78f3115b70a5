/*
 * Adds a name field to the pick dialog as its header, and supplies the wording and reset for
 * creating a group. Enter in the field takes the same path as the main button, through pressMain.
 */
#include "features/messenger/dialogs/create_group_dialog.h"

#include "features/messenger/contacts/contact_list.h"
#include "platform/display/display_event.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_input_event.h"

namespace qb {
namespace {

constexpr double INPUT_HEIGHT = 30;
constexpr double INPUT_INSET = 30;
constexpr int NAME_SIZE = 16;
// The doubled backslash puts a single one in the string, which marks the hyphen after it as a
// plain character rather than a range such as A-Z.
constexpr const char* NAME_CHARACTERS = "A-Za-z0-9 @\\-._*+$%&#!,?";

} // namespace

void CreateGroupDialog::build() {
    // Made before the base class builds, because header() hands out this field and would return
    // null if the base asked for it earlier.
    _name = make<TextInput>(AppFontNames::ARIAL, NAME_SIZE);
    _name->setSize(WIDTH - INPUT_INSET, INPUT_HEIGHT);
    PickDialog::build();
    _name->setName("groupName");
    _name->setPromt("Type group name");
    _name->input()->setRestrict(NAME_CHARACTERS);
    // The name is what the user gives first; Enter then creates the group as the main button would.
    _name->input()->on(DisplayEvent::ADDED_TO_STAGE, _name.get(), &TextInput::setFocus);
    _name->on(TextInputEvent::ENTER, this, &CreateGroupDialog::pressMain);
}

PickDialog::Wording CreateGroupDialog::wording() const {
    return {"Select users to create group", "0 users selected for group", "group", "Add users"};
}

Ref<DisplayObject> CreateGroupDialog::header() const {
    return _name;
}

const std::string& CreateGroupDialog::groupName() const {
    return _name->text();
}

void CreateGroupDialog::focusName() {
    _name->setFocus();
}

void CreateGroupDialog::resetDeleteMode() {
    PickDialog::resetDeleteMode();
    // The dialog may have no list yet, and the list may have no such button, so both are checked
    // before the toggle is touched.
    if (contactList() && contactList()->btnCreateGroup())
        contactList()->btnCreateGroup()->setToggled(false);
}

} // namespace qb
