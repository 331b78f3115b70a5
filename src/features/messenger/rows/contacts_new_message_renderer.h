#pragma once

#include "features/messenger/rows/contact_list_renderer.h"

namespace qb {

/// A row of the NEW MESSAGES tab. Selecting it only takes its mark away: the user's unread flag stays, and so does the
/// caption's weight. It shows no call mark.
class ContactsNewMessageRenderer : public ContactListRenderer {
public:
    using ContactListRenderer::ContactListRenderer;

    void setSelected(bool selected) override;

protected:
    void refreshCallMarks() override {}
};

} // namespace qb
