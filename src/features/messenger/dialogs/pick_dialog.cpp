#include "features/messenger/dialogs/pick_dialog.h"

#include "base/numbers.h"
#include "base/text.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/rows/contact_list_renderer.h"
#include "model/events/contact_list_event.h"
#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr Size BUTTON{150, 50};

std::string countText(std::size_t count, const std::string& word) {
    return count == 1 ? "1 user selected for " + word : concat(count, " users selected for ", word);
}

} // namespace

void PickDialog::build() {
    DataContainer::build();
    setSize(WIDTH, HEIGHT);
    _count = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    _count->setName("pickCount");
    _main = add<Button>(wording().button);
    _cancel = add<Button>("Cancel");
    _main->on(MouseEvent::CLICK, this, &PickDialog::pressMain);
    _cancel->on(MouseEvent::CLICK, this, [this] { dispatchEvent(Event::CLOSE); });
    applyWording();
}

void PickDialog::pressMain() {
    finishClicks();
    _captured = tickedEntries();
    announceChoice();
}

void PickDialog::applyWording() {
    if (!_count)
        return;
    _main->setLabel(wording().button);
    countTicks();
    layout();
}

void PickDialog::layout() {
    const double header = headerHeight();
    const double height = (header > 0 ? header + GAP : 0) + _count->height() + 2 * BUTTON.height + 2 * GAP;
    double y = roundHalfUp((HEIGHT - height) / 2);
    if (header > 0) {
        placeHeader(y);
        y += header + GAP;
    }
    _count->setPosition(roundHalfUp((WIDTH - _count->width()) / 2), y);
    y += _count->height() + GAP;
    for (const Ref<Button>& button : {_main, _cancel}) {
        button->setSize(BUTTON.width, BUTTON.height);
        button->setPosition(roundHalfUp((WIDTH - BUTTON.width) / 2), y);
        y += BUTTON.height + GAP;
    }
}

void PickDialog::setContactList(const Ref<ContactList>& list) {
    if (_list)
        _list->off(this);
    _list = list;
    _ticked = false;
    _list->setCurrentMode(mode());
    _list->on(ContactListEvent::CHANGE_SELECTED_USERS_LIST, this, [this] {
        _ticked = true;
        countTicks();
    });
    countTicks();
}

std::vector<Value> PickDialog::selectedEntries() {
    if (!_captured)
        _captured = tickedEntries();
    return *_captured;
}

Users PickDialog::selectedUsers() {
    Users users;
    for (const Value& entry : selectedEntries())
        if (Ref<User> user = entry.as<User>())
            users.push_back(std::move(user));
    return users;
}

void PickDialog::resetDeleteMode() {
    if (!_list)
        return;
    _list->off(this);
    _list->setCurrentMode(ContactListViewMode::NORMAL);
}

// A row ticked a moment before the press counts, though it waits to tell a click from a double click.
void PickDialog::finishClicks() {
    if (!_list || !_list->tabWorkers())
        return;
    for (const Ref<IListRenderer>& row : _list->tabWorkers()->rows())
        if (const auto contact = row.as<ContactListRenderer>())
            contact->finishClick();
}

// The ticked rows of the users tab, in list order.
std::vector<Value> PickDialog::tickedEntries() const {
    std::vector<Value> entries;
    if (!_list || !_list->tabWorkers())
        return entries;
    for (const Ref<IListRenderer>& row : _list->tabWorkers()->rows()) {
        const Value entry = ContactListTab::entryOf(row);
        const bool counted = entry.as<User>() || (countsGroups() && entry.as<AbstractGroup>());
        if (counted && row->selected())
            entries.push_back(entry);
    }
    return entries;
}

void PickDialog::countTicks() {
    if (!_count)
        return;
    const Wording words = wording();
    _count->setText(_ticked ? countText(tickedEntries().size(), words.word) : words.firstLabel);
    _count->setX(roundHalfUp((WIDTH - _count->width()) / 2));
}

} // namespace qb
