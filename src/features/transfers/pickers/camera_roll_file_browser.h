#pragma once

#include "base/value.h"
#include "features/transfers/pickers/file_browser.h"

namespace qb {

/// The picker of images on iOS. It writes the picked image into the client's storage, and hands on that file.
class CameraRollFileBrowser : public FileBrowser {
public:
    CameraRollFileBrowser();

    void browse() override;

private:
    static LocalFile getUserDir();
    static void cleanOldFiles();
    void onImage(const Bytes& image);

    static inline int _imageIndex = 0;
};

} // namespace qb
