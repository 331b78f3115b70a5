#pragma once

#include "base/value.h"
#include "model/fwd.h"
#include "ui/controls/accordion/tab.h"

namespace qb {

class ContactListTabTitleButton;
struct ListItem;

/// A tab of the contact list. While closed, its title counts the rows whose users have unread messages.
class ContactListTab : public Tab {
public:
    /// Makes the row from the item with the list's row maker, and watches a user entry's unread flag.
    Ref<IListRenderer> addEntry(const ListItem& item);
    void removeItem(const Ref<IListRenderer>& row) override;
    void removeAll() override;
    void open() override;
    void close(const Callback<>& onClosed = {}) override;

    Ref<ContactListTabTitleButton> titleButton() const;
    /// The rows in order, with their entries.
    const std::vector<Ref<IListRenderer>>& rows() const;
    /// The entry of a row: the user, the group, or the conference.
    static Value entryOf(const Ref<IListRenderer>& row);

protected:
    void initButton() override;

private:
    void itemMessageHandler();
};

} // namespace qb
