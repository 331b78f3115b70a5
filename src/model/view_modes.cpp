#include "model/view_modes.h"

#include <cstddef>

namespace qb {
namespace {

// In the order of the enumerations; the list and the gallery have the same modes.
constexpr std::string_view FILE_MODES[] = {"normal",      "deleteMode",   "flagMode",
                                           "uplodadMode", "copyMoveMode", "copyMoveNavigateMode"};
constexpr std::string_view CONTACT_MODES[] = {"normal",          "deleteMode",           "addFriend",  "deleteFriend",
                                              "addUsersToGroup", "deleteUsersFromGroup", "createGroup"};

} // namespace

std::string_view modeWord(FileViewMode mode) {
    return FILE_MODES[static_cast<std::size_t>(mode)];
}

std::string_view modeWord(GalleryMode mode) {
    return FILE_MODES[static_cast<std::size_t>(mode)];
}

std::string_view modeWord(ContactListViewMode mode) {
    return CONTACT_MODES[static_cast<std::size_t>(mode)];
}

} // namespace qb
