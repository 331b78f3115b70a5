#include "features/messenger/dialogs/create_group_dialog.h"

#include "base/numbers.h"
#include "base/text.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "model/events/contact_list_event.h"
#include "model/users/user.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr Size CONTENT{400, 250};
constexpr Size BUTTON{150, 50};
constexpr double INPUT_HEIGHT = 30;
constexpr double INPUT_INSET = 30;
constexpr double GAP = 10;
constexpr int NAME_SIZE = 16;
constexpr Color COUNT_COLOR = 0xD2D2D2;
constexpr const char* NAME_CHARACTERS = "A-Za-z0-9 @\\-._*+$%&#!,?";

std::string countText(std::size_t count) {
    return count == 1 ? "1 user selected for group" : concat(count, " users selected for group");
}

} // namespace

void CreateGroupDialog::build() {
    DataContainer::build();
    setSize(CONTENT.width, CONTENT.height);
    _name = add<TextInput>(AppFontNames::ARIAL, NAME_SIZE);
    _name->setName("groupName");
    _name->setPromt("Type group name");
    _name->input()->setRestrict(NAME_CHARACTERS);
    _count = add<TextField>(AppFontNames::ARIAL, 12, COUNT_COLOR);
    _count->setText(countText(0));
    _add = add<Button>("Add users");
    _cancel = add<Button>("Cancel");
    _add->on(MouseEvent::CLICK, this, [this] {
        _captured = tickedUsers();
        dispatchEvent(ADD_USER_TO_GROUP);
    });
    _cancel->on(MouseEvent::CLICK, this, [this] { dispatchEvent(CLOSE); });

    const double inputWidth = CONTENT.width - INPUT_INSET;
    const double height = INPUT_HEIGHT + _count->height() + 2 * BUTTON.height + 3 * GAP;
    double y = roundHalfUp((CONTENT.height - height) / 2);
    _name->setSize(inputWidth, INPUT_HEIGHT);
    _name->setPosition(roundHalfUp((CONTENT.width - inputWidth) / 2), y);
    y += INPUT_HEIGHT + GAP;
    _count->setY(y);
    y += _count->height() + GAP;
    for (const Ref<Button>& button : {_add, _cancel}) {
        button->setSize(BUTTON.width, BUTTON.height);
        button->setPosition(roundHalfUp((CONTENT.width - BUTTON.width) / 2), y);
        y += BUTTON.height + GAP;
    }
    countTicks();
}

void CreateGroupDialog::setContactList(const Ref<ContactList>& list) {
    if (_list)
        _list->off(this);
    _list = list;
    _list->setCurrentMode(ContactListViewMode::CREATE_GROUP);
    _list->on(ContactListEvent::CHANGE_SELECTED_USERS_LIST, this, &CreateGroupDialog::countTicks);
    countTicks();
}

Users CreateGroupDialog::selectedUsers() {
    if (!_captured)
        _captured = tickedUsers();
    return *_captured;
}

const std::string& CreateGroupDialog::groupName() const {
    return _name->text();
}

void CreateGroupDialog::resetDeleteMode() {
    if (!_list)
        return;
    _list->off(this);
    _list->setCurrentMode(ContactListViewMode::NORMAL);
    _list->btnCreateGroup()->setToggled(false);
}

// The user rows of the users tab that are ticked, in list order.
Users CreateGroupDialog::tickedUsers() const {
    Users users;
    if (!_list || !_list->tabWorkers())
        return users;
    for (const Ref<IListRenderer>& row : _list->tabWorkers()->rows())
        if (const Ref<User> user = ContactListTab::entryOf(row).as<User>(); user && row->selected())
            users.push_back(user);
    return users;
}

void CreateGroupDialog::countTicks() {
    if (!_count)
        return;
    _count->setText(countText(tickedUsers().size()));
    _count->setX(roundHalfUp((CONTENT.width - _count->width()) / 2));
}

} // namespace qb
