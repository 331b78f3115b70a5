#pragma once

#include "ui/controls/accordion/tab_title_button.h"

namespace qb {

class IconMessage;

/// The title of a contact-list tab, which shows the count of unread conversations while its tab is closed.
class ContactListTabTitleButton : public TabTitleButton {
public:
    unsigned messages() const { return _messages; }
    void setMessages(unsigned count);
    /// From now on the count shows; the USERS title adds the unread conference and chat groups.
    void showMessages();
    /// The count is hidden and reset.
    void hideMessages();

    /// What the USERS title adds on closing, beyond its users; set by the contact list.
    std::function<unsigned()> extraUnread;

protected:
    void draw() override;

private:
    void showMark();
    void removeMark();

    unsigned _messages = 0;
    Ref<IconMessage> _iconMessage;
    Ref<TextField> _txtMessages;
    bool _isShowMessage = false;
};

} // namespace qb
