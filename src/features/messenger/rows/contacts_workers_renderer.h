#pragma once

#include "features/messenger/rows/contact_list_renderer.h"

namespace qb {

/// A user's row in the USERS tab, with the markers of the deleting, befriending and grouping modes.
class ContactsWorkersRenderer : public ContactListRenderer {
public:
    using ContactListRenderer::ContactListRenderer;

protected:
    std::optional<RowMarker::Kind> markerFor(ContactListViewMode mode) const override;
};

} // namespace qb
