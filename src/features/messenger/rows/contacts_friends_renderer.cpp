/*
 * Maps the contact list's mode to the pictures that mark a friend's row; modes other than
 * DELETE_FRIEND give no marker.
 */
#include "features/messenger/rows/contacts_friends_renderer.h"

#include "ui/assets/icon_assets.h"

namespace qb {

std::optional<RowMarker::Kind> ContactsFriendsRenderer::markerFor(ContactListViewMode mode) const {
    if (mode != ContactListViewMode::DELETE_FRIEND)
        return std::nullopt;
    return RowMarker::Kind{{&IconAssets::MAKE_UNFREIND, &IconAssets::MAKE_UNFREIND_ACTIVE}};
}

} // namespace qb
