#pragma once

#include "base/value.h"
#include "features/transfers/uploader.h"

namespace qb {

/// An uploader whose pick comes from the photo library on iOS.
class DeviceUploader : public Uploader {
public:
    void browse(const std::vector<FileFilter>& filters = {}) override;

private:
    void onPhoto(const Bytes& photo);

    static inline int _pickCount = 0;
};

} // namespace qb
