#pragma once

#include "features/transfers/device_save.h"
#include "features/transfers/file_loader.h"

namespace qb {

/// Stores documents on an Android tablet where the user chooses, through the download queue's save-as dialog, with
/// the progress box.
class AndroidSaver {
public:
    AndroidSaver() = delete;

    /// A failed transfer says so and closes the box.
    static void saveFileToOpen(DownloadSource urlOrData, const std::string& fileName, DeviceSave::Done onComplete = {},
                               DeviceSave::Progress onProgress = {});
};

} // namespace qb
