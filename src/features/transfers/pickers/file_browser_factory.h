#pragma once

#include "features/transfers/pickers/file_browser.h"

namespace qb {

/// Gives a new picker that suits the platform.
class FileBrowserFactory {
public:
    FileBrowserFactory() = delete;

    static Ref<FileBrowser> getFileBrowser(bool video = false);
};

} // namespace qb
