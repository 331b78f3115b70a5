#pragma once

#include <string_view>

/// What a list of files or contacts is being used for, so that its toolbars, panels and rows react alike.
namespace qb {

/// The list and thumbnail browsers. `UPLOAD_MODE` is the one in which files are picked for download.
enum class FileViewMode { NORMAL, DELETE_MODE, FLAG_MODE, UPLOAD_MODE, COPY_MOVE_MODE, COPY_MOVE_NAVIGATE_MODE };

/// The thumbnail gallery.
enum class GalleryMode { NORMAL, DELETE_MODE, FLAG_MODE, DOWNLOAD_MODE, COPY_MOVE_MODE, COPY_MOVE_NAVIGATE_MODE };

enum class ContactListViewMode {
    NORMAL,
    DELETE_USER,
    ADD_FRIEND,
    DELETE_FRIEND,
    ADD_USERS_TO_GROUP,
    DELETE_USERS_FROM_GROUP,
    CREATE_GROUP
};

/// A side column: open, collapsed to a strip or, for the messenger only, in a window of its own.
enum class ColumnView { NORMAL, PANEL, WINDOW };

std::string_view modeWord(FileViewMode mode);
std::string_view modeWord(GalleryMode mode);
std::string_view modeWord(ContactListViewMode mode);

} // namespace qb
