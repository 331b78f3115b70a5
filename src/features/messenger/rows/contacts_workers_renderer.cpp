/*
 * Chooses the marker of a user's row from the contact list's mode.
 */
#include "features/messenger/rows/contacts_workers_renderer.h"

#include "ui/assets/icon_assets.h"

namespace qb {

std::optional<RowMarker::Kind> ContactsWorkersRenderer::markerFor(ContactListViewMode mode) const {
    using Mode = ContactListViewMode;
    switch (mode) {
    case Mode::DELETE_USER:
    case Mode::DELETE_USERS_FROM_GROUP:
        return RowMarker::Kind{{&IconAssets::DELETE_MARKER_UP, &IconAssets::DELETE_MARKER_DOWN}};
    case Mode::ADD_FRIEND:
        return RowMarker::Kind{{&IconAssets::MAKE_FREIND, &IconAssets::MAKE_FREIND_ACTIVE}};
    case Mode::CREATE_GROUP:
    case Mode::ADD_USERS_TO_GROUP:
        // An empty Kind is still a value: RowMarker::show draws it as a check box, whereas
        // std::nullopt below stands for no marker.
        return RowMarker::Kind{};
    default:
        return std::nullopt;
    }
}

} // namespace qb
