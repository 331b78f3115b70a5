/*
 * Keeps a contact tab's rows and the unread count on its title in step. Adding a user's row puts a
 * handler on his "message" flag, and each notice makes `itemMessageHandler` count the rows afresh
 * and pass the sum to the title button, which decides whether to show it. Opening hides the count,
 * and closing recounts before showing it.
 */
#include "features/messenger/contacts/contact_list_tab.h"

#include "features/messenger/contacts/contact_list_tab_title_button.h"
#include "features/messenger/rows/conference_renderer.h"
#include "features/messenger/rows/contact_list_renderer.h"
#include "features/messenger/rows/group_chat_renderer.h"
#include "model/users/user.h"
#include "ui/controls/accordion/tab_list.h"
#include "ui/controls/lists/list_item.h"

namespace qb {
namespace {

constexpr double TITLE_INSET = 1;

} // namespace

void ContactListTab::initButton() {
    _button = add<ContactListTabTitleButton>();
    _button->setPosition(TITLE_INSET, TITLE_INSET);
    _button->setHeight(TITLE_HEIGHT - 2 * TITLE_INSET);
    _button->setEnabled(false);
}

Ref<ContactListTabTitleButton> ContactListTab::titleButton() const {
    return _button.as<ContactListTabTitleButton>();
}

const std::vector<Ref<IListRenderer>>& ContactListTab::rows() const {
    return _list->items();
}

Value ContactListTab::entryOf(const Ref<IListRenderer>& row) {
    if (const auto user = row.as<ContactListRenderer>())
        return Value(user->user());
    if (const auto group = row.as<GroupChatRenderer>())
        return Value(group->groupChat());
    if (const auto conference = row.as<ConferenceRenderer>())
        return Value(conference->conference());
    // A row of another kind yields an empty value, which callers read as no user.
    return {};
}

Ref<IListRenderer> ContactListTab::addEntry(const ListItem& item) {
    const Ref<IListRenderer> row = _list->addItem(item);
    rowsChanged();
    if (const Ref<User> user = item.data.as<User>()) {
        user->addHandler(this, &ContactListTab::itemMessageHandler, "message");
        itemMessageHandler();
    }
    return row;
}

void ContactListTab::removeItem(const Ref<IListRenderer>& row) {
    const Ref<User> user = entryOf(row).as<User>();
    Tab::removeItem(row);
    if (!user)
        return;
    // Another row may still show the same user.
    const bool stillListed =
        std::ranges::any_of(rows(), [&](const Ref<IListRenderer>& other) { return entryOf(other).as<User>() == user; });
    // The handlers belong to the tab and the user, not to a row; dropping them while another row
    // shows him would end the updates for that row.
    if (!stillListed)
        user->removeHandlers(this);
    itemMessageHandler();
}

void ContactListTab::removeAll() {
    titleButton()->setMessages(0);
    // Handlers go before the base class clears the tab, since the users are found through the
    // rows.
    for (const Ref<IListRenderer>& row : rows())
        if (const Ref<User> user = entryOf(row).as<User>())
            user->removeHandlers(this);
    Tab::removeAll();
}

void ContactListTab::open() {
    if (!_opened)
        titleButton()->hideMessages();
    Tab::open();
}

void ContactListTab::close(const Callback<>& onClosed) {
    if (_opened) {
        // The recount must come first, because `showMessages` adds the extra unread to the stored
        // number: 2 users and 1 extra give 3.
        itemMessageHandler();
        titleButton()->showMessages();
    }
    Tab::close(onClosed);
}

void ContactListTab::itemMessageHandler() {
    unsigned unread = 0;
    // Counts rows, not messages: a user with several unread messages adds one.
    for (const Ref<IListRenderer>& row : rows())
        if (const Ref<User> user = entryOf(row).as<User>(); user && user->message())
            ++unread;
    titleButton()->setMessages(unread);
}

} // namespace qb
