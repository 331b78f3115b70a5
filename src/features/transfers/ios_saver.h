#pragma once

#include "base/value.h"
#include "features/transfers/device_save.h"

namespace qb {

/// Stores documents on an iPad or iPhone in "Quillbrook/" of the documents folder, where other applications can open
/// them; a file of the same name is replaced.
class IOSSaver {
public:
    IOSSaver() = delete;

    static constexpr const char* FOLDER = "Quillbrook";

    /// Writes at once, without the box. A failed write says so and gives an empty file.
    static LocalFile saveDataToOpen(const Bytes& data, const std::string& fileName);
    /// Downloads with the progress box. A failed download says so and closes the box.
    static void saveFileToOpen(const std::string& url, const std::string& fileName, DeviceSave::Done onComplete = {},
                               DeviceSave::Progress onProgress = {});
    /// Where a file of that name is kept.
    static LocalFile target(const std::string& fileName);
};

} // namespace qb
