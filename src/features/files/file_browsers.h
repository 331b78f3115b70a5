#pragma once

#include "features/workplace/module_location.h"

namespace qb {

class TabContent;

/// The FILES pages that browse places, and what the live model tells them.
class FileBrowsers {
public:
    FileBrowsers() = delete;

    /// The list of stored files by date.
    static Ref<TabContent> makeFileList(const ModuleLocation& location);
    static Ref<TabContent> makeThumbsGallery(const ModuleLocation& location);

    /// Each open browser that shows the file's place follows.
    static void fileAdded(const Ref<Task>& file);
    static void fileChanged(const Ref<Task>& file);
    static void fileRemoved(const Ref<Task>& file);
    /// Every open browser builds its thumbnails or asks for its list anew.
    static void refreshThumbs();
    /// Whether a list of files is the FILES page in front.
    static bool showsFileList();
};

} // namespace qb
