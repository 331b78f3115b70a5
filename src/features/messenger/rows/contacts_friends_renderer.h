#pragma once

#include "features/messenger/rows/contact_list_renderer.h"

namespace qb {

/// A friend's row in the FRIENDS tab, with the marker of the unfriending mode.
class ContactsFriendsRenderer : public ContactListRenderer {
public:
    using ContactListRenderer::ContactListRenderer;

protected:
    std::optional<RowMarker::Kind> markerFor(ContactListViewMode mode) const override;
};

} // namespace qb
