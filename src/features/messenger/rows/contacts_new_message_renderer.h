#pragma once

#include "features/messenger/rows/contact_list_renderer.h"

namespace qb {

/// A row of the NEW MESSAGES tab. Selecting it only takes its mark away: the user's unread flag stays, and so does the
/// caption's weight. It shows no call mark, and its leader mark follows only the changes of the leader.
class ContactsNewMessageRenderer : public ContactListRenderer {
public:
    using ContactListRenderer::ContactListRenderer;

    void setSelected(bool selected) override;

protected:
    void refreshCallMarks() override {}
    void onLeaderChange() override { rebuildLeaderMark(); }
};

} // namespace qb
