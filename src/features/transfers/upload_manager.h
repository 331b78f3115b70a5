#pragma once

#include "features/transfers/upload.h"

namespace qb {

/// The queue of uploads into files: it runs a few at a time, tells the service and the other users how they stand,
/// and announces `EventType::UPLOAD_COMPLETE` or `UPLOAD_ERROR` on the bus.
class UploadManager {
public:
    UploadManager() = delete;

    /// For a form that uploads one picture by itself, past the queue.
    static Ref<Uploader> getUploader();

    static void addUpload(const Ref<Upload>& upload);
    /// Cancels one that waits or runs.
    static void removeUpload(const Ref<Upload>& upload);
    /// See `Upload::idFor`. Empty when there is none.
    static Ref<Upload> getUpload(const std::string& id);
    /// Stops everything, and tells nobody.
    static void removeAll();

    /// Those that wait or run, and those that run, in the order added.
    static const std::vector<Ref<Upload>>& uploads();
    static std::vector<Ref<Upload>> activeUploads();
};

} // namespace qb
