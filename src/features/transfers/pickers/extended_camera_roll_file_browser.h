#pragma once

#include "features/transfers/pickers/file_browser.h"

namespace qb {

/// The picker of videos on iOS. It hands on assets, which become files only on request.
class ExtendedCameraRollFileBrowser : public FileBrowser {
public:
    void browse() override;
};

} // namespace qb
