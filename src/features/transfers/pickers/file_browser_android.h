#pragma once

#include "features/transfers/pickers/file_browser.h"

namespace qb {

/// Android's picker: the client's own folder window, whose dismissal it does not announce.
class FileBrowserAndroid : public FileBrowser {
public:
    void browse() override;
};

} // namespace qb
