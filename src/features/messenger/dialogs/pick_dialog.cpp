#include "features/messenger/dialogs/pick_dialog.h"

#include "base/text.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/rows/contact_list_renderer.h"
#include "model/events/contact_list_event.h"
#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/accordion/tab_list.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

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
    _count = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    _count->setName("pickCount");
    _main = make<Button>(wording().button);
    _cancel = make<Button>("Cancel");
    for (const Ref<Button>& button : {_main, _cancel})
        button->setSize(BUTTON.width, BUTTON.height);
    _main->on(MouseEvent::CLICK, this, &PickDialog::pressMain);
    _cancel->on(MouseEvent::CLICK, this, [this] { dispatchEvent(Event::CLOSE); });

    // The header, the count and the buttons stand in the middle of the dialog, each centred across it, and the count
    // that changes its text stays so.
    std::vector<Ref<DisplayObject>> elements{make<EmptySpace>()};
    if (const Ref<DisplayObject> above = header())
        elements.push_back(above);
    elements.insert(elements.end(), {_count, _main, _cancel, make<EmptySpace>()});
    const auto column = add<VBox>();
    column->setWholePixels(true);
    column->setAlign(LayoutTypes::CENTER);
    column->setGap(GAP);
    column->setElements(std::move(elements));
    column->setSize(WIDTH, HEIGHT);
    applyWording();
    declareTabOrder();
}

// The rows that the user picks from lie in the contact list, outside the dialog's window: Tab leads from what the
// dialog asks first through them to its buttons, and round again within the dialog.
void PickDialog::declareTabOrder() {
    if (!_main || !_list || !_list->tabWorkers())
        return;
    std::vector<Ref<DisplayObject>> order;
    if (const Ref<DisplayObject> above = header())
        order.push_back(above);
    order.insert(order.end(), {_list->tabWorkers()->list(), _main, _cancel});
    setTabOrder(order);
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
    declareTabOrder();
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
}

} // namespace qb
